/*
 * Fills the scene with one camera object, 2 units up and 10 back from the origin, sized to the
 * screen size that input reports at build time.
 */
#include "app/DefaultGame.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace app {

void DefaultGame::Build(eng::Scene& scene, eng::Console&, const AppOptions&) {
    scene.Load([&scene] {
        eng::GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().SetPosition({0.f, 2.f, -10.f});
        auto* camera = cameraObject->AddComponent<eng::Camera>();
        camera->screenSize = eng::Input::screenSize();
    });
}

}  // namespace app

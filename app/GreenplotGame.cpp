#include "app/GreenplotGame.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace app {

void GreenplotGame::Build(eng::Scene& scene, eng::Console& console, const AppOptions& options) {
    game::BootOptions boot;
    boot.content = options.content;
    boot.store = options.store;
    boot.headless = options.headless;
    boot.touch = options.touch;
    boot.language = options.language;
    boot.clockOffsetSeconds = options.clockOffsetSeconds;
    ok_ = boot_.Build(scene, console, boot);
    if (eng::Camera::main) eng::Camera::main->screenSize = eng::Input::screenSize();
}

}  // namespace app

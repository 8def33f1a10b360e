#include "game/core/Session.h"

#include <memory>

#include "engine/core/Scene.h"

namespace game {

Session& Session::Of(eng::Scene& scene) {
    if (auto* session = scene.GetSystem<Session>()) return *session;
    return *scene.AddSystem(std::make_unique<Session>());
}

Session* Session::Find(const eng::Scene& scene) {
    return scene.GetSystem<Session>();
}

Session* Session::Stepped() {
    const eng::Scene* scene = eng::Scene::Current();
    return scene ? Find(*scene) : nullptr;
}

}  // namespace game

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

}  // namespace game

/*
 * Makes a scene's session on first request and finds it again afterwards; the text readers supply
 * the session's own language to each lookup.
 */
#include "game/core/Session.h"

#include <memory>

#include "engine/core/Scene.h"
#include "game/core/UTF.h"

namespace game {

Session& Session::Of(eng::Scene& scene) {
    if (auto* session = scene.GetSystem<Session>()) return *session;
    return *scene.AddSystem(std::make_unique<Session>());
}

// Lookup only: unlike Of, it takes a const scene and never adds a session.
Session* Session::Find(const eng::Scene& scene) {
    return scene.GetSystem<Session>();
}

Session* Session::Stepped() {
    const eng::Scene* scene = eng::Scene::Current();
    return scene ? Find(*scene) : nullptr;
}

std::string Session::ReadLanguageDirectory(const LanguageDirectory& directory) const {
    return UTF::ReadLanguageDirectory(directory, language);
}

std::string Session::ReadText(std::string_view key) const {
    return texts.Read(key, language);
}

}  // namespace game

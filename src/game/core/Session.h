#pragma once
// One game on one scene. The scene's managers (the save keeper, the farm, the inventory, the sellers,
// the pages …) attach themselves here when they are created and detach when they are destroyed; the
// services start-up hands in (the settings store, the content, the HTTP client, the chosen language
// and input mode) live here too. Components, console commands and tests ask the session of their
// scene for what they need, so nothing is reached through a global and a new scene is a new game
// with nothing left over from the last one.
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SceneSystem.h"
#include "game/core/GameClock.h"
#include "game/core/MessageLine.h"
#include "game/core/OutsideServices.h"
#include "game/core/PlayerLink.h"
#include "game/core/Preferences.h"
#include "game/core/TextTable.h"

namespace eng {
class AssetLoader;
class Scene;
class SettingsStore;
class Template;
}  // namespace eng

namespace services {
class HttpClient;
}

namespace game {

class Session : public eng::SceneSystem {
public:
    // The scene's session, made on first use; it lives as long as the scene.
    static Session& Of(eng::Scene& scene);
    static Session& Of(const eng::Component& component) { return Of(component.scene()); }
    // Null when the scene has none yet (nothing attached, nothing handed in).
    static Session* Find(const eng::Scene& scene);
    // The session of the scene being stepped: what console commands and state act on. Null when
    // there is no scene or it has no session.
    static Session* Stepped();

    // The attached manager of a kind, or null.
    template <class T>
    T* Get() const {
        auto it = managers_.find(typeid(T));
        return it == managers_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // A manager that must be there (a programming error otherwise).
    template <class T>
    T& Require() const {
        T* manager = Get<T>();
        assert(manager && "the session has no such manager");
        return *manager;
    }
    // The newest one of a kind wins; detaching one that was replaced changes nothing.
    template <class T>
    void Attach(T& manager) {
        managers_[typeid(T)] = &manager;
    }
    template <class T>
    void Detach(T& manager) {
        auto it = managers_.find(typeid(T));
        if (it != managers_.end() && it->second == &manager) managers_.erase(it);
    }

    // What start-up hands in; null in tests that build a bare scene.
    // The content folder's loader.
    eng::AssetLoader* assets = nullptr;

    // The settings store the game runs on; null or closed: the game runs unsaved.
    eng::SettingsStore* store = nullptr;
    // Where the catalogue entries' object templates are found (the game's template library); used
    // when the catalogue loads, before anyone can instantiate an entry's template.
    std::function<std::shared_ptr<const eng::Template>(std::string_view name)> templateLookup;
    // Called once the ordered catalogue is usable (the farm rebuilds its saved plants then, never
    // earlier). The farm sets it when it is created and clears it when it goes.
    std::function<void()> onCatalogueReady;
    // The HTTP client the optional time service is asked through; null: no network.
    services::HttpClient* http = nullptr;
    // services
    // The ads', the analytics' and the remote configuration's services; start-up hands them in
    // before the scene loads.
    OutsideServices services;
    // The real player's display name; "anonymous" while no account gives one (their own tag then
    // reads "You" in their language).
    std::string playerName = "anonymous";
    // texts
    // The language every text is read in ("ru", "en" or "tr"); start-up chooses it once. A choice
    // made in the settings is kept for the next start.
    std::string language = "en";
    // The game's texts by key; start-up fills it before the scene loads.
    TextTable texts;
    // `directory`, or the table's text of `key`, in the session's language.
    std::string ReadLanguageDirectory(const LanguageDirectory& directory) const;
    std::string ReadText(std::string_view key) const;
    // The desktop input mode (keyboard and mouse) rather than touch; start-up sets it from --touch.
    bool desktop = false;
    // The absolute clock, shifted by --clock-offset and the console's `clock`.
    GameClock clock;
    // The player's small choices in the store; start-up wires them, else nothing is kept.
    Preferences preferences;
    // The interface's message line for the subsystems below it; the interface sets it.
    MessageLine messageLine;
    // The real player as the subsystems below the characters see it; the players' owner sets it.
    PlayerLink player;

private:
    std::unordered_map<std::type_index, void*> managers_;
};

}  // namespace game

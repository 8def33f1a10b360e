#pragma once
// The game's own texts in three languages, by key, from content/Texts/*.json (each file one object:
// "key": {"ru": .., "en": .., "tr": ..}). Start-up loads them before the scene.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/core/LanguageDirectory.h"

namespace eng {
class AssetLoader;
}

namespace game {

class Texts {
public:
    // The text of `key`; an empty triple (and a warning) for an unknown key.
    static LanguageDirectory Get(std::string_view key);
    // Get(key) in the active language.
    static std::string Read(std::string_view key);
    static bool Has(std::string_view key);

    // Adds every text under `folder`; returns how many keys were added.
    static size_t Load(const eng::AssetLoader& loader, std::string_view folder = "Texts");
    // One document of texts; `file` names it in messages. Bad keys are logged and skipped.
    static size_t Add(const nlohmann::json& doc, const std::string& file);
    static void Clear();
};

}  // namespace game

#pragma once
// The game's own texts in three languages, by key, from content/Texts/*.json (each file one object:
// "key": {"ru": .., "en": .., "tr": ..}). Start-up fills the session's table before the scene loads.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/core/LanguageDirectory.h"

namespace eng {
class AssetLoader;
}

namespace game {

class TextTable {
public:
    // The text of `key`; an empty triple (and a warning) for an unknown key.
    LanguageDirectory Get(std::string_view key) const;
    // Get(key) in `language`.
    std::string Read(std::string_view key, std::string_view language) const;
    bool Has(std::string_view key) const;

    // Adds every text under `folder`; returns how many keys were added.
    size_t Load(const eng::AssetLoader& loader, std::string_view folder = "Texts");
    // One document of texts; `file` names it in messages. Bad keys are logged and skipped.
    size_t Add(const nlohmann::json& doc, const std::string& file);

private:
    std::map<std::string, LanguageDirectory, std::less<>> texts_;
};

}  // namespace game

/*
 * Fills the text table from JSON documents and answers reads by key. Load passes each document of
 * a folder to Add, which converts it entry by entry into texts_; Get copies an entry out, and Read
 * picks the language through UTF. A malformed entry is logged and skipped, so the rest of its
 * document still loads.
 */
#include "game/core/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/core/UTF.h"

namespace game {

LanguageDirectory TextTable::Get(std::string_view key) const {
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    eng::Log::Warning("[Texts] no text '{}'", key);
    return {};
}

std::string TextTable::Read(std::string_view key, std::string_view language) const {
    return UTF::ReadLanguageDirectory(Get(key), language);
}

bool TextTable::Has(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}

size_t TextTable::Load(const eng::AssetLoader& loader, std::string_view folder) {
    size_t added = 0;
    for (const auto& doc : loader.LoadDocuments(folder)) added += Add(doc.json, doc.file);
    return added;
}

size_t TextTable::Add(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) {
        eng::Log::Error("{}: texts must be one object of \"key\": {{\"ru\", \"en\", \"tr\"}}", file);
        return 0;
    }
    size_t added = 0;
    for (const auto& [key, value] : doc.items()) {
        LanguageDirectory text;
        if (!value.is_object()) {
            eng::Log::Error("{}: text '{}' skipped: expected an object with ru, en, tr", file, key);
            continue;
        }
        if (auto result = eng::serial::FromJsonValue(value, text); !result) {
            eng::Log::Error("{}: text '{}' skipped: {}", file, key, result.error);
            continue;
        }
        // Only a warning: the incomplete text is still stored and counted.
        if (text.ru.empty() || text.en.empty() || text.tr.empty())
            eng::Log::Warning("{}: text '{}' misses a language", file, key);
        auto [it, inserted] = texts_.insert_or_assign(key, std::move(text));
        if (!inserted) eng::Log::Warning("{}: text '{}' given again; the later one is used", file, key);
        // Replacements count too: three valid entries, one already in the table, return 3 though
        // the table grows by 2.
        ++added;
    }
    return added;
}

}  // namespace game

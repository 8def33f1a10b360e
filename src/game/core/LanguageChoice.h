#pragma once
// Which language the texts start in: the command line's, else the one the player chose last time,
// else the system's (LC_ALL, then LC_MESSAGES, then LANG: "ru…" is Russian, "tr…" Turkish, anything
// else English). Only "ru", "en" and "tr" are ever chosen.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LanguageChoice {
    // The settings key the chosen language is kept under.
    static constexpr const char* kStoreKey = "language";

    static bool IsKnown(std::string_view code) { return code == "ru" || code == "en" || code == "tr"; }
    // "ru_RU.UTF-8" → "ru"; unset, "C", "POSIX" or any other language → "en".
    static std::string FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static std::string Choose(const std::optional<std::string>& commandLine,
                              const std::optional<std::string>& saved, const char* lcAll,
                              const char* lcMessages, const char* lang);
};

}  // namespace game

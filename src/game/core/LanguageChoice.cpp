#include "game/core/LanguageChoice.h"

namespace game {

std::string LanguageChoice::FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first of them that is set and not empty decides, as the C library reads them.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        const std::string_view v(value);
        const std::string_view code = v.substr(0, 2);
        if ((code == "ru" || code == "tr") && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@'))
            return std::string(code);
        return "en";
    }
    return "en";
}

std::string LanguageChoice::Choose(const std::optional<std::string>& commandLine,
                                   const std::optional<std::string>& saved, const char* lcAll,
                                   const char* lcMessages, const char* lang) {
    if (commandLine && IsKnown(*commandLine)) return *commandLine;
    if (saved && IsKnown(*saved)) return *saved;
    return FromLocale(lcAll, lcMessages, lang);
}

}  // namespace game

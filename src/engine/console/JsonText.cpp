/*
 * Checks, repairs and shrinks JSON text; Compact scans characters without parsing, so numbers, key
 * order and string contents stay exactly as they were written.
 */
#include "engine/console/JsonText.h"

#include <nlohmann/json.hpp>

namespace eng {

bool JsonText::IsValid(std::string_view text) {
    return nlohmann::json::accept(text);
}

std::string JsonText::RepairUtf8(std::string_view text) {
    // The JSON writer knows how to replace what is not UTF-8; reading its string back undoes the quoting.
    const std::string quoted =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

std::string JsonText::Compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            out += c;
            // The flag covers one character, so in `\"` the quote stays inside the string, while
            // in `\\"` the second backslash uses it up and the quote ends the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '"') inString = true;
        out += c;
    }
    return out;
}

}  // namespace eng

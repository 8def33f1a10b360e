/*
 * Validates with the JSON library but strips blanks in a single character scan that tracks whether
 * it is inside a string.
 */
#include "engine/console/JsonText.h"

#include <nlohmann/json.hpp>

namespace eng {

bool JsonText::IsValid(std::string_view text) {
    return nlohmann::json::accept(text);
}

std::string JsonText::Compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            out += c;
            // The flag covers one character: after a backslash, a quote does not close the string,
            // so blanks following it are still kept.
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

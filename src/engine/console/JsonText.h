#pragma once
// Checks and compacts JSON text without reparsing it into another form, so key order and number
// spelling stay exactly as the writer made them.
#include <string>
#include <string_view>

namespace eng {

class JsonText {
public:
    static bool IsValid(std::string_view text);
    // The text with each byte that is not part of valid UTF-8 replaced by U+FFFD; valid text as it is.
    static std::string RepairUtf8(std::string_view text);
    // The same document with the blanks between tokens removed (one line).
    static std::string Compact(std::string_view text);
};

}  // namespace eng

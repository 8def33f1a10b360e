#pragma once
// Checks and compacts JSON text without reparsing it into another form, so key order and number
// spelling stay exactly as the writer made them.
#include <string>
#include <string_view>

namespace eng {

class JsonText {
public:
    static bool IsValid(std::string_view text);
    // The same document with the blanks between tokens removed (one line).
    static std::string Compact(std::string_view text);
};

}  // namespace eng

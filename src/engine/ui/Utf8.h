#pragma once
// The few UTF-8 operations the text widgets need: counting, cutting and editing by code point, and
// cleaning text that came from outside.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Code points in valid UTF-8 text.
size_t Length(std::string_view text);
// The first `maxCodePoints` code points of valid UTF-8 text.
std::string_view Truncate(std::string_view text, size_t maxCodePoints);
// Removes the last code point; false when the text was empty.
bool PopBack(std::string& text);
// Appends a code point; false (and nothing appended) for surrogates and values above U+10FFFF.
bool Append(std::string& text, uint32_t codePoint);
// The text with every invalid byte sequence (overlong forms, surrogates, stray bytes) dropped.
std::string Sanitize(std::string_view text);

}  // namespace eng::utf8

#pragma once
// Floating-point std::to_chars and std::from_chars where the standard library lacks them (libc++ 13
// in the browser build, whose every C++ file includes this first). The same texts as the full
// library: the shortest digits that read back exactly, fixed or scientific, whichever is shorter.
#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);

}  // namespace std

#endif

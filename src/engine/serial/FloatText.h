#pragma once
// The shortest decimal text of a float that reads back as the same float, in the form std::to_chars
// gives it (fixed or scientific, whichever is shorter; 0.35f is "0.35", 1e-7f is "1e-07"), only faster
// for the range game values live in.
#include <cstddef>

namespace eng::serial::detail {

// Writes finite `value` at `out` and returns the end of the text. Needs room for 32 characters
// (whole blocks are copied past the text's end).
char* WriteShortestFloat(char* out, float value);

}  // namespace eng::serial::detail

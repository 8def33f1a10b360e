#pragma once
// Decimal digits eight at a time: the digits of a number as the bytes of one word, made with a few
// multiplies and no loop. Used by the writer's numbers.
#include <bit>
#include <cstdint>
#include <cstring>

namespace eng::serial::detail {

// The eight decimal digits of v (below 10^8) as the bytes of a word, each 0..9, the first digit in
// the lowest byte: split in halves, then pairs, then digits, all lanes in one multiply each.
inline uint64_t EightDigitValues(uint32_t v) {
    const uint64_t halves = v / 10000 | uint64_t{v % 10000} << 32;
    const uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
    const uint64_t pairs = hundreds | (halves - 100 * hundreds) << 16;
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    return tens | (pairs - 10 * tens) << 8;
}

// Added to digit values, makes them characters.
inline constexpr uint64_t kZeroChars = 0x3030303030303030ull;

// Stores the word's eight bytes at out, its lowest byte first.
inline void Store8(char* out, uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    std::memcpy(out, &bytes, sizeof bytes);
}

// Writes v (10^8 <= v < 10^16: stamps in milliseconds have thirteen digits) at out, which has room
// for 16 characters, and returns the end of the text.
inline char* WriteLongDecimal(char* out, uint64_t v) {
    const uint64_t high = EightDigitValues(static_cast<uint32_t>(v / 100000000));  // not all zeros
    const int leading = std::countr_zero(high) / 8;
    Store8(out, (high >> (8 * leading)) + kZeroChars);
    out += 8 - leading;
    Store8(out, EightDigitValues(static_cast<uint32_t>(v % 100000000)) + kZeroChars);
    return out + 8;
}

}  // namespace eng::serial::detail

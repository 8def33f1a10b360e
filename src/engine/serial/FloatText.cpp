#include "engine/serial/FloatText.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "engine/serial/DigitText.h"

namespace eng::serial::detail {

namespace {

constexpr uint64_t kPow5[] = {1ull,           5ull,           25ull,        125ull,        625ull,
                              3125ull,        15625ull,       78125ull,     390625ull,     1953125ull,
                              9765625ull,     48828125ull,    244140625ull, 1220703125ull, 6103515625ull,
                              30517578125ull, 152587890625ull};

// The shortest digits of a positive normal float: value ~ digits * 10^exponent, the closest to the
// value among the shortest texts that read back as it (ties to even). Scaled so the gap between
// neighbouring floats spans 1 to 10 units, exactly in 64 bits: then the answer is one digit shorter
// than the scaled value or is one of its two integer neighbours (as in the Schubfach method).
// False outside about 1e-9 .. 1e8, where std::to_chars takes over.
bool ShortestDigits(uint32_t bits, uint32_t& digits, int& exponent) {
    const uint32_t fraction = bits & 0x7FFFFFu;
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    if (biased == 0) return false;  // subnormal
    const uint64_t m = fraction | 0x800000u;
    const int e = biased - 150;        // value = m * 2^e
    const int k = (e * 315653) >> 20;  // floor(e * log10(2)): 10^k <= 2^e < 10^(k+1)
    const int K = -k;
    if (K < 0 || K > 16) return false;  // 16: (4m + 2) * 5^16 still fits in 64 bits
    // Below a power of two the next float down is only half as far away.
    const bool closerBelow = fraction == 0 && biased > 1;
    const uint64_t p5 = kPow5[K];
    // value * 10^K and the midpoints to the neighbouring floats, all times 2^shift.
    uint64_t low = (4 * m - 2 + closerBelow) * p5;
    uint64_t mid = 4 * m * p5;
    uint64_t high = (4 * m + 2) * p5;
    int shift = 2 - e - K;
    if (shift < 0) {
        low <<= -shift;
        mid <<= -shift;
        high <<= -shift;
        shift = 0;
    }
    // A text exactly halfway between two floats reads as the one with the even significand, so the
    // ends of the interval count only then. In scaled units, the candidates that read back are
    // first .. last.
    const uint64_t lowest = low + (m & 1);
    const uint64_t highest = high - (m & 1);
    const uint64_t unit = uint64_t{1} << shift;
    const uint64_t first = (lowest + unit - 1) >> shift;
    const uint64_t last = highest >> shift;

    // Every candidate is weighed and the answer picked without branches: which one wins depends on
    // digits no predictor can guess. The value lies between the two candidates of each pair, so
    // each needs only the bound on its far side checked, and which is nearer shows in twice the
    // value's distance above the lower one: past one step, the upper one is.
    const uint64_t s = mid >> shift;  // at least 2^23
    const uint64_t tens = s / 10;
    const bool tenBelow = tens * 10 >= first;
    const bool tenAbove = tens * 10 + 10 <= last;
    const bool below = s >= first;
    const bool above = s + 1 <= last;
    const uint64_t twiceAboveTen = 2 * (mid - ((tens * 10) << shift));
    const uint64_t twiceAbove = 2 * (mid - (s << shift));
    const bool tenUpNearer = twiceAboveTen > 10 * unit;  // a tie goes to the lower
    const bool upNearer = (twiceAbove > unit) | ((twiceAbove == unit) & ((s & 1) != 0));  // to the even
    const uint64_t shorter = tens + (tenAbove & ((!tenBelow) | tenUpNearer));
    const uint64_t nearest = s + (above & ((!below) | upNearer));
    const bool useShorter = tenBelow | tenAbove;
    if (!(useShorter | below | above)) return false;
    const uint64_t chosen = useShorter ? shorter : nearest;
    exponent = k + useShorter;
    digits = static_cast<uint32_t>(chosen);  // trailing zeros and all: the writer drops them
    return true;
}

int CountDigits(uint32_t v) {
    static constexpr uint32_t kPow10[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};
    // Digits from the bit length (log10(2) ~ 1233 / 4096), corrected by one comparison.
    const int bitsUsed = 32 - __builtin_clz(v | 1);
    const int guess = (bitsUsed * 1233) >> 12;
    return guess + (v >= kPow10[guess] ? 1 : 0);
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the n digits of v at out.
void PutDigits(char* out, uint32_t v, int n) {
    char* p = out + n;
    while (v >= 100) {
        const uint32_t r = (v % 100) * 2;
        v /= 100;
        p -= 2;
        p[0] = kPairs[r];
        p[1] = kPairs[r + 1];
    }
    if (v >= 10) {
        p -= 2;
        p[0] = kPairs[v * 2];
        p[1] = kPairs[v * 2 + 1];
    } else {
        *--p = static_cast<char>('0' + v);
    }
}

}  // namespace

char* WriteShortestFloat(char* out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint32_t digits;
    int exponent;
    if ((bits & 0x7FFFFFFFu) == 0 || !ShortestDigits(bits & 0x7FFFFFFFu, digits, exponent))
        return std::to_chars(out, out + 16, value).ptr;
    // A sign is as likely as not in a position: written always and counted only when negative.
    *out = '-';
    out += bits >> 31;

    // The digits as characters in a register, the zeros at both ends found by counting bits: no loop
    // whose length depends on the value, so the branch predictor has little to miss. The first
    // significant digit, then the others in a word; whole words are stored, only n - 1 count.
    // The scaled value stays below 2^24 * 10, so a ninth digit is at most 1.
    const uint32_t top = digits >= 100000000 ? 1 : 0;
    const uint64_t low = EightDigitValues(digits - top * 100000000);
    // With eight digits (never fewer than six: nonzero) the first is the lowest nonzero byte; with
    // nine it is the 1 in front of them all. Both are worked out and one picked by a mask, since
    // which it is follows the value's digits.
    const uint64_t nine = uint64_t{0} - top;
    const int leading = (__builtin_ctzll(low | (uint64_t{1} << 63)) / 8) & static_cast<int>(~nine);
    const int trailing = low ? __builtin_clzll(low) / 8 : 8;
    const int n = 8 + static_cast<int>(top) - leading - trailing;
    exponent += trailing;
    const uint64_t significant = low >> (8 * leading);
    const char first = static_cast<char>('0' + ((significant & 0xFF & ~nine) | top));
    const uint64_t rest = ((significant >> 8 & ~nine) | (low & nine)) + kZeroChars;

    const int point = exponent + n;  // digits before the decimal point (may be <= 0)
    if (exponent <= 0 && point > 0) {
        // "12.5", or "12" when there is no fraction: always shorter than the scientific form.
        out[0] = first;
        Store8(out + 1, rest);
        if (exponent == 0) return out + n;
        out[point] = '.';
        Store8(out + point + 1, rest >> (8 * (point - 1)));
        return out + n + 1;
    }
    const int sciExponent = point - 1;
    const int absExp = sciExponent < 0 ? -sciExponent : sciExponent;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    const int fixedLength = exponent >= 0 ? n + exponent : 2 - point + n;
    if (fixedLength <= sciLength) {
        if (exponent > 0) {
            // Fixed notation with trailing zeros: of the texts as long, the nearest to the value is
            // the value rounded to a whole number (33554592, not 33554590), as std::to_chars picks.
            const uint32_t abs = bits & 0x7FFFFFFFu;
            const uint64_t m = (abs & 0x7FFFFFu) | 0x800000u;
            const int e = static_cast<int>(abs >> 23) - 150;
            const uint64_t whole = e >= 0 ? m << e : (m + (1ull << (-e - 1))) >> -e;
            const int wn = CountDigits(static_cast<uint32_t>(whole));
            PutDigits(out, static_cast<uint32_t>(whole), wn);
            return out + wn;
        }
        // "0.0035": at most three zeros after the point, or the scientific form is shorter.
        std::memcpy(out, "0.000000", 8);
        char* q = out + 2 - point;
        q[0] = first;
        Store8(q + 1, rest);
        return q + n;
    }
    out[0] = first;
    char* p = out + 1;
    if (n > 1) {
        *p = '.';
        Store8(out + 2, rest);
        p = out + n + 1;
    }
    *p++ = 'e';
    *p++ = sciExponent < 0 ? '-' : '+';
    if (absExp >= 100) *p++ = static_cast<char>('0' + absExp / 100);
    *p++ = static_cast<char>('0' + absExp / 10 % 10);
    *p++ = static_cast<char>('0' + absExp % 10);
    return p;
}

}  // namespace eng::serial::detail

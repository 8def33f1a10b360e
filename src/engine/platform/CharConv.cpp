/*
 * Turns floating-point numbers into their shortest round-trip text and back. Writing takes the
 * digits and decimal exponent from fmt, builds a fixed and a scientific form and keeps the
 * shorter. Reading first screens out what strtod accepts but from_chars must not, then lets strtod
 * or strtof parse.
 */
#include "engine/platform/CharConv.h"

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes `text` if it fits.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    // With too little room nothing is written, and the result points at the end of the buffer.
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <typename Float>
std::to_chars_result Shortest(char* first, char* last, Float value) {
    // The sign bit is read because a comparison with zero would lose the sign of -0.
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    std::string digits = std::to_string(decimal.significand);
    int exponent = decimal.exponent;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const int n = static_cast<int>(digits.size());

    std::string fixed;
    if (exponent >= 0) {
        // A whole number is written out exactly (33554592, not 33554590), as the full library does.
        fixed = fmt::format("{:.0f}", static_cast<double>(std::fabs(value)));
    } else if (-exponent < n) {
        // Digits 1234 with exponent -2 split after two digits, giving 12.34.
        fixed = digits.substr(0, static_cast<size_t>(n + exponent)) + "." +
                digits.substr(static_cast<size_t>(n + exponent));
    } else {
        // Digits 5 with exponent -3 need two zeros after the point, giving 0.005.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - n), '0') + digits;
    }
    const int scientificExponent = exponent + n - 1;
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int magnitude = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    scientific += scientificExponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, which counts in the length: 1e+05 beats 100000, but
    // 10000 beats 1e+04.
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);
    // A tie goes to the fixed form.
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

template <typename Float, typename Parse>
std::from_chars_result Read(const char* first, const char* last, Float& value, Parse parse) {
    // Unlike strtod: no leading blanks, no plus sign, no hexadecimal.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')
        return {first, std::errc::invalid_argument};
    // The C parsers need a terminated string, which the caller's range may not be.
    std::string text(first, last);
    // Cutting at the x makes 0x1F read as 0, with the result pointing at the x.
    if (const size_t x = text.find_first_of("xXpP"); x != std::string::npos) text.resize(x);
    errno = 0;
    char* end = nullptr;
    const Float parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    // ERANGE may also come with a tiny but usable result, so only infinity and zero are refused,
    // leaving the value untouched.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}

to_chars_result to_chars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return Read(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return Read(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace std

#endif

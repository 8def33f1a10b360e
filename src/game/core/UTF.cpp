#include "game/core/UTF.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace game {

const std::map<int64_t, std::string> UTF::abbrevations{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

namespace {

// "{0:0.##}" with "." as the separator: at most two decimals, halves away from zero, trailing zeros
// dropped, and no "-0".
std::string FormatUpToTwoDecimals(double value) {
    const bool negative = value < 0;
    const double hundredths = std::round(std::fabs(value) * 100.0);
    if (hundredths == 0) return "0";
    const double whole = std::floor(hundredths / 100.0);
    const int cents = static_cast<int>(hundredths - whole * 100.0);
    std::string out = negative ? "-" : "";
    out += fmt::format("{:.0f}", whole);
    if (cents != 0) {
        out += fmt::format(".{:02d}", cents);
        if (out.back() == '0') out.pop_back();
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 4 hex digits of a "\uXXXX" escape starting at `at`, or -1.
int EscapeAt(const std::string& s, size_t at) {
    if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') return -1;
    int value = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const int digit = HexValue(s[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::string UTF::ReadLanguageDirectory(const LanguageDirectory& directory, std::string_view language) {
    return SelectByLanguage(directory.ru, directory.en, directory.tr, language);
}

std::string UTF::SelectByLanguage(std::string_view ru, std::string_view en, std::string_view tr,
                                  std::string_view language) {
    if (language == "ru") return std::string(ru);
    if (language == "en") return std::string(en);
    if (language == "tr") return std::string(tr);
    return {};
}

std::string UTF::AbbreviateNumber(float number) {
    if (!std::isfinite(number)) return "0";
    const float magnitude = std::fabs(number);
    for (auto row = abbrevations.rbegin(); row != abbrevations.rend(); ++row) {
        const auto threshold = static_cast<float>(row->first);
        if (magnitude < threshold) continue;
        // The whole part and the fraction are shown apart, so 1999 reads 1K and never rounds up to 2K.
        // A negative number shows its magnitude's form after a "-".
        const float quotient = magnitude / threshold;
        const float whole = std::floor(quotient);
        const float fraction = quotient - whole;
        std::string fractionText = FormatUpToTwoDecimals(fraction).substr(1);
        return fmt::format("{}{:.0f}{}{}", number < 0 ? "-" : "", whole, fractionText, row->second);
    }
    return FormatUpToTwoDecimals(number);
}

std::string UTF::TextToSprite(std::string input) {
    // Each pass converts the leftmost well-formed pair; escapes that are not a high surrogate followed
    // by a low one are stepped over and kept, so the loop always ends.
    size_t from = 0;
    while ((from = input.find("\\u", from)) != std::string::npos) {
        const int high = EscapeAt(input, from);
        const int low = EscapeAt(input, from + 6);
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
            const int codePoint = high * 1024 + low - 56613888;
            input.replace(from, 12, fmt::format("\\U{:08X}", codePoint));
            from += 10;
        } else {
            from += 2;
        }
    }
    return input;
}

}  // namespace game

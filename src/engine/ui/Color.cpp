/*
 * Converts colours between text and float channels. Parse picks the hex or the name reader by the
 * leading '#', and both report unusable text as nullopt. Hex input passes through 0..255 integers
 * on its way to floats, and ToHex rounds back to the same bytes.
 */
#include "engine/ui/Color.h"

#include <fmt/format.h>
#include <array>
#include <cctype>

namespace eng {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names in the table must be lower case, because FromName folds only the caller's text.
struct NamedColor {
    std::string_view name;
    Color color;
};

// The names rich text understands, with the usual web values.
constexpr std::array kNamed{
    NamedColor{"black", {0.f, 0.f, 0.f, 1.f}},
    NamedColor{"white", {1.f, 1.f, 1.f, 1.f}},
    NamedColor{"red", {1.f, 0.f, 0.f, 1.f}},
    NamedColor{"green", {0.f, 128.f / 255.f, 0.f, 1.f}},
    NamedColor{"lime", {0.f, 1.f, 0.f, 1.f}},
    NamedColor{"blue", {0.f, 0.f, 1.f, 1.f}},
    NamedColor{"yellow", {1.f, 1.f, 0.f, 1.f}},
    NamedColor{"cyan", {0.f, 1.f, 1.f, 1.f}},
    NamedColor{"aqua", {0.f, 1.f, 1.f, 1.f}},
    NamedColor{"magenta", {1.f, 0.f, 1.f, 1.f}},
    NamedColor{"fuchsia", {1.f, 0.f, 1.f, 1.f}},
    NamedColor{"orange", {1.f, 165.f / 255.f, 0.f, 1.f}},
    NamedColor{"purple", {128.f / 255.f, 0.f, 128.f / 255.f, 1.f}},
    NamedColor{"brown", {165.f / 255.f, 42.f / 255.f, 42.f / 255.f, 1.f}},
    NamedColor{"grey", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
    NamedColor{"gray", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
    NamedColor{"silver", {192.f / 255.f, 192.f / 255.f, 192.f / 255.f, 1.f}},
    NamedColor{"maroon", {128.f / 255.f, 0.f, 0.f, 1.f}},
    NamedColor{"navy", {0.f, 0.f, 128.f / 255.f, 1.f}},
    NamedColor{"olive", {128.f / 255.f, 128.f / 255.f, 0.f, 1.f}},
    NamedColor{"teal", {0.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
    NamedColor{"pink", {1.f, 192.f / 255.f, 203.f / 255.f, 1.f}},
    NamedColor{"gold", {1.f, 215.f / 255.f, 0.f, 1.f}},
    NamedColor{"clear", {0.f, 0.f, 0.f, 0.f}},
};

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    std::array<int, 4> channel{0, 0, 0, 255};
    // Digits per channel; the length divided by this gives three or four channels.
    const size_t per = (n == 3 || n == 4) ? 1 : 2;
    for (size_t i = 0; i < n / per; ++i) {
        int value = 0;
        for (size_t k = 0; k < per; ++k) {
            const int d = HexDigit(text[i * per + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        // Multiplying by 17 repeats the digit, so short and long forms agree: in "#F80", 8 becomes
        // 136, the same as "88".
        channel[i] = per == 1 ? value * 17 : value;
    }
    return Color{channel[0] / 255.f, channel[1] / 255.f, channel[2] / 255.f, channel[3] / 255.f};
}

std::optional<Color> Color::FromName(std::string_view name) {
    for (const auto& entry : kNamed) {
        // Equal lengths keep the index below within both strings and rule out prefix matches.
        if (entry.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // The cast matters because tolower is undefined for negative values, which a plain
            // char outside ASCII can hold.
            same = std::tolower(static_cast<unsigned char>(name[i])) == entry.name[i];
        }
        if (same) return entry.color;
    }
    return std::nullopt;
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text[0] == '#') return FromHex(text);
    return FromName(text);
}

std::string Color::ToHex() const {
    // Adding 0.5 before truncating rounds to the nearest byte: 0.5 gives 128, written as 80.
    // Clamping first keeps each channel at two digits.
    auto byte = [](float v) { return static_cast<int>(Clamp01(v) * 255.f + 0.5f); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Values of t outside 0..1 stop at an end colour instead of extrapolating. Alpha is blended
    // like the other channels, without premultiplying.
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace eng

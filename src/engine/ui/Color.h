#pragma once
// An RGBA colour with float channels in 0..1, as the interface draws it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/serial/CodecDecl.h"

namespace eng {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // The rich-text colour names ("red", "white", "orange", ...), case-insensitive.
    static std::optional<Color> FromName(std::string_view name);
    // A hex colour or a name, as written in a colour tag or in authored data.
    static std::optional<Color> Parse(std::string_view text);
    // "#RRGGBBAA".
    std::string ToHex() const;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    static Color Lerp(const Color& from, const Color& to, float t);

    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng

// Authored as text or channels; the codec is in ColorCodec.h.
namespace eng::serial {
template <>
inline constexpr bool kCodecInOwnHeader<eng::Color> = true;
}  // namespace eng::serial

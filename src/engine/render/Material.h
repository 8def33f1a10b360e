#pragma once
// A material: how a surface is shaded. Materials are content (content/Materials/*.json) and live
// in the scene's MaterialLibrary; changing a material's values changes every renderer that names
// it. Besides its fixed values a material keeps named colour and float properties ("_FogColor",
// "_DayBlendFactor") that its shader reads, the way the sky material takes the weather's values.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

enum class Shading {
    Lit,      // sun, ambient, fog
    Unlit,    // base colour and fog only (glows, lines)
    Gold,     // metallic sheen with moving glints
    Rainbow,  // hue bands that flow over the surface
    Sky,      // the sky dome: gradient from its named properties
};

struct Material {
    std::string name;
    Vec4 baseColor{1.f};  // rgb, and alpha (< 1 draws it in the transparent pass)
    Vec3 emission{0.f};   // added after lighting
    float gloss = 0.f;    // 0 matte ... 1 mirror-like highlight
    Shading shading = Shading::Lit;
    bool transparent = false;
    // Increased whenever a value changes, so drawn state can be refreshed lazily.
    unsigned version = 0;

    void SetColor(std::string_view property, Vec4 value);
    void SetFloat(std::string_view property, float value);
    // The named property, or `fallback` when it was never set.
    Vec4 GetColor(std::string_view property, Vec4 fallback = Vec4{0.f}) const;
    float GetFloat(std::string_view property, float fallback = 0.f) const;
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, Vec4, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, Vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace eng

#pragma once
// Draws the interface's pictures by name: panels, slots, badges and buttons in the game's theme,
// and a drawn stand-in for every item icon ("Icons/Carrot", "Icons/CarrotSeeds", "Icons/CarrotGold",
// "Icons/SprinklerBasic", ...). A picture source (the renderer's icon atlas) may supply real
// pictures by name; whatever it does not know is drawn here.
#include <cstdint>
#include <functional>
#include <string_view>

#include <imgui.h>

namespace eng {

struct WidgetLook {
    bool hovered = false;
    bool pressed = false;
    bool disabled = false;
};

struct SpriteTexture {
    ImTextureID texture = nullptr;
    ImVec2 uv0{0.f, 0.f}, uv1{1.f, 1.f};
};

class SpriteArt {
public:
    using Source = std::function<bool(std::string_view name, SpriteTexture& out)>;
    static void SetSource(Source source);
    // Counts the sources set so far: the same names may draw other pictures after a change.
    static uint64_t sourceRevision();

    // Draws `name` into [min, max] (ImGui pixels, y down), tinted by `tint`. `unit` is pixels per
    // canvas unit, for line widths and rounding that scale with the interface.
    static void Draw(ImDrawList& dl, std::string_view name, ImVec2 min, ImVec2 max, ImU32 tint, float unit,
                     const WidgetLook& look = {});
    // Whether `name` is a picture this painter (or the source) knows; unknown names draw a plain
    // tinted rectangle.
    static bool Knows(std::string_view name);
    // Whether `name` is drawn as a button face (it shows hover and press by itself).
    static bool IsButtonFace(std::string_view name);
};

}  // namespace eng

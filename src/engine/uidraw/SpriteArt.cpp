/*
 * Paints interface pictures into an ImGui draw list, choosing them by name. Draw first asks the
 * installed source for a texture; if there is none, a chain of name tests picks a panel, a
 * control, a button face with its symbol or an item icon, and a tinted rectangle takes whatever is
 * left. Panels and controls are laid out in pixels scaled by unit, while icons and symbols go
 * through Pen, which maps a unit square onto the box. Shapes are layered back to front, so the
 * order of calls decides what covers what. The source and its revision counter are the state kept
 * between calls.
 */
#include "engine/uidraw/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/uidraw/UiTheme.h"

namespace eng {

namespace {

using namespace theme;

// A function-local static is built on first use, so a source can be installed during static
// initialisation of another file without an ordering problem.
SpriteArt::Source& TheSource() {
    static SpriteArt::Source source;
    return source;
}

// Starts at 0 and is raised by SetSource, so a cached drawing can be compared against the number
// it was made with.
uint64_t& TheRevision() {
    static uint64_t revision = 0;
    return revision;
}

ImVec4 Unpack(ImU32 c) {
    return ImGui::ColorConvertU32ToFloat4(c);
}

ImU32 Pack(ImVec4 v) {
    return ImGui::ColorConvertFloat4ToU32(v);
}

// Multiplies channel by channel, alpha included, in the 0..1 range. A white opaque tint changes
// nothing, and a channel of 200 under a tint channel of 128 becomes 200 * 128 / 255, about 100.
ImU32 Mul(ImU32 c, ImU32 tint) {
    const ImVec4 a = Unpack(c), b = Unpack(tint);
    return Pack({a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w});
}

// Moves each colour channel the fraction t of its way to white and leaves alpha alone: 0.4 with t
// = 0.25 becomes 0.55.
ImU32 Lighten(ImU32 c, float t) {
    ImVec4 v = Unpack(c);
    v.x += (1.f - v.x) * t;
    v.y += (1.f - v.y) * t;
    v.z += (1.f - v.z) * t;
    return Pack(v);
}

// Scales the colour channels towards black and leaves alpha alone: 0.4 with t = 0.25 becomes 0.3.
ImU32 Darken(ImU32 c, float t) {
    ImVec4 v = Unpack(c);
    v.x *= 1.f - t;
    v.y *= 1.f - t;
    v.z *= 1.f - t;
    return Pack(v);
}

// Replaces the colour by its weighted brightness, squeezed into 0.1..0.95 so that black and white
// both end up as greys, and cuts alpha to three quarters. It must be applied once per colour,
// since a second pass would fade alpha again, to about 0.56.
ImU32 Grey(ImU32 c) {
    ImVec4 v = Unpack(c);
    const float l = 0.3f * v.x + 0.59f * v.y + 0.11f * v.z;
    v.x = v.y = v.z = l * 0.85f + 0.1f;
    v.w *= 0.75f;
    return Pack(v);
}

// A drawing pen over a square box: unit coordinates (0..1, y down) to pixels, every colour tinted.
struct Pen {
    ImDrawList& dl;
    ImVec2 o;
    float s;
    ImU32 tint;
    bool grey = false;

    // Nothing here clamps, so coordinates outside 0..1 simply land outside the square.
    ImVec2 P(float x, float y) const { return {o.x + x * s, o.y + y * s}; }
    // Greys after tinting, so the hue of the tint disappears from a disabled picture as well.
    ImU32 C(ImU32 c) const { return grey ? Grey(Mul(c, tint)) : Mul(c, tint); }
    // Widths never fall below one pixel, which keeps thin lines visible in small icons: 0.02 on a
    // 32 pixel box would be 0.64 and is drawn as 1.
    float W(float w) const { return std::max(1.f, w * s); }

    // The segment count of 0 lets ImGui choose one to suit the radius in pixels.
    void Circle(float x, float y, float r, ImU32 c) const { dl.AddCircleFilled(P(x, y), r * s, C(c), 0); }
    void Ring(float x, float y, float r, ImU32 c, float w) const {
        dl.AddCircle(P(x, y), r * s, C(c), 0, W(w));
    }
    // Builds the outline from 28 points, each turned by rot radians about the centre before it is
    // mapped to pixels. Because y points down, a positive rot turns the shape clockwise on screen.
    void Ellipse(float x, float y, float rx, float ry, ImU32 c, float rot = 0.f) const {
        constexpr int n = 28;
        std::array<ImVec2, n> pts;
        const float cr = std::cos(rot), sr = std::sin(rot);
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / n;
            const float ex = std::cos(a) * rx, ey = std::sin(a) * ry;
            pts[static_cast<size_t>(i)] = P(x + ex * cr - ey * sr, y + ex * sr + ey * cr);
        }
        dl.AddConvexPolyFilled(pts.data(), n, C(c));
    }
    void Box(float x0, float y0, float x1, float y1, ImU32 c, float round = 0.f) const {
        dl.AddRectFilled(P(x0, y0), P(x1, y1), C(c), round * s);
    }
    void Frame(float x0, float y0, float x1, float y1, ImU32 c, float round, float w) const {
        dl.AddRect(P(x0, y0), P(x1, y1), C(c), round * s, 0, W(w));
    }
    void Line(float x0, float y0, float x1, float y1, ImU32 c, float w) const {
        dl.AddLine(P(x0, y0), P(x1, y1), C(c), W(w));
    }
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 c) const {
        dl.AddTriangleFilled(P(x0, y0), P(x1, y1), P(x2, y2), C(c));
    }
    // The points must describe a convex outline, because ImGui fills them as a fan from the first
    // one. They are given in unit coordinates and mapped here.
    void Poly(std::initializer_list<ImVec2> unit, ImU32 c) const {
        std::vector<ImVec2> pts;
        pts.reserve(unit.size());
        for (const ImVec2& u : unit) pts.push_back(P(u.x, u.y));
        dl.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), C(c));
    }
    // A kite from its base at (x, y) to a tip len away, widest halfway along. Angle 0 points right
    // and -1.57 straight up. With len 0.2 at angle 0 from (0.5, 0.5), the tip is at (0.7, 0.5) and
    // the sides are at (0.6, 0.564) and (0.6, 0.436).
    void Leaf(float x, float y, float len, float angle, ImU32 c) const {
        const float ca = std::cos(angle), sa = std::sin(angle);
        const float w = len * 0.32f;
        Poly({{x, y},
              {x + ca * len * 0.5f - sa * w, y + sa * len * 0.5f + ca * w},
              {x + ca * len, y + sa * len},
              {x + ca * len * 0.5f + sa * w, y + sa * len * 0.5f - ca * w}},
             c);
    }
    // Ten points 36 degrees apart, starting straight up, alternate between the full radius and
    // 0.45 of it, which gives five tips.
    void Star(float x, float y, float r, ImU32 c) const {
        std::array<ImVec2, 10> pts;
        for (int i = 0; i < 10; ++i) {
            const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.f;
            const float rr = (i % 2 == 0) ? r : r * 0.45f;
            pts[static_cast<size_t>(i)] = P(x + std::cos(a) * rr, y + std::sin(a) * rr);
        }
        // A star is not convex: a fan of triangles from its centre.
        for (int i = 0; i < 10; ++i)
            dl.AddTriangleFilled(P(x, y), pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % 10)],
                                 C(c));
    }
};

// Recolours the vertices added since `start` with a colour that depends on their position.
template <typename F>
void Recolor(ImDrawList& dl, int start, F&& colorAt) {
    // start has to be the size of the vertex buffer read before the shapes were added; anything
    // appended later than this call keeps its own colour.
    for (int i = start; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer[i];
        // The old alpha is kept because it carries the opacity of the tint and the transparent
        // outer vertices of anti-aliased edges; overwriting it would give the shapes hard, thicker
        // borders.
        const ImU32 alpha = v.col & IM_COL32_A_MASK;
        v.col = (colorAt(v.pos) & ~IM_COL32_A_MASK) | alpha;
    }
}

// Subtracting the floor wraps any hue into 0..1, so 1.1 gives the same colour as 0.1 and callers
// may run past the end of the colour circle.
ImU32 Hue(float h) {
    float r, g, b;
    ImGui::ColorConvertHSVtoRGB(h - std::floor(h), 0.7f, 1.f, r, g, b);
    return IM_COL32(static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255), 255);
}

// ---- panels and controls --------------------------------------------------------------------

// Software GL pays for every covered pixel, so large shapes are drawn without overdraw: the shadow is
// a band below, the wood a frame around the cream.
void Panel(ImDrawList& dl, ImVec2 a, ImVec2 b, ImU32 tint, float unit) {
    // The radius is capped at a quarter of the shorter side, so small panels keep some straight
    // edge between their corners.
    const float r = std::min(kPanelRounding * unit, 0.25f * std::min(b.x - a.x, b.y - a.y));
    const float border = std::max(2.f, 7.f * unit);
    // The shadow begins two radii above the bottom edge, just high enough for its own rounded
    // corners to fit; the panel painted next hides that part.
    dl.AddRectFilled({a.x + 4.f * unit, b.y - 2.f * r}, {b.x + 4.f * unit, b.y + 12.f * unit},
                     Mul(kShadow, tint), r);
    // Taking the border off the radius keeps the inner corners concentric with the outer ones, and
    // the max stops it going negative when the border is the larger.
    dl.AddRectFilled({a.x + border, a.y + border}, {b.x - border, b.y - border}, Mul(kCream, tint),
                     std::max(0.f, r - border));
    // ImGui centres a stroke on its path, so the path is inset by half the border. At unit 1 the
    // border is 7 and the path lies 3.5 inside, so the wood covers 0 to 7 and meets the cream
    // without running over it.
    dl.AddRect({a.x + border * 0.5f, a.y + border * 0.5f}, {b.x - border * 0.5f, b.y - border * 0.5f},
               Mul(kWood, tint), std::max(0.f, r - border * 0.5f), 0, border);
    // A soft band under the top edge gives the cream some depth.
    const float band = std::min(60.f * unit, (b.y - a.y) * 0.2f);
    // The gradient goes from clear at its upper edge to brown at its lower one, near the bottom of
    // the panel. A multicolour rectangle has square corners, so it stops half a radius short of
    // the frame to stay clear of the rounded ones.
    dl.AddRectFilledMultiColor({a.x + border, b.y - border - band}, {b.x - border, b.y - border - r * 0.5f},
                               Mul(IM_COL32(0, 0, 0, 0), tint), Mul(IM_COL32(0, 0, 0, 0), tint),
                               Mul(IM_COL32(120, 80, 30, 40), tint), Mul(IM_COL32(120, 80, 30, 40), tint));
}

void Row(ImDrawList& dl, ImVec2 a, ImVec2 b, ImU32 tint, float unit) {
    const float r = 14.f * unit;
    // The darker strip shows for 4 units below the row and reads as its thickness. It reaches two
    // radii up under the paper only so that its corners can be rounded.
    dl.AddRectFilled({a.x, b.y - 2.f * r}, {b.x, b.y + 4.f * unit}, Mul(kCreamShade, tint), r);
    dl.AddRectFilled(a, b, Mul(kPaper, tint), r);
    dl.AddRect(a, b, Mul(kCreamShade, tint), r, 0, std::max(1.f, 2.f * unit));
}

// Hover lightens the fill whether or not the slot is selected; the pressed and disabled flags have
// no effect here. Selection changes both the fill and the outline.
void Slot(ImDrawList& dl, ImVec2 a, ImVec2 b, ImU32 tint, float unit, bool selected, const WidgetLook& look) {
    const float r = 20.f * unit;
    ImU32 fill = selected ? Rgba(0x6E4526, 230) : kSlotFill;
    if (look.hovered) fill = Lighten(fill, 0.12f);
    dl.AddRectFilled({a.x, a.y + 4.f * unit}, {b.x, b.y + 6.f * unit}, Mul(kShadow, tint), r);
    dl.AddRectFilled(a, b, Mul(fill, tint), r);
    if (selected) {
        // Two outlines: a wide gold one centred on the box edge, so part of it falls outside the
        // box, and a thin light one 7 units further in with its radius reduced to match.
        dl.AddRect(a, b, Mul(kGold, tint), r, 0, std::max(2.f, 7.f * unit));
        dl.AddRect({a.x + 7.f * unit, a.y + 7.f * unit}, {b.x - 7.f * unit, b.y - 7.f * unit},
                   Mul(kGoldLight, tint), std::max(0.f, r - 7.f * unit), 0, std::max(1.f, 2.f * unit));
    } else {
        dl.AddRect(a, b, Mul(Rgba(0xF7EBCD, 170), tint), r, 0, std::max(1.f, 3.f * unit));
    }
}

// A push button face: a coloured body with a darker lip below, raised when hovered, pressed in
// when held, grey when it cannot be used.
void ButtonFace(ImDrawList& dl, ImVec2& a, ImVec2& b, ImU32 body, ImU32 tint, float unit,
                const WidgetLook& look, bool round) {
    // Disabled wins over the other states: the face turns grey and neither hover nor press shows.
    // The body is greyed before tinting, so a coloured tint still shows on it.
    if (look.disabled) body = Grey(body);
    if (look.hovered && !look.disabled) body = Lighten(body, 0.15f);
    const float lip = 6.f * unit;
    // A held button sinks by 0.7 of the lip. At unit 1 the lip is 6, so a box from 0 to 40 has its
    // face at 0 to 34 at rest and at 4.2 to 38.2 when held: the height stays the same and 1.8 of
    // the lip remains visible.
    const float press = look.pressed && !look.disabled ? lip * 0.7f : 0.f;
    const float r = round ? std::min(b.x - a.x, b.y - a.y) * 0.5f : kButtonRounding * unit;
    dl.AddRectFilled({a.x, std::max(a.y + lip, b.y - 2.f * r - lip)}, {b.x, b.y}, Mul(kShadow, tint), r);
    // The lip starts at most two radii and one lip height above the bottom, so a tall button does
    // not paint its whole area twice. With r = 20 and a lip of 6, a box from 0 to 100 gets it from
    // 54 down.
    dl.AddRectFilled({a.x, std::max(a.y + lip * 0.5f, b.y - 2.f * r - lip)}, {b.x, b.y},
                     Mul(Darken(body, 0.35f), tint), r);
    // a and b belong to the caller and are moved to the face as it is drawn, so a symbol placed
    // inside them sinks with the button.
    a.y += press;
    const ImVec2 top{b.x, b.y - lip + press};
    dl.AddRectFilled(a, top, Mul(body, tint), r);
    // A faint white gloss over the upper 42 percent of the face, drawn after the body so that it
    // lightens it.
    dl.AddRectFilled({a.x + r * 0.35f, a.y + 3.f * unit}, {top.x - r * 0.35f, a.y + (top.y - a.y) * 0.42f},
                     Mul(IM_COL32(255, 255, 255, 46), tint), r * 0.7f);
    b = top;
}

// ---- item icons -----------------------------------------------------------------------------

struct Produce {
    const char* name;
    ImU32 body;
};

// Item names are matched by these prefixes, and the body colour serves the fruit, its seed packet
// and its plant. Adding an entry makes all its suffixes work at once, with the plain round fruit
// at the end of DrawProduce until it gets a branch there.
constexpr Produce kProduce[] = {
    {"Carrot", Rgba(0xF0832A)},  {"Tomato", Rgba(0xE23B2E)},      {"Strawberry", Rgba(0xE0304A)},
    {"Pumpkin", Rgba(0xF08C1E)}, {"Potato", Rgba(0xC8995A)},      {"Pineapple", Rgba(0xF2C230)},
    {"Mango", Rgba(0xF5A623)},   {"DragonFruit", Rgba(0xE0408F)}, {"Corn", Rgba(0xF7D23E)},
    {"Apple", Rgba(0xD8302A)},   {"Watermelon", Rgba(0x3E9B35)},
};

// Draws one fruit or vegetable in the pen's square. body replaces just the main colour and the
// shades made from it; leaves and stems keep theirs, so passing gold gives a golden fruit with
// green leaves.
void DrawProduce(const Pen& p, std::string_view base, ImU32 body) {
    const ImU32 leaf = kLeaf, leafDark = kLeafDark;
    if (base == "Carrot") {
        // Leaves come first so that the root drawn afterwards covers their bases.
        p.Leaf(0.52f, 0.3f, 0.26f, -2.0f, leafDark);
        p.Leaf(0.55f, 0.3f, 0.28f, -1.4f, leaf);
        p.Leaf(0.58f, 0.32f, 0.24f, -0.9f, leafDark);
        p.Poly({{0.36f, 0.32f}, {0.7f, 0.3f}, {0.62f, 0.52f}, {0.46f, 0.88f}}, body);
        p.Line(0.45f, 0.45f, 0.55f, 0.45f, Darken(body, 0.25f), 0.02f);
        p.Line(0.48f, 0.6f, 0.57f, 0.6f, Darken(body, 0.25f), 0.02f);
    } else if (base == "Tomato") {
        p.Circle(0.5f, 0.57f, 0.3f, body);
        p.Circle(0.4f, 0.47f, 0.08f, Lighten(body, 0.35f));
        p.Star(0.5f, 0.32f, 0.13f, leaf);
    } else if (base == "Strawberry") {
        p.Poly({{0.22f, 0.38f}, {0.78f, 0.38f}, {0.7f, 0.62f}, {0.5f, 0.88f}, {0.3f, 0.62f}}, body);
        p.Circle(0.5f, 0.42f, 0.28f, body);
        // Naming std::pair on the first entry fixes the element type, which lets the others be
        // bare braces.
        for (auto [x, y] :
             {std::pair{0.38f, 0.48f}, {0.55f, 0.45f}, {0.46f, 0.62f}, {0.62f, 0.6f}, {0.52f, 0.75f}})
            p.Circle(x, y, 0.02f, kGoldLight);
        p.Star(0.5f, 0.2f, 0.14f, leaf);
    } else if (base == "Pumpkin") {
        // Three nested ellipses, each narrower and lighter than the one before, suggest the ribs.
        p.Ellipse(0.5f, 0.6f, 0.38f, 0.26f, Darken(body, 0.12f));
        p.Ellipse(0.5f, 0.6f, 0.22f, 0.27f, body);
        p.Ellipse(0.5f, 0.6f, 0.08f, 0.27f, Lighten(body, 0.12f));
        p.Box(0.46f, 0.24f, 0.55f, 0.38f, kWood, 0.02f);
        p.Leaf(0.55f, 0.3f, 0.2f, -0.4f, leaf);
    } else if (base == "Potato") {
        p.Ellipse(0.5f, 0.55f, 0.34f, 0.24f, body, 0.35f);
        for (auto [x, y] : {std::pair{0.38f, 0.5f}, {0.58f, 0.45f}, {0.5f, 0.64f}, {0.66f, 0.62f}})
            p.Circle(x, y, 0.025f, Darken(body, 0.3f));
    } else if (base == "Pineapple") {
        // The crown fans from left to right around straight up. The exact float comparison holds
        // because both sides are the same literal, and it picks out the middle leaf.
        for (float a : {-2.2f, -1.85f, -1.57f, -1.3f, -0.95f})
            p.Leaf(0.5f, 0.36f, 0.3f, a, a == -1.57f ? leaf : leafDark);
        p.Ellipse(0.5f, 0.62f, 0.22f, 0.28f, body);
        // Each t gives two crossing lines, so the four values build a diamond pattern: 0.45 runs
        // from 0.37 to 0.51 in y, once in each direction.
        for (float t : {0.45f, 0.57f, 0.69f, 0.81f}) {
            p.Line(0.3f, t - 0.08f, 0.7f, t + 0.06f, Darken(body, 0.3f), 0.015f);
            p.Line(0.7f, t - 0.08f, 0.3f, t + 0.06f, Darken(body, 0.3f), 0.015f);
        }
    } else if (base == "Mango") {
        p.Ellipse(0.5f, 0.58f, 0.3f, 0.24f, body, -0.5f);
        p.Ellipse(0.42f, 0.5f, 0.12f, 0.08f, Lighten(body, 0.3f), -0.5f);
        p.Leaf(0.6f, 0.3f, 0.26f, -0.3f, leaf);
    } else if (base == "DragonFruit") {
        p.Ellipse(0.5f, 0.58f, 0.24f, 0.3f, body);
        for (auto [x, y, a] : {std::tuple{0.3f, 0.5f, -2.6f},
                               {0.7f, 0.5f, -0.5f},
                               {0.32f, 0.72f, 2.7f},
                               {0.68f, 0.72f, 0.4f},
                               {0.5f, 0.3f, -1.57f}})
            p.Leaf(x, y, 0.16f, a, kLeafLight);
    } else if (base == "Corn") {
        p.Ellipse(0.5f, 0.5f, 0.14f, 0.34f, body);
        // Rows from 0.26 to 0.74 in steps of 0.08 with three kernels each, 21 in all. The end
        // bound of 0.76 leaves room for rounding in the running sum.
        for (float y = 0.26f; y < 0.76f; y += 0.08f)
            for (float x : {0.44f, 0.5f, 0.56f}) p.Circle(x, y, 0.022f, Lighten(body, 0.25f));
        // The husk goes on after the kernels so that it hides the lower ones.
        p.Poly({{0.36f, 0.92f}, {0.28f, 0.45f}, {0.46f, 0.78f}}, leaf);
        p.Poly({{0.64f, 0.92f}, {0.72f, 0.45f}, {0.54f, 0.78f}}, leafDark);
    } else if (base == "Apple") {
        p.Circle(0.4f, 0.58f, 0.24f, body);
        p.Circle(0.6f, 0.58f, 0.24f, body);
        p.Circle(0.5f, 0.64f, 0.24f, body);
        p.Circle(0.38f, 0.5f, 0.07f, Lighten(body, 0.4f));
        p.Line(0.5f, 0.38f, 0.53f, 0.22f, kWood, 0.035f);
        p.Leaf(0.53f, 0.27f, 0.2f, -0.35f, leaf);
    } else if (base == "Watermelon") {
        p.Ellipse(0.5f, 0.56f, 0.36f, 0.3f, body);
        // The outer stripes are shorter, 0.18 against 0.28 in the middle, so they stay inside the
        // curve of the fruit.
        for (float x : {-0.2f, 0.f, 0.2f})
            p.Ellipse(0.5f + x, 0.56f, 0.04f, 0.28f - std::abs(x) * 0.5f, kLeafDark);
        p.Ellipse(0.38f, 0.44f, 0.08f, 0.05f, kLeafLight);
    } else {
        p.Circle(0.5f, 0.55f, 0.3f, body);
        p.Leaf(0.5f, 0.3f, 0.2f, -1.2f, leaf);
    }
}

void DrawSeedPacket(const Pen& p, std::string_view base, ImU32 body) {
    p.Box(0.2f, 0.12f, 0.82f, 0.92f, kShadow, 0.05f);
    p.Box(0.16f, 0.08f, 0.78f, 0.88f, kCream, 0.05f);
    p.Box(0.16f, 0.08f, 0.78f, 0.22f, kWoodLight, 0.04f);
    // A row of small triangles hangs from the coloured band and gives it a toothed lower edge.
    for (float x = 0.2f; x < 0.76f; x += 0.07f)
        p.Tri(x, 0.22f, x + 0.035f, 0.27f, x + 0.07f, 0.22f, kWoodLight);
    // A second pen maps the whole unit square to 0.2..0.74 across and 0.27..0.81 down, inside the
    // packet, so DrawProduce can be reused unchanged. It takes the original tint and grey flag, so
    // colours are still adjusted once.
    Pen small{p.dl, p.P(0.2f, 0.27f), p.s * 0.54f, p.tint, p.grey};
    DrawProduce(small, base, body);
    for (auto [x, y] : {std::pair{0.3f, 0.82f}, {0.42f, 0.8f}, {0.54f, 0.83f}, {0.66f, 0.8f}})
        p.Ellipse(x, y, 0.028f, 0.018f, kWood);
}

// Fruit is drawn last in both forms so that it sits on top of the leaves, in the body colour of
// the produce.
void DrawPlant(const Pen& p, std::string_view base, ImU32 fruit, bool tree) {
    if (tree) {
        p.Box(0.44f, 0.5f, 0.56f, 0.9f, kWood, 0.02f);
        p.Circle(0.5f, 0.38f, 0.26f, kLeafDark);
        p.Circle(0.34f, 0.48f, 0.16f, kLeaf);
        p.Circle(0.66f, 0.46f, 0.17f, kLeaf);
        for (auto [x, y] : {std::pair{0.4f, 0.34f}, {0.6f, 0.3f}, {0.36f, 0.52f}, {0.64f, 0.5f}})
            p.Circle(x, y, 0.06f, fruit);
    } else {
        p.Ellipse(0.5f, 0.86f, 0.3f, 0.06f, kWoodDark);
        for (float a : {-2.5f, -2.0f, -1.57f, -1.1f, -0.6f})
            p.Leaf(0.5f, 0.84f, 0.46f, a, a == -1.57f ? kLeafDark : kLeaf);
        for (auto [x, y] : {std::pair{0.36f, 0.56f}, {0.62f, 0.5f}, {0.52f, 0.68f}})
            p.Circle(x, y, 0.07f, fruit);
    }
}

void DrawTool(const Pen& p, std::string_view name) {
    if (name == "WateringCan") {
        // Spout and handle come before the can, which covers the spout's inner end and the lower
        // half of the ring.
        p.Line(0.7f, 0.5f, 0.9f, 0.3f, kSkyDark, 0.06f);
        p.Ring(0.42f, 0.4f, 0.16f, kSkyDark, 0.05f);
        p.Box(0.2f, 0.4f, 0.72f, 0.85f, kSky, 0.08f);
        p.Box(0.2f, 0.4f, 0.72f, 0.5f, Lighten(kSky, 0.3f), 0.04f);
        for (auto [x, y] : {std::pair{0.92f, 0.4f}, {0.88f, 0.5f}, {0.95f, 0.52f}})
            p.Circle(x, y, 0.025f, Lighten(kSky, 0.4f));
    } else if (name == "Shovel") {
        p.Line(0.3f, 0.2f, 0.58f, 0.62f, kWood, 0.07f);
        p.Line(0.22f, 0.22f, 0.38f, 0.12f, kWoodDark, 0.06f);
        p.Poly({{0.5f, 0.58f}, {0.66f, 0.48f}, {0.84f, 0.78f}, {0.76f, 0.9f}, {0.62f, 0.86f}},
               Rgba(0x9AA3AB));
        // Whatever is neither of the two names above is drawn as a sprinkler, so the caller has to
        // vet the name first.
        p.Line(0.58f, 0.58f, 0.72f, 0.82f, Rgba(0xD6DCE0), 0.025f);
    } else {  // sprinklers
        ImU32 body = Rgba(0x8C969E);
        if (name.find("Advanced") != std::string_view::npos) body = kSky;
        // Tested after the other grade, so a name containing both words ends up gold.
        if (name.find("Super") != std::string_view::npos) body = kGold;
        for (float a : {-2.6f, -2.1f, -1.57f, -1.05f, -0.55f}) {
            // Drops lie on an elliptical arc above the head: the middle angle of -1.57 puts one at
            // about (0.5, 0.12).
            const float x = 0.5f + std::cos(a) * 0.36f, y = 0.42f + std::sin(a) * 0.3f;
            p.Circle(x, y, 0.03f, Lighten(kSky, 0.45f));
        }
        p.Ellipse(0.5f, 0.84f, 0.3f, 0.08f, Darken(body, 0.35f));
        p.Box(0.42f, 0.42f, 0.58f, 0.84f, body, 0.03f);
        p.Ellipse(0.5f, 0.42f, 0.16f, 0.07f, Lighten(body, 0.3f));
        p.Box(0.3f, 0.36f, 0.7f, 0.42f, Darken(body, 0.2f), 0.02f);
    }
}

// "Icons/<Produce>[Seeds|Gold|Rainbow|Tree|Bush]" or a tool; false when the name is none of them.
bool DrawItemIcon(ImDrawList& dl, std::string_view name, ImVec2 a, ImVec2 b, ImU32 tint, bool grey) {
    // The icon keeps its proportions in the largest centred square: a box of 100 by 60 gives a
    // side of 60 and starts 20 pixels in from the left.
    const float side = std::min(b.x - a.x, b.y - a.y);
    const Pen p{dl, {(a.x + b.x - side) * 0.5f, (a.y + b.y - side) * 0.5f}, side, tint, grey};
    // Any ending after Sprinkler is accepted, so an unfamiliar grade still gets the grey drawing.
    if (name == "WateringCan" || name == "Shovel" || name.starts_with("Sprinkler")) {
        DrawTool(p, name);
        return true;
    }
    for (const Produce& produce : kProduce) {
        const std::string_view base = produce.name;
        if (!name.starts_with(base)) continue;
        const std::string_view rest = name.substr(base.size());
        // Remembered before anything is drawn, so that the rainbow case can find exactly the
        // vertices of this icon.
        const int start = dl.VtxBuffer.Size;
        if (rest.empty()) {
            DrawProduce(p, base, produce.body);
        } else if (rest == "Seeds") {
            DrawSeedPacket(p, base, produce.body);
        } else if (rest == "Tree" || rest == "Bush") {
            DrawPlant(p, base, produce.body, rest == "Tree");
        } else if (rest == "Gold") {
            DrawProduce(p, base, kGold);
            p.Star(0.78f, 0.22f, 0.1f, kGoldLight);
            p.Star(0.2f, 0.75f, 0.06f, kGoldLight);
        } else if (rest == "Rainbow") {
            DrawProduce(p, base, produce.body);
            const float y0 = p.o.y, h = side;
            // Hue runs 0.9 of the colour circle from top to bottom and 0.2 from left to right, so
            // the lower right corner reaches 1.1 and wraps round in Hue. The star follows
            // afterwards and therefore keeps its paper colour.
            Recolor(dl, start,
                    [&](ImVec2 pos) { return Hue((pos.y - y0) / h * 0.9f + (pos.x - p.o.x) / h * 0.2f); });
            p.Star(0.8f, 0.2f, 0.09f, kPaper);
        } else {
            // The prefix fits but the ending is unknown. Nothing has been drawn yet, so trying the
            // remaining entries leaves no stray shapes.
            continue;
        }
        return true;
    }
    return false;
}

// ---- symbols on buttons ---------------------------------------------------------------------

void Cross(const Pen& p, ImU32 c) {
    p.Line(0.3f, 0.3f, 0.7f, 0.7f, c, 0.11f);
    p.Line(0.7f, 0.3f, 0.3f, 0.7f, c, 0.11f);
}

void Tick(const Pen& p, ImU32 c) {
    // One polyline instead of two lines joins the strokes cleanly at the corner. It bypasses Pen's
    // helpers, so points, colour and width are converted by hand.
    const ImVec2 pts[] = {p.P(0.26f, 0.52f), p.P(0.43f, 0.68f), p.P(0.76f, 0.32f)};
    p.dl.AddPolyline(pts, 3, p.C(c), 0, p.W(0.11f));
}

void Coin(const Pen& p) {
    // The darker disc sits 0.04 lower, so just a crescent of it shows below the gold as the coin's
    // edge.
    p.Circle(0.5f, 0.54f, 0.4f, kGoldDark);
    p.Circle(0.5f, 0.5f, 0.4f, kGold);
    p.Ring(0.5f, 0.5f, 0.3f, kGoldDark, 0.04f);
    p.Box(0.46f, 0.3f, 0.54f, 0.7f, kGoldDark, 0.02f);
    p.Circle(0.42f, 0.38f, 0.07f, kGoldLight);
}

void Gift(const Pen& p) {
    p.Box(0.2f, 0.42f, 0.8f, 0.84f, kBerry, 0.04f);
    p.Box(0.14f, 0.3f, 0.86f, 0.46f, Lighten(kBerry, 0.15f), 0.04f);
    p.Box(0.45f, 0.3f, 0.55f, 0.84f, kGold);
    p.Ellipse(0.38f, 0.24f, 0.12f, 0.07f, kGold, 0.4f);
    p.Ellipse(0.62f, 0.24f, 0.12f, 0.07f, kGold, -0.4f);
}

void Backpack(const Pen& p) {
    p.Ring(0.5f, 0.28f, 0.12f, kWoodDark, 0.06f);
    p.Box(0.22f, 0.3f, 0.78f, 0.86f, kWoodLight, 0.12f);
    p.Box(0.3f, 0.56f, 0.7f, 0.8f, kWood, 0.06f);
    p.Box(0.3f, 0.56f, 0.7f, 0.62f, kWoodDark, 0.02f);
    p.Circle(0.5f, 0.62f, 0.035f, kGold);
}

void Magnifier(const Pen& p, ImU32 c) {
    p.Ring(0.44f, 0.44f, 0.2f, c, 0.08f);
    p.Line(0.58f, 0.58f, 0.76f, 0.76f, c, 0.11f);
}

void Cart(const Pen& p, ImU32 c) {
    const ImVec2 pts[] = {p.P(0.14f, 0.26f), p.P(0.26f, 0.26f), p.P(0.34f, 0.64f),
                          p.P(0.74f, 0.64f), p.P(0.82f, 0.36f), p.P(0.3f, 0.36f)};
    p.dl.AddPolyline(pts, 6, p.C(c), 0, p.W(0.07f));
    p.Circle(0.38f, 0.78f, 0.07f, c);
    p.Circle(0.7f, 0.78f, 0.07f, c);
}

}  // namespace

// Replaces any earlier source; an empty function removes it and everything is painted here again.
// The revision rises in each case, even if the same source is set twice.
void SpriteArt::SetSource(Source source) {
    TheSource() = std::move(source);
    ++TheRevision();
}

uint64_t SpriteArt::sourceRevision() {
    return TheRevision();
}

// Draw reaches its button branch through this list, so a new button needs its name here as well as
// a body colour and, if it has one, a symbol there.
bool SpriteArt::IsButtonFace(std::string_view name) {
    return name == "Icons/Close" || name == "Icons/Pause" || name == "Icons/Play" || name == "Icons/Buy" ||
           name == "Icons/Gift" || name == "Icons/Backpack" || name == "Icons/SellHeld" ||
           name == "Icons/SellAll" || name == "Icons/PriceHeld" || name == "Icons/PriceAll" ||
           name == "UI/GiveButton" || name == "UI/Button" || name == "UI/ButtonGreen" ||
           name == "UI/ButtonWood" || name == "Icons/Help" || name == "Icons/Hand";
}

bool SpriteArt::Knows(std::string_view name) {
    // The texture the source fills in is thrown away, since its yes or no is all that matters
    // here.
    if (SpriteTexture t; TheSource() && TheSource()(name, t)) return true;
    // These are the names Draw tests for ahead of the button faces. The two must be kept in step,
    // or Knows would deny a picture that Draw can paint.
    static constexpr std::string_view kPanels[] = {
        "UI/PageBackground", "UI/InventoryPanel", "UI/PanelShade", "UI/RowBackground", "UI/Slot",
        "UI/SlotSelected",   "UI/RarityBadge",    "UI/Tick",       "UI/DayCard",       "UI/InputField",
        "UI/Card",           "UI/Pill",           "Icons/Star",    "Icons/Coin",       "Icons/Error",
        "UI/Tooltip",        "UI/Ring",
    };
    if (IsButtonFace(name) || std::find(std::begin(kPanels), std::end(kPanels), name) != std::end(kPanels))
        return true;
    if (!name.starts_with("Icons/")) return false;
    // Draws the icon into a throwaway list, so the answer comes from the same matching that Draw
    // uses and cannot drift from it. This needs a current ImGui context for the shared data, and
    // the reset and clip rectangle prepare the list for drawing. The call does the full work of
    // building the shapes.
    ImDrawList probe(ImGui::GetDrawListSharedData());
    probe._ResetForNewFrame();
    probe.PushClipRectFullScreen();
    // Six characters is the length of the Icons/ prefix, which DrawItemIcon does not expect.
    return DrawItemIcon(probe, name.substr(6), {0, 0}, {1, 1}, IM_COL32_WHITE, false);
}

void SpriteArt::Draw(ImDrawList& dl, std::string_view name, ImVec2 a, ImVec2 b, ImU32 tint, float unit,
                     const WidgetLook& look) {
    // An empty or inverted box and a fully transparent tint draw nothing, and the source is not
    // asked either. The code below may therefore divide by the side.
    if (b.x <= a.x || b.y <= a.y || (tint & IM_COL32_A_MASK) == 0) return;
    // The source can override any name, panels and buttons included. Its picture is stretched over
    // the whole box and shows no hover or press; when disabled, its tint is greyed.
    if (SpriteTexture t; TheSource() && TheSource()(name, t)) {
        dl.AddImage(t.texture, a, b, t.uv0, t.uv1, look.disabled ? Grey(tint) : tint);
        return;
    }
    const float side = std::min(b.x - a.x, b.y - a.y);
    // inset is the fraction of the side left free at each edge, so 0.1 would give a centred square
    // of 80 percent.
    auto square = [&](float inset) {
        const float s = side * (1.f - 2.f * inset);
        return Pen{dl, {(a.x + b.x - s) * 0.5f, (a.y + b.y - s) * 0.5f}, s, tint, look.disabled};
    };

    if (name == "UI/PageBackground" || name == "UI/InventoryPanel" || name == "UI/Card")
        return Panel(dl, a, b, tint, unit);
    if (name == "UI/PanelShade") return dl.AddRectFilled(a, b, tint);
    if (name == "UI/Ring") {
        const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
        // The band is 26 percent of the radius, and the path is pulled in by half of it to keep
        // the outer edge within the box. A radius of 50 gives a width of 13, a path at 43.5 and a
        // ring from 37 to 50.
        const float width = std::max(3.f, r * 0.26f);
        return dl.AddCircle({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, r - width * 0.5f, tint, 40, width);
    }
    if (name == "UI/RowBackground") return Row(dl, a, b, tint, unit);
    if (name == "UI/Slot" || name == "UI/SlotSelected")
        return Slot(dl, a, b, tint, unit, name == "UI/SlotSelected", look);
    if (name == "UI/Tooltip")
        return dl.AddRectFilled(a, b, Mul(kOverlay, tint), std::min((b.y - a.y) * 0.5f, 30.f * unit));
    if (name == "UI/RarityBadge" || name == "UI/Pill") {
        dl.AddRectFilled(a, b, tint, (b.y - a.y) * 0.5f);
        // For a badge the tint is its own fill colour. Setting the colour bits to white leaves
        // just the alpha to multiply, so the outline stays dark and fades together with the badge.
        dl.AddRect(a, b, Mul(IM_COL32(0, 0, 0, 70), tint | 0x00FFFFFF), (b.y - a.y) * 0.5f, 0,
                   std::max(1.f, 2.f * unit));
        return;
    }
    if (name == "UI/Tick") {
        const Pen p = square(0.f);
        p.Circle(0.5f, 0.5f, 0.46f, kLeafDark);
        p.Circle(0.5f, 0.47f, 0.44f, kLeaf);
        return Tick(p, kPaper);
    }
    if (name == "UI/DayCard") {
        const float r = 18.f * unit;
        // The tint is the card's own colour, so hover lightens the tint itself, and the wooden
        // frame takes nothing from it but the alpha.
        ImU32 body = tint;
        if (look.hovered && !look.disabled) body = Lighten(body, 0.15f);
        dl.AddRectFilled({a.x, a.y + 6.f * unit}, {b.x, b.y + 8.f * unit}, kShadow, r);
        dl.AddRectFilled(a, b, Mul(kWood, tint | 0x00FFFFFF), r);
        dl.AddRectFilled({a.x + 5.f * unit, a.y + 5.f * unit}, {b.x - 5.f * unit, b.y - 5.f * unit}, body,
                         std::max(0.f, r - 5.f * unit));
        return;
    }
    if (name == "UI/InputField") {
        dl.AddRectFilled(a, b, Mul(kPaper, tint), 12.f * unit);
        dl.AddRect(a, b, Mul(kWoodLight, tint), 12.f * unit, 0, std::max(1.f, 3.f * unit));
        return;
    }
    if (name == "Icons/Star") return square(0.f).Star(0.5f, 0.52f, 0.48f, kGold);
    if (name == "Icons/Coin") return Coin(square(0.f));
    if (name == "Icons/Error") {
        const Pen p = square(0.f);
        p.Circle(0.5f, 0.5f, 0.45f, kBerry);
        p.Box(0.45f, 0.22f, 0.55f, 0.6f, kPaper, 0.03f);
        return p.Circle(0.5f, 0.74f, 0.06f, kPaper);
    }

    if (IsButtonFace(name)) {
        const bool round = name == "Icons/Close" || name == "Icons/Pause" || name == "Icons/Play" ||
                           name == "Icons/Gift" || name == "Icons/Backpack" || name == "Icons/Help" ||
                           name == "Icons/Hand";
        // Wood is the default; the tests below override it, and the name groups do not overlap, so
        // their order does not matter.
        ImU32 body = kWood;
        if (name == "Icons/Close") body = kBerry;
        if (name == "Icons/Play" || name == "Icons/Buy" || name == "Icons/SellHeld" ||
            name == "Icons/SellAll" || name == "UI/GiveButton" || name == "UI/ButtonGreen" ||
            name == "Icons/Hand")
            body = kLeaf;
        if (name == "Icons/PriceHeld" || name == "Icons/PriceAll") body = kSky;
        if (name == "Icons/Gift" || name == "Icons/Backpack" || name == "Icons/Help") body = kCreamDeep;
        // Copies, because ButtonFace moves the corners it is given.
        ImVec2 fa = a, fb = b;
        if (round) {  // round faces sit in a square
            fa = {(a.x + b.x - side) * 0.5f, (a.y + b.y - side) * 0.5f};
            fb = {fa.x + side, fa.y + side};
        }
        ButtonFace(dl, fa, fb, body, tint, unit, look, round);
        // Measured again after the face is drawn, because the lip has been taken off: a round
        // button of 60 pixels at unit 1 has a face 60 by 54, so the symbol gets 54 and starts 3
        // pixels in.
        const float s = std::min(fb.x - fa.x, fb.y - fa.y);
        const Pen p{dl, {(fa.x + fb.x - s) * 0.5f, (fa.y + fb.y - s) * 0.5f}, s, tint, look.disabled};
        if (name == "Icons/Close") return Cross(p, kPaper);
        if (name == "Icons/Pause") {
            p.Box(0.34f, 0.28f, 0.45f, 0.72f, kCream, 0.03f);
            return p.Box(0.55f, 0.28f, 0.66f, 0.72f, kCream, 0.03f);
        }
        if (name == "Icons/Play") return p.Tri(0.38f, 0.26f, 0.38f, 0.74f, 0.74f, 0.5f, kPaper);
        if (name == "Icons/Hand") {  // an open hand: use, talk, harvest
            p.Box(0.33f, 0.44f, 0.66f, 0.76f, kPaper, 0.1f);
            for (int i = 0; i < 4; ++i) {
                // Fingers are 0.068 wide with a 0.015 gap. The last one ends at 0.652, just inside
                // the palm's right edge at 0.66, and the two outer ones are shorter.
                const float x = 0.335f + 0.083f * static_cast<float>(i);
                p.Box(x, i == 0 || i == 3 ? 0.3f : 0.22f, x + 0.068f, 0.52f, kPaper, 0.034f);
            }
            return p.Poly({{0.2f, 0.5f}, {0.27f, 0.45f}, {0.38f, 0.58f}, {0.36f, 0.68f}}, kPaper);
        }
        if (name == "Icons/Gift") {
            // The smaller pen leaves 0.15 free on each side, so the gift does not touch the rim of
            // the round face.
            const Pen q{dl, p.P(0.15f, 0.15f), s * 0.7f, tint, look.disabled};
            return Gift(q);
        }
        if (name == "Icons/Backpack") {
            const Pen q{dl, p.P(0.13f, 0.13f), s * 0.74f, tint, look.disabled};
            return Backpack(q);
        }
        if (name == "Icons/Buy") {
            const Pen q{dl, p.P(0.1f, 0.08f), s * 0.84f, tint, look.disabled};
            return Cart(q, kPaper);
        }
        // The seller's buttons carry their own words; a small symbol sits at their left end.
        const float h = fb.y - fa.y;
        // Sized by the face's height, not its width, so the symbol stays the same however long the
        // button is. A face 50 high gets a 38 pixel symbol starting 9 pixels from the left.
        const Pen q{dl, {fa.x + h * 0.18f, fa.y + h * 0.12f}, h * 0.76f, tint, look.disabled};
        if (name == "Icons/SellHeld" || name == "Icons/SellAll") return Coin(q);
        if (name == "Icons/PriceHeld" || name == "Icons/PriceAll") return Magnifier(q, kPaper);
        // Button names without a symbol, such as UI/Button or Icons/Help, end here with the face
        // alone.
        return;
    }

    if (name.starts_with("Icons/") && DrawItemIcon(dl, name.substr(6), a, b, tint, look.disabled)) return;
    // Anything else (no picture, or one nobody drew): the tinted rectangle it stands for.
    dl.AddRectFilled(a, b, look.disabled ? Grey(tint) : tint, name.empty() ? 0.f : 8.f * unit);
}

}  // namespace eng

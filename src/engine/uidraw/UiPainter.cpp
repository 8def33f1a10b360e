/*
 * Turns the nodes of a scene's interface into ImGui draw-list commands. Paint walks the nodes in
 * list order, so a later node lies over an earlier one, and for each it settles the control's look
 * first and then draws back to front: focus frame, images, the control's own parts, labels. Screen
 * rectangles arrive with y growing upward while the draw list has y growing downward, so Paint
 * flips them once and hands the helpers a top left corner `a` and a bottom right corner `b`. The
 * node's scale turns design sizes into pixels, and its alpha is multiplied into the colours.
 */
#include "engine/uidraw/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "engine/uidraw/SpriteArt.h"
#include "engine/uidraw/UiText.h"
#include "engine/uidraw/UiTheme.h"

namespace eng {

namespace {

// The node's alpha multiplies the colour's own, so 0.5 under a node at 0.5 comes out at 0.25. The
// product is clamped because either factor may lie outside 0 to 1.
ImU32 ToU32(const Color& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alpha, 0.f, 1.f)});
}

// An object counts as under itself, and a null `o` gives false, so the caller may pass a hovered
// object that is not there.
bool IsUnder(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// The first enabled control on the object.
Selectable* ControlOn(GameObject& o) {
    // Disabled controls are passed over, so an object whose controls are all off is painted from
    // its images and labels alone.
    for (Selectable* s : o.GetComponents<Selectable>()) {
        if (s->enabled()) return s;
    }
    return nullptr;
}

// A ring filled clockwise from the top over a faint full ring, dark-edged so it reads on soil and grass.
void PaintRing(ImDrawList& dl, const Image& image, ImVec2 a, ImVec2 b, ImU32 tint, float unit) {
    const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    // The stroke is centred on `mid`, which puts its outer edge on the rectangle. With r = 50 the
    // width is 13 and mid 43.5, so the ring spans 37 to 50.
    const float width = std::max(4.f, r * 0.26f);
    const float mid = r - width * 0.5f;
    // Gives a share of the tint's alpha, already shifted into place. The backing circles take
    // their strength from the tint this way, and so fade along with the image.
    const auto alphaOf = [tint](float share) {
        const auto al = static_cast<unsigned>(((tint >> IM_COL32_A_SHIFT) & 0xFF) * share);
        return al << IM_COL32_A_SHIFT;
    };
    // Drawn first and 4 units wider than the ring, so 2 units of dark edge show on either side of
    // it.
    dl.AddCircle(c, mid, (theme::kShadow & 0x00FFFFFF) | alphaOf(0.8f), 48, width + 4.f * unit);
    // The part still to fill is a pale track, so the filled arc stands out whatever its colour.
    dl.AddCircle(c, mid, (theme::kCream & 0x00FFFFFF) | alphaOf(0.45f), 48, width);
    const float t = image.fillAmount();
    if (t <= 0.f) return;
    // Angle zero points right and, with y downward, angles grow clockwise; minus a quarter turn is
    // therefore the top.
    const float start = -1.5707963f;
    const float sweep = 6.2831853f * t * (image.fillOrigin == FillOrigin::Start ? 1.f : -1.f);
    // The segment count follows the length of the arc, 48 for a full turn, but never drops below
    // 6, so a short arc stays round.
    dl.PathArcTo(c, mid, start, start + sweep, std::max(6, static_cast<int>(48 * t)));
    dl.PathStroke(tint, 0, width);
}

void PaintImage(ImDrawList& dl, const Image& image, ImVec2 a, ImVec2 b, float alpha, float unit,
                const WidgetLook& look, float screenHeight) {
    const ImU32 tint = ToU32(image.color(), alpha);
    const std::string& name = image.sprite.name;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            // The whole sprite is drawn and only clipped to the filled part, so its art is cut off
            // rather than squeezed. This rectangle comes from the image with y upward and needs
            // its own flip.
            const Rect f = image.FilledScreenRect();
            // The last argument intersects with the clip already in force, so a fill cannot escape
            // an enclosing one. The push must be matched by the pop below.
            dl.PushClipRect({f.min.x, screenHeight - f.max().y}, {f.max().x, screenHeight - f.min.y}, true);
            SpriteArt::Draw(dl, name, a, b, tint, unit, look);
            dl.PopClipRect();
            return;
        }
        case FillMethod::Radial: {
            if (name == "UI/Ring") return PaintRing(dl, image, a, b, tint, unit);
            // The unfilled part stays as a faint ghost; the filled sector is drawn over it from the top,
            // clockwise (or anticlockwise from the end).
            const float t = image.fillAmount();
            // The ghost has a third of the tint's alpha: 255 becomes 85. The shift leaves the
            // alpha alone in an unsigned value, so the division cannot touch the colour bytes.
            SpriteArt::Draw(dl, name, a, b,
                            (tint & 0x00FFFFFF) | (((tint >> IM_COL32_A_SHIFT) / 3) << IM_COL32_A_SHIFT),
                            unit, look);
            if (t <= 0.f) return;
            const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
            const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
            const float start = -1.5707963f;
            const float sweep = 6.2831853f * t * (image.fillOrigin == FillOrigin::Start ? 1.f : -1.f);
            // Starting the path at the centre makes the arc a pie slice instead of a segment cut
            // off by its chord.
            dl.PathLineTo(c);
            dl.PathArcTo(c, r, start, start + sweep, std::max(6, static_cast<int>(48 * t)));
            dl.PathFillConvex(tint);
            if (t < 0.5f) return;
            // PathFillConvex needs convex shapes: a sweep past half is drawn as two halves.
            dl.PathLineTo(c);
            dl.PathArcTo(c, r, start, start + sweep * 0.5f, 24);
            dl.PathFillConvex(tint);
            return;
        }
        case FillMethod::None:
            SpriteArt::Draw(dl, name, a, b, tint, unit, look);
            return;
    }
}

// The touch controls: the joystick a ring with its knob where the finger holds it, the look pad a
// framed area, the buttons round leaf-green faces that darken while held.
void PaintScreenControl(ImDrawList& dl, const ScreenStick& stick, ImVec2 a, ImVec2 b, float alpha, float unit,
                        const WidgetLook& look) {
    // Scales the colour's own alpha by the node's and keeps the other channels, so translucent
    // theme colours stay in proportion as the control fades.
    const auto fade = [alpha](ImU32 c) {
        const auto al = static_cast<unsigned>(((c >> IM_COL32_A_SHIFT) & 0xFF) * alpha);
        return (c & ~IM_COL32_A_MASK) | (al << IM_COL32_A_SHIFT);
    };
    const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    const float line = std::max(2.f, 4.f * unit);
    if (stick.control == "Stick") {
        dl.AddCircleFilled(c, r, fade(theme::Rgba(0x1E140C, 110)), 48);
        dl.AddCircle(c, r - line * 0.5f, fade(theme::Rgba(0xF7EBCD, 200)), 48, line);
        const float knob = r * 0.4f;
        // The knob's travel is the radius less the knob's own, so at full deflection it just
        // touches the rim: with r = 100 the knob is 40 and moves 60. The stick's y grows upward,
        // hence the minus.
        const ImVec2 v{stick.value().x * (r - knob), -stick.value().y * (r - knob)};
        const ImVec2 k{c.x + v.x, c.y + v.y};
        dl.AddCircleFilled({k.x, k.y + line}, knob, fade(theme::kShadow), 32);
        dl.AddCircleFilled(k, knob, fade(stick.held() ? theme::kCreamDeep : theme::kCream), 32);
        dl.AddCircle(k, knob - line * 0.5f, fade(theme::kWood), 32, line);
    } else if (stick.control == "Pad") {
        // Rounding is capped at half the shorter side, so a small pad does not get corners larger
        // than itself.
        const float round = std::min(theme::kPanelRounding * unit, r);
        dl.AddRectFilled(a, b, fade(theme::Rgba(0x1E140C, stick.held() ? 90 : 45)), round);
        dl.AddRect(a, b, fade(theme::Rgba(0xF7EBCD, 110)), round, 0, line);
    } else {
        const bool down = stick.held() || look.pressed;
        const ImU32 face = down ? theme::kLeafDark : look.hovered ? theme::kLeafLight : theme::kLeaf;
        dl.AddCircleFilled({c.x, c.y + line * 1.5f}, r, fade(theme::kShadow), 40);
        // While down, the face sinks by one line width and the shadow stays where it is, which
        // reads as a button pushed in.
        dl.AddCircleFilled({c.x, c.y + (down ? line : 0.f)}, r - line * 0.5f, fade(face), 40);
        dl.AddCircle({c.x, c.y + (down ? line : 0.f)}, r - line, fade(theme::kWoodDark), 40, line);
    }
}

void PaintLabel(ImDrawList& dl, const UiFonts& fonts, const Label& label, ImVec2 a, ImVec2 b, float alpha,
                float unit, const UiSystem* ui) {
    if (label.text().empty()) return;
    // Insets narrow the box before anything is measured, so alignment, wrapping and the backdrop
    // all work from the same edges.
    a.x += label.insetLeft * unit;
    b.x -= label.insetRight * unit;
    TextStyle style;
    style.pixels = label.fontSize * unit;
    style.align = label.alignment;
    style.face = UiText::LabelFace(label.fontSize);
    style.alpha = alpha;
    // Declared out here because `style.gradient` may point at it until the last draw call; inside
    // the branch it would be gone by then.
    ColorGradient preset;
    // The label's own gradient wins over a named preset. A preset name that is not found leaves
    // the gradient unset.
    if (label.gradient()) {
        style.gradient = &*label.gradient();
    } else if (!label.gradientPreset().empty() && ui) {
        if (auto g = ui->gradients().Find(label.gradientPreset())) {
            preset = *g;
            style.gradient = &preset;
        }
    }
    const std::vector<TextRun> runs = label.Runs();
    // A line faded out character by character leaves its backdrop with it.
    float shown = 0.f;
    // Finds the strongest alpha among runs with something to see; runs of blanks do not count, as
    // they would hold the backdrop up on their own.
    for (const TextRun& run : runs) {
        if (run.text.find_first_not_of(" \n\t") != std::string::npos) shown = std::max(shown, run.color.a);
    }
    if (!label.backdrop.empty() && shown > 0.f) {
        // Measured with the same runs, box and style as the final draw, so the backdrop hugs the
        // words and not the label's rectangle.
        const ImRect r = UiText::Bounds(fonts, runs, a, b, style);
        const ImVec2 pad{label.backdropPadding.x * unit, label.backdropPadding.y * unit};
        // The backdrop fades by the strongest run's alpha relative to the label's: 0.4 against 0.8
        // gives half. The small floor avoids dividing by zero for a label with no alpha of its
        // own.
        SpriteArt::Draw(
            dl, label.backdrop.name, {r.Min.x - pad.x, r.Min.y - pad.y}, {r.Max.x + pad.x, r.Max.y + pad.y},
            ToU32(label.backdropColor, alpha * std::min(1.f, shown / std::max(label.color().a, 1e-3f))),
            unit);
    }
    UiText::Draw(dl, fonts, runs, a, b, style);
}

void PaintSlider(ImDrawList& dl, const Slider& slider, ImVec2 a, ImVec2 b, float alpha, float unit,
                 const WidgetLook& look) {
    const bool horizontal =
        slider.direction == SliderDirection::LeftToRight || slider.direction == SliderDirection::RightToLeft;
    const float t = slider.normalizedValue();
    // The track takes 30% of the control's short dimension; the knob's radius is derived from it
    // further down.
    const float thick = (horizontal ? b.y - a.y : b.x - a.x) * 0.3f;
    const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    ImVec2 ta = horizontal ? ImVec2{a.x, c.y - thick * 0.5f} : ImVec2{c.x - thick * 0.5f, a.y};
    ImVec2 tb = horizontal ? ImVec2{b.x, c.y + thick * 0.5f} : ImVec2{c.x + thick * 0.5f, b.y};
    const auto mul = [alpha](ImU32 col) {
        return (col & 0x00FFFFFF) |
               (static_cast<ImU32>(((col >> IM_COL32_A_SHIFT) & 0xFF) * alpha) << IM_COL32_A_SHIFT);
    };
    if (!slider.interactable) {
        // Read-only: a meter filling its whole rectangle, with no knob to suggest dragging.
        const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
        // The inset leaves a dark rim round the fill, at least 2 pixels wide on small scales.
        const float inset = std::max(2.f, 3.f * unit);
        dl.AddRectFilled(a, b, mul(theme::kWoodDark), r);
        ImVec2 fa{a.x + inset, a.y + inset}, fb{b.x - inset, b.y - inset};
        const float w = fb.x - fa.x, h = fb.y - fa.y;
        // One edge of the fill moves with the value and the other stays at the starting end. A
        // fill area 194 wide at t = 0.25 gives a bar 48.5 wide. With y downward, BottomToTop moves
        // the top edge.
        switch (slider.direction) {
            case SliderDirection::LeftToRight:
                fb.x = fa.x + w * t;
                break;
            case SliderDirection::RightToLeft:
                fa.x = fb.x - w * t;
                break;
            case SliderDirection::BottomToTop:
                fa.y = fb.y - h * t;
                break;
            case SliderDirection::TopToBottom:
                fb.y = fa.y + h * t;
                break;
        }
        // A rectangle narrower than its two insets would give a fill turned inside out, so it is
        // left out.
        if (t > 0.f && fb.x > fa.x && fb.y > fa.y) {
            dl.AddRectFilled(fa, fb, mul(theme::kBerry), std::max(0.f, r - inset));
            const ImVec2 shine{fb.x, fa.y + (fb.y - fa.y) * 0.4f};
            dl.AddRectFilled({fa.x + inset, fa.y + inset * 0.5f}, {shine.x - inset, shine.y},
                             mul(IM_COL32(255, 255, 255, 60)), std::max(0.f, r - inset));
        }
        return;
    }
    dl.AddRectFilled(ta, tb, mul(theme::kWoodDark), thick * 0.5f);
    ImVec2 knob;
    // The knob's centre runs the full length of the control, so at either end half of it hangs
    // over the edge. The leaf-coloured part ends under the knob's centre, where the knob hides the
    // join.
    switch (slider.direction) {
        case SliderDirection::LeftToRight:
            knob = {a.x + (b.x - a.x) * t, c.y};
            dl.AddRectFilled(ta, {knob.x, tb.y}, mul(theme::kLeaf), thick * 0.5f);
            break;
        case SliderDirection::RightToLeft:
            knob = {b.x - (b.x - a.x) * t, c.y};
            dl.AddRectFilled({knob.x, ta.y}, tb, mul(theme::kLeaf), thick * 0.5f);
            break;
        case SliderDirection::BottomToTop:
            knob = {c.x, b.y - (b.y - a.y) * t};
            dl.AddRectFilled({ta.x, knob.y}, tb, mul(theme::kLeaf), thick * 0.5f);
            break;
        case SliderDirection::TopToBottom:
            knob = {c.x, a.y + (b.y - a.y) * t};
            dl.AddRectFilled(ta, {tb.x, knob.y}, mul(theme::kLeaf), thick * 0.5f);
            break;
    }
    // A control 40 high has a track 12 thick and a knob radius of 12.6, growing to 13.8 on hover
    // and 15 when pressed.
    const float r = thick * (look.pressed ? 1.25f : look.hovered ? 1.15f : 1.05f);
    dl.AddCircleFilled({knob.x, knob.y + 3.f * unit}, r, mul(theme::kShadow));
    dl.AddCircleFilled(knob, r, mul(look.disabled ? IM_COL32(170, 170, 170, 255) : theme::kCream));
    dl.AddCircle(knob, r, mul(theme::kWood), 0, std::max(1.f, 3.f * unit));
}

void PaintField(ImDrawList& dl, const UiFonts& fonts, const TextField& field, GameObject& o, ImVec2 a,
                ImVec2 b, float alpha, float unit, double time) {
    // Size and colour used when no direct child carries a label; otherwise the first such label
    // supplies both.
    float size = 32.f;
    Color color{0.23f, 0.14f, 0.07f, 1.f};
    for (GameObject* child : o.children()) {
        if (const Label* l = child->GetComponent<Label>()) {
            size = l->fontSize;
            color = l->color();
            break;
        }
    }
    // Emptiness is judged by `text()`, but what gets drawn is `displayText()`, which may hold
    // words even then; those are shown fainter.
    const bool placeholder = field.text().empty();
    if (placeholder) color.a *= 0.45f;
    TextStyle style;
    style.pixels = size * unit;
    style.align = TextAlign::Left;
    style.wrap = false;
    style.shadow = false;
    style.alpha = alpha;
    const float pad = 16.f * unit;
    std::vector<TextRun> runs{{field.displayText(), color}};
    if (!field.displayText().empty())
        UiText::Draw(dl, fonts, runs, {a.x + pad, a.y}, {b.x - pad, b.y}, style);
    if (field.focused() && UiPainter::CaretShown(time)) {
        // In an empty field the caret stands at the start, in front of the placeholder, and not
        // after its last letter.
        const float w = placeholder ? 0.f : UiText::Measure(fonts, runs, style).x;
        const float x = a.x + pad + w + 2.f * unit;
        // This is the reach to each side of the middle: a field 50 high gets a caret 28 long.
        const float h = (b.y - a.y) * 0.28f;
        dl.AddLine({x, (a.y + b.y) * 0.5f - h}, {x, (a.y + b.y) * 0.5f + h},
                   ToU32({0.23f, 0.14f, 0.07f, 1.f}, alpha), std::max(1.f, 3.f * unit));
    }
    if (field.focused())
        dl.AddRect(a, b, ToU32({0.96f, 0.73f, 0.23f, 1.f}, alpha), 12.f * unit, 0, std::max(1.f, 4.f * unit));
}

}  // namespace

// Collects the nodes afresh on each call; a caller already holding them can use the other overload
// and spare that walk.
PaintStats UiPainter::Paint(Scene& scene, ImDrawList& dl, const UiFonts& fonts, float screenHeight,
                            double time) {
    return Paint(scene, UiTree::Collect(scene), dl, fonts, screenHeight, time);
}

// The blink depends on the time alone, with no state kept: 12.3 shows the caret, 12.7 hides it.
bool UiPainter::CaretShown(double time) {
    return std::fmod(time, 1.0) < 0.6;
}

ControlLook UiPainter::LookOf(const UiNode& node, const UiSystem* ui) {
    ControlLook out;
    out.control = ControlOn(*node.object);
    if (!out.control) return out;
    WidgetLook& look = out.look;
    look.disabled = !out.control->IsInteractable() || !node.interactable;
    // The hovered object may be a child, such as the label on a button, so its ancestors are
    // searched for the node's object.
    look.hovered = !look.disabled && ui && IsUnder(ui->hoveredObject(), node.object);
    // Pressed requires hovered, so a control stops looking pressed when the pointer slides off it.
    // Hovered also implies `ui` is not null, which makes the dereference valid. Read before the
    // focus sets `hovered`, so focus alone never makes a control look pressed.
    look.pressed = look.hovered && ui->pressedWidget() == out.control;
    // The gamepad's focus lights the control as a hover would.
    if (ui && out.control == ui->navigationFocus() && !look.disabled) {
        look.hovered = true;
        out.focusFrame = true;
    }
    return out;
}

PaintStats UiPainter::Paint(Scene& scene, const std::vector<UiNode>& nodes, ImDrawList& dl,
                            const UiFonts& fonts, float screenHeight, double time) {
    PaintStats stats;
    const UiSystem* ui = scene.GetSystem<UiSystem>();

    for (const UiNode& node : nodes) {
        ++stats.nodes;
        // Fully faded nodes are counted in the statistics but draw nothing.
        if (node.alpha <= 0.f) continue;
        GameObject& o = *node.object;
        const Rect& r = node.screenRect;
        // The flip swaps the edges as well: at a screen height of 1080, a rectangle from y 100 to
        // 140 has its top at 940 and its bottom at 980.
        const ImVec2 a{r.min.x, screenHeight - r.max().y};
        const ImVec2 b{r.max().x, screenHeight - r.min.y};
        const float unit = node.scale;

        const ControlLook shown = LookOf(node, ui);
        Selectable* control = shown.control;
        const WidgetLook& look = shown.look;
        // Framed so the gamepad's focus is seen from the sofa.
        if (shown.focusFrame) {
            const float pad = 6.f * unit;
            dl.AddRect({a.x - pad, a.y - pad}, {b.x + pad, b.y + pad},
                       IM_COL32(255, 214, 64, static_cast<int>(255 * node.alpha)), 14.f * unit, 0,
                       std::max(3.f, 5.f * unit));
        }

        // Becomes true once any enabled image is a button face or a sprite named under "UI/". It
        // suppresses the plain highlight below and lets the labels move with the press.
        bool drewFace = false;
        for (const Image* image : o.GetComponents<Image>()) {
            if (!image->enabled()) continue;
            ++stats.images;
            PaintImage(dl, *image, a, b, node.alpha, unit, look, screenHeight);
            drewFace = drewFace || SpriteArt::IsButtonFace(image->sprite.name) ||
                       image->sprite.name.starts_with("UI/");
        }
        // Controls without a face of their own still answer the pointer visibly.
        if (control && !drewFace && dynamic_cast<Button*>(control)) {
            // Pressed is tested first because a pressed control is hovered too.
            if (look.pressed)
                dl.AddRectFilled(a, b, IM_COL32(40, 20, 0, static_cast<int>(60 * node.alpha)), 12.f * unit);
            else if (look.hovered)
                dl.AddRectFilled(a, b, IM_COL32(255, 250, 230, static_cast<int>(50 * node.alpha)),
                                 12.f * unit);
        }
        // Casting a null control gives null, so nodes without one fall through these three tests.
        if (auto* slider = dynamic_cast<Slider*>(control))
            PaintSlider(dl, *slider, a, b, node.alpha, unit, look);
        if (auto* stick = dynamic_cast<ScreenStick*>(control))
            PaintScreenControl(dl, *stick, a, b, node.alpha, unit, look);
        if (auto* field = dynamic_cast<TextField*>(control))
            PaintField(dl, fonts, *field, o, a, b, node.alpha, unit, time);

        for (const Label* label : o.GetComponents<Label>()) {
            if (!label->enabled()) continue;
            ++stats.labels;
            // A pressed button's words go down with its face.
            const float dy = look.pressed && drewFace ? 4.f * unit : 0.f;
            // Both corners shift by the same amount, so the words move down without their box
            // changing size.
            PaintLabel(dl, fonts, *label, {a.x, a.y + dy}, {b.x, b.y + dy}, node.alpha, unit, ui);
        }
    }
    return stats;
}

}  // namespace eng

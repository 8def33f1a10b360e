/*
 * Hashes what the nodes would show into 64 bits, so that two frames can be compared without
 * building their lists. The nodes are walked in the order given, and for each visible one its
 * place, its control's look and its live components run through a single running hash. Nothing is
 * stored between calls; objects go in by address together with the values that can change on them.
 */
#include "engine/uidraw/UiFrameKey.h"

#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/SpriteArt.h"
#include "engine/uidraw/UiPainter.h"

namespace eng {

namespace {

// FNV-1a over words: each value goes in with its place, so swapped fields fold differently.
class Fold {
public:
    void Word(uint64_t w) {
        // The multiplication carries differences upward only, so the shift brings the high bits
        // back down to where later words are mixed in.
        h_ = (h_ ^ w) * 0x100000001b3ull;
        h_ ^= h_ >> 29;
    }
    void Flag(bool b) { Word(b ? 1 : 2); }
    void Pointer(const void* p) { Word(reinterpret_cast<uintptr_t>(p)); }
    void Number(float f) {
        uint32_t u;
        // The bit pattern is folded, not the value: 0 and -0 give different keys, which costs at
        // most a needless rebuild.
        std::memcpy(&u, &f, sizeof u);
        Word(u);
    }
    void Vector(Vec2 v) { Number(v.x), Number(v.y); }
    void Box(const Rect& r) { Vector(r.min), Vector(r.size); }
    void Tint(const Color& c) { Number(c.r), Number(c.g), Number(c.b), Number(c.a); }
    void Text(std::string_view s) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // differs from "a" then "bc". Ten bytes make three words: the length, eight bytes, then
        // two bytes padded with zeros.
        Word(s.size());
        for (size_t i = 0; i < s.size(); i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
            Word(w);
        }
    }
    void Gradient(const ColorGradient& g) {
        Tint(g.topLeft), Tint(g.topRight), Tint(g.bottomLeft), Tint(g.bottomRight);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

void FoldImage(Fold& f, const Image& image) {
    // A leading 1 marks an image and a 2 a label, which keeps the fields of one kind from passing
    // for those of the other.
    f.Word(1);
    f.Pointer(&image);
    f.Text(image.sprite.name);
    f.Tint(image.color());
    f.Word(static_cast<uint64_t>(image.fillMethod));
    f.Word(static_cast<uint64_t>(image.fillOrigin));
    f.Number(image.fillAmount());
    if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical)
        f.Box(image.FilledScreenRect());
}

void FoldLabel(Fold& f, const Label& label, const UiSystem* ui) {
    f.Word(2);
    f.Pointer(&label);
    f.Text(label.text());
    f.Number(label.fontSize);
    f.Word(static_cast<uint64_t>(label.alignment));
    f.Flag(label.richText);
    f.Tint(label.color());
    f.Text(label.backdrop.name);
    f.Tint(label.backdropColor);
    f.Vector(label.backdropPadding);
    f.Number(label.insetLeft);
    f.Number(label.insetRight);
    if (label.gradient()) f.Gradient(*label.gradient());
    f.Text(label.gradientPreset());
    // The preset's colours are folded beside its name, so editing a gradient under the same name
    // changes the key too.
    if (!label.gradientPreset().empty() && ui) {
        if (auto g = ui->gradients().Find(label.gradientPreset())) f.Gradient(*g);
    }
}

void FoldControl(Fold& f, Selectable& control, GameObject& o, double time) {
    f.Pointer(&control);
    if (auto* slider = dynamic_cast<Slider*>(&control)) {
        f.Word(static_cast<uint64_t>(slider->direction));
        f.Number(slider->normalizedValue());
        f.Flag(slider->interactable);
    }
    if (auto* stick = dynamic_cast<ScreenStick*>(&control)) {
        f.Text(stick->control);
        f.Vector(stick->value());
        f.Flag(stick->held());
    }
    if (auto* field = dynamic_cast<TextField*>(&control)) {
        f.Text(field->displayText());
        f.Flag(field->text().empty());
        f.Flag(field->focused());
        // The clock enters the key here alone, reduced to caret shown or hidden, so passing time
        // changes nothing unless a focused field blinks.
        if (field->focused()) f.Flag(UiPainter::CaretShown(time));
        // The field's words take the size and colour of its first label, shown or not.
        for (GameObject* child : o.children()) {
            if (const Label* l = child->GetComponent<Label>()) {
                f.Number(l->fontSize);
                f.Tint(l->color());
                break;
            }
        }
    }
    f.Flag(dynamic_cast<Button*>(&control) != nullptr);
}

}  // namespace

uint64_t UiFrameKey::Of(Scene& scene, const std::vector<UiNode>& nodes, double time) {
    Fold f;
    const UiSystem* ui = scene.GetSystem<UiSystem>();
    f.Word(SpriteArt::sourceRevision());
    f.Word(nodes.size());
    for (const UiNode& node : nodes) {
        f.Number(node.alpha);
        // A node faded out adds just its alpha: whatever else changes on it leaves the key alone
        // until it shows again.
        if (node.alpha <= 0.f) continue;
        GameObject& o = *node.object;
        f.Pointer(&o);
        f.Word(static_cast<uint64_t>(node.depth));
        f.Box(node.screenRect);
        f.Number(node.scale);
        // The look comes from the painter's own function, so key and picture judge hover, press
        // and focus alike.
        const ControlLook shown = UiPainter::LookOf(node, ui);
        f.Flag(shown.look.hovered), f.Flag(shown.look.pressed), f.Flag(shown.look.disabled);
        f.Flag(shown.focusFrame);
        if (shown.control) FoldControl(f, *shown.control, o, time);
        // One pass over the components, in their order: each kind is folded with its own fields.
        for (const auto& c : o.components()) {
            // A component switched off drops its words from the hash, which is how disabling it
            // changes the key.
            if (!c->alive() || !c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
                FoldImage(f, *image);
            else if (const auto* label = dynamic_cast<const Label*>(c.get()))
                FoldLabel(f, *label, ui);
        }
    }
    return f.value();
}

}  // namespace eng

/*
 * Turns each registered label into a rectangle in screen pixels and then places the rectangles
 * greedily: the sorted list is walked once, and a label is covered when its box meets one kept
 * earlier in the same walk. ScreenBox picks the way to measure by the component it finds, and
 * AfterLateTick hands the result to LabelPriority::Step, which moves the fade. The yielding and
 * shown state on each label carries over from frame to frame, so this frame's margin and fade
 * start from the last frame's outcome. Text sizes are estimates from letter counts, not measured
 * glyphs.
 */
#include "engine/render/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LabelPriority.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaderGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// An average letter's advance for one line of text: DejaVu's letters run about half a line wide.
constexpr float kAdvancePerLine = 0.52f;
// A label that gave way comes back only when this many pixels clear, so it does not flicker at
// the edge.
constexpr float kClearMargin = 6.f;
// At or below this alpha an interface label counts as hidden and takes no room on the screen.
constexpr float kShownAlpha = 0.02f;

// The widest line in letters and the number of lines.
Vec2 TextExtent(std::string_view text) {
    size_t widest = 0, lines = 1, start = 0;
    // Runs one step past the end so that the last line, which has no newline after it, is measured
    // too: "Hi\nthere" gives 5 letters and 2 lines, empty text 0 letters and 1 line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        widest = std::max(widest, utf8::Length(text.substr(start, i - start)));
        if (i < text.size()) ++lines;
        start = i + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines)};
}

// How shown an interface element is by every fade but the rule's own.
float OthersAlpha(const GameObject& object, const LabelPriority& label) {
    float a = object.parent() ? FaderGroup::AlphaOf(*object.parent()) : 1.f;
    // Counting the rule's own fade would make a label that gave way look hidden; it would leave
    // the layout, be reset to full alpha, and flicker back the next frame.
    const FaderGroup* own = label.fader();
    for (const FaderGroup* g : object.GetComponents<FaderGroup>())
        if (g != own && g->enabled()) a *= g->alpha();
    return a;
}

bool WorldBox(const WorldLabel& world, const Camera& camera, Rect& box, float& depth) {
    const std::string text = world.shownText();
    if (text.empty() || world.color.a <= 0.f) return false;
    const Vec3 at = camera.WorldToScreenPoint(world.transform().position());
    if (at.z <= camera.nearClip) return false;
    // Pixels covered by one unit at depth 1, to be divided by the real depth: a 1080 pixel high
    // screen with a 90 degree field gives 540, so 54 at depth 10.
    const float pixelsPerUnit =
        camera.screenSize.y * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float line = world.LineHeightAt(at.z, pixelsPerUnit, camera.screenSize.y) * pixelsPerUnit / at.z;
    const Vec2 extent = TextExtent(text);
    const Vec2 size{extent.x * kAdvancePerLine * line, extent.y * line};
    box = {Vec2{at.x, at.y} - size * 0.5f, size};
    depth = at.z;
    return true;
}

bool InterfaceBox(const LabelPriority& label, const RectTransform& rect, Rect& box) {
    const GameObject& object = label.gameObject();
    if (OthersAlpha(object, label) <= kShownAlpha) return false;
    const Rect area = rect.screenRect();
    const Label* text = object.GetComponent<Label>();
    if (!text) {
        box = area;
        return area.size.x > 0.f && area.size.y > 0.f;
    }
    const std::string words = text->plainText();
    if (words.empty()) return false;
    // The words take less than their rectangle (a line across the screen): the box is theirs, placed
    // as the label's alignment places them, with the banner's padding behind them.
    const Canvas* canvas = rect.canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    const float px = text->fontSize * scale;
    const Vec2 extent = TextExtent(words);
    const float width = std::min(area.size.x, extent.x * px * 0.55f);
    // At least one line high even in a flatter rectangle, and no higher than the text needs. Two
    // lines at 20 px need 47.2: a rectangle 30 high limits them to 30, one 10 high to 23.6.
    const float height =
        std::min(area.size.y > 0.f ? std::max(area.size.y, px * 1.18f) : px * 1.18f, extent.y * px * 1.18f);
    // Alignments count left to right in threes from the top row: 5 gives column 2 and row 1, the
    // right edge at middle height. Each step moves the box by half of the spare room.
    const int column = static_cast<int>(text->alignment) % 3;
    const int row = static_cast<int>(text->alignment) / 3;
    Vec2 min{area.min.x + (area.size.x - width) * 0.5f * static_cast<float>(column),
             area.max().y - height - (area.size.y - height) * 0.5f * static_cast<float>(row)};
    Vec2 size{width, height};
    if (!text->backdrop.empty()) {
        const Vec2 pad = text->backdropPadding * scale;
        min -= pad;
        size += pad * 2.f;
    }
    box = {min, size};
    return true;
}

}  // namespace

LabelLayout& LabelLayout::Of(Scene& scene) {
    if (auto* layout = scene.GetSystem<LabelLayout>()) return *layout;
    return *scene.AddSystem(std::make_unique<LabelLayout>());
}

void LabelLayout::Add(LabelPriority& label) {
    if (std::find(labels_.begin(), labels_.end(), &label) == labels_.end()) labels_.push_back(&label);
}

void LabelLayout::Remove(LabelPriority& label) {
    // The list holds plain pointers, so a label has to leave it before it is destroyed;
    // LabelPriority::OnDisable does this.
    std::erase(labels_, &label);
}

bool LabelLayout::ScreenBox(const LabelPriority& label, const Camera& camera, Rect& box, float& depth) {
    const GameObject& object = label.gameObject();
    if (!object.activeInHierarchy()) return false;
    if (const auto* world = object.GetComponent<WorldLabel>()) return WorldBox(*world, camera, box, depth);
    depth = 0.f;  // the interface is in front of the world
    if (const auto* rect = object.GetComponent<RectTransform>()) return InterfaceBox(label, *rect, box);
    return false;
}

void LabelLayout::AfterLateTick(Scene&) {
    const Camera* camera = Camera::main;
    // Without a main camera the frame is not counted and every fade stays where it was.
    if (!camera) return;
    struct Entry {
        LabelPriority* label;
        Rect box;
        float depth;
    };
    ++frame_;
    std::vector<Entry> shown;
    for (LabelPriority* label : labels_) {
        Entry e{label, {}, 0.f};
        if (ScreenBox(*label, *camera, e.box, e.depth)) {
            // shown_ still tells of the last frame here, so the stamp is set only when a label
            // goes from hidden to shown and stays fixed while it is up.
            if (!label->shown_) label->shownSince_ = frame_;
            shown.push_back(e);
        } else {
            // Passing false for wasShown resets the fade to full at once, so no half-finished fade
            // waits for the label's return.
            label->Step(false, false, 0.f);
            label->shown_ = false;
        }
    }
    // Stable, so labels equal in all three keys keep the order they were added in and do not swap
    // places between frames. Interface labels have depth 0 and so go before world texts of the
    // same priority.
    std::stable_sort(shown.begin(), shown.end(), [](const Entry& a, const Entry& b) {
        if (a.label->priority != b.label->priority) return a.label->priority > b.label->priority;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.label->shownSince_ > b.label->shownSince_;
    });
    const float seconds = Time::unscaledDeltaTime();
    std::vector<Rect> kept;
    for (const Entry& e : shown) {
        // yielding() is still the last frame's answer, because this label's Step comes further
        // down.
        const float margin = e.label->yielding() ? kClearMargin : 0.f;
        const bool covered =
            std::any_of(kept.begin(), kept.end(), [&](const Rect& k) { return e.box.Overlaps(k, margin); });
        // shown_ is passed on before it is set, so a label in its first frame jumps to its target
        // alpha instead of fading.
        e.label->Step(covered, e.label->shown_, seconds);
        e.label->shown_ = true;
        // A covered label holds no room: if A covers B, and only B meets C, then C stays.
        if (!covered) kept.push_back(e.box);
    }
}

}  // namespace eng

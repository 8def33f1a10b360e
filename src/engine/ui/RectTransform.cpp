/*
 * Turns anchors, pivot and size into rectangles and converts screen points back into local ones.
 * RectIn depends only on the parent rectangle passed in, while the other queries ask UiLayout for
 * the object's resolved layout and, for pixels, apply the root canvas's scale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace eng {

void RectTransform::Stretch() {
    anchorMin = Vec2{0.f};
    anchorMax = Vec2{1.f};
    anchoredPosition = Vec2{0.f};
    sizeDelta = Vec2{0.f};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    // Anchor {1, 1} with position 0 puts the upper-right corner on the parent's.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 boxMin = parent.min + parent.size * anchorMin;
    const Vec2 boxMax = parent.min + parent.size * anchorMax;
    const Vec2 size = (boxMax - boxMin) + sizeDelta;
    // In a parent 400 wide starting at 0, the default anchors, pivot and width of 100 put the
    // pivot at 200 and the rectangle at 150 to 250.
    const Vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    return {pivotAt - size * pivot, size};
}

Vec2 RectTransform::size() const {
    return UiLayout::Of(gameObject()).local.size;
}

Rect RectTransform::canvasRect() const {
    return UiLayout::Of(gameObject()).canvasRect();
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.f;
    return {r.min * s, r.size * s};
}

Vec2 RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint) const {
    const Canvas* c = canvas();
    const Vec2 canvasPoint = c ? c->ScreenPointToCanvasPoint(screenPoint) : screenPoint;
    const UiLayout layout = UiLayout::Of(gameObject());
    const Vec2 local = layout.ToLocal(canvasPoint);
    return local - (layout.local.min + layout.local.size * pivot);
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootOf(gameObject());
}

}  // namespace eng

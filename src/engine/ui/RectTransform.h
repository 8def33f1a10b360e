#pragma once
// Interface layout of an object inside its parent's rectangle (the canvas at the top):
//  - anchorMin / anchorMax: corners of the anchor box as fractions of the parent (equal = a point);
//  - sizeDelta: the size added to the anchor box's size (the size itself for point anchors);
//  - pivot: the point of this rectangle, as a fraction of its size, that anchoredPosition places;
//  - anchoredPosition: the pivot's offset from the pivot-weighted point of the anchor box.
// The object's transform scale (x, y) scales it and its children about the pivot.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 anchoredPosition{0.f};
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 pivot{0.5f};

    // Anchors at the parent's corners, no offset: fills the parent.
    void Stretch();
    // Point anchors and pivot at `anchor`, with a fixed size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // This rectangle inside a parent rectangle (the parent's own space, before scaling).
    Rect RectIn(const Rect& parent) const;
    // The size this rectangle has in its parent.
    Vec2 size() const;
    Rect canvasRect() const;
    // Screen pixels from the bottom-left.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const { return screenRect().Contains(screenPoint); }
    // A screen point relative to this rectangle's pivot, in its own (unscaled) units.
    Vec2 ScreenPointToLocalPoint(Vec2 screenPoint) const;

    Canvas* canvas() const;
};

}  // namespace eng

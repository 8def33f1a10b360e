#pragma once
// Layout of one interface node: its rectangle in its parent's space and the mapping from that space
// to canvas units (the scales of the node and its parents applied about their pivots). Children
// are laid out inside `local`; objects without a RectTransform fill their parent.
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class GameObject;

struct UiLayout {
    Rect local;
    Vec2 offset{0.f};
    Vec2 scale{1.f};

    // The root of a canvas of `size` canvas units.
    static UiLayout Root(Vec2 size) { return {Rect{{0.f, 0.f}, size}, {0.f, 0.f}, {1.f, 1.f}}; }
    // The layout of `child` inside this node.
    UiLayout Child(const GameObject& child) const;
    // This node's rectangle in canvas units.
    Rect canvasRect() const;
    // A canvas point in this node's own space (the space of `local`).
    Vec2 ToLocal(Vec2 canvasPoint) const;
    // The layout of `object`, walking down from its root canvas; nullopt-like root of size 0 when none.
    static UiLayout Of(const GameObject& object);
};

}  // namespace eng

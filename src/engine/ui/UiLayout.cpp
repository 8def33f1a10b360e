/*
 * Computes where interface objects lie on their canvas. Of gathers the parents up to the root
 * canvas and then applies Child from the top down, each step adding one rectangle and one scale
 * about its pivot.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UiLayout UiLayout::Child(const GameObject& child) const {
    const auto* rt = child.GetComponent<RectTransform>();
    if (!rt) return *this;
    UiLayout out;
    out.local = rt->RectIn(local);
    const Vec2 pivotAt = out.local.min + out.local.size * rt->pivot;
    const Vec3 s3 = child.transform().localScale();
    // A pivot at 50 with scale 2 under an unscaled parent gives offset -50: point 50 stays at 50
    // and 60 moves to 70.
    const Vec2 s{s3.x, s3.y};
    // This node's space maps into the parent's by scaling about the pivot.
    out.offset = offset + scale * (pivotAt - s * pivotAt);
    out.scale = scale * s;
    return out;
}

Rect UiLayout::canvasRect() const {
    // A negative scale swaps the corners, so the minimum and the size are taken afresh.
    Vec2 a = offset + scale * local.min;
    Vec2 b = offset + scale * local.max();
    return {glm::min(a, b), glm::abs(b - a)};
}

Vec2 UiLayout::ToLocal(Vec2 canvasPoint) const {
    // A zero scale has no inverse; dividing by 1 keeps the result finite.
    const Vec2 safe{scale.x == 0.f ? 1.f : scale.x, scale.y == 0.f ? 1.f : scale.y};
    return (canvasPoint - offset) / safe;
}

UiLayout UiLayout::Of(const GameObject& object) {
    const Canvas* canvas = Canvas::RootOf(object);
    if (!canvas) return Root(Vec2{0.f});
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o && o != &canvas->gameObject(); o = o->parent()) chain.push_back(o);
    UiLayout layout = Root(canvas->size());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = layout.Child(**it);
    return layout;
}

}  // namespace eng

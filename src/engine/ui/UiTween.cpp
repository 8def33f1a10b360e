/*
 * Builds tweens that animate one property of a widget. Each public function hands Make a getter
 * and a setter for its property, and Make registers the tween with the scene's TweenSystem under
 * the widget's address. Kill later uses such an address to stop tweens.
 */
#include "engine/ui/UiTween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Reads and writes through a handle, so a tween never touches a destroyed widget.
template <class T, class W, class Get, class Set>
Tween Make(W& widget, T to, float seconds, Get get, Set set) {
    // The lambdas copy this handle because they outlive the call; after the widget is gone the
    // getter yields a default value and the setter does nothing.
    Ref<W> ref(&widget);
    return TweenSystem::Of(widget.scene())
        .template To<T>([ref, get] { return ref ? get(*ref) : T{}; },
                        [ref, set](const T& v) {
                            if (ref) set(*ref, v);
                        },
                        to, seconds)
        .SetTarget(&widget)
        .SetUnscaled();
}

}  // namespace

Tween UiTween::MoveAnchored(RectTransform& rect, Vec2 to, float seconds) {
    return Make<Vec2>(
        rect, to, seconds, [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vec2 v) { r.anchoredPosition = v; });
}

Tween UiTween::Size(RectTransform& rect, Vec2 to, float seconds) {
    return Make<Vec2>(
        rect, to, seconds, [](RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, Vec2 v) { r.sizeDelta = v; });
}

Tween UiTween::Scale(RectTransform& rect, Vec2 to, float seconds) {
    return Make<Vec2>(
        rect, to, seconds,
        [](RectTransform& r) {
            const Vec3 s = r.transform().localScale();
            return Vec2{s.x, s.y};
        },
        [](RectTransform& r, Vec2 v) {
            // The target has two components, so z is read again at each write and kept as it is.
            r.transform().SetLocalScale(Vec3{v.x, v.y, r.transform().localScale().z});
        });
}

Tween UiTween::ColorTo(Graphic& graphic, Color to, float seconds) {
    // Colours are animated as four floats and turned back into a Color at each write.
    return Make<Vec4>(
        graphic, to.ToVec4(), seconds, [](Graphic& g) { return g.color().ToVec4(); },
        [](Graphic& g, Vec4 v) { g.SetColor(Color::FromVec4(v)); });
}

Tween UiTween::Fade(Graphic& graphic, float alpha, float seconds) {
    return Make<float>(
        graphic, alpha, seconds, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

int UiTween::Kill(Object& widget, bool complete) {
    // The scene is reached through either a component or a game object; for another kind of Object
    // there is none, and the result is 0.
    auto* component = dynamic_cast<Component*>(&widget);
    auto* object = dynamic_cast<GameObject*>(&widget);
    Scene* scene = component ? &component->scene() : (object ? &object->scene() : nullptr);
    if (!scene) return 0;
    // Looks the system up without adding it: a scene that has no TweenSystem has nothing to kill.
    auto* tweens = scene->GetSystem<TweenSystem>();
    return tweens ? tweens->Kill(&widget, complete) : 0;
}

}  // namespace eng

/*
 * Builds tweens that move or scale a game object. Each public method gives Make a getter and a
 * setter for one transform property; Make guards both with a handle, creates the tween in the
 * system of the object's scene and sets the object as its target. The getter runs when the tween
 * starts, so movement during a delay is taken into account.
 */
#include "engine/anim/TransformTweens.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
// Reads and writes through a handle so a tween outliving its object never touches freed memory.
template <class Get, class Set>
Tween Make(GameObject& object, Vec3 to, float seconds, Get get, Set set) {
    Ref<GameObject> ref(&object);
    // Of adds the system if the scene has none, so no setup is needed first.
    return TweenSystem::Of(object.scene())
        .To<Vec3>([ref, get] { return ref ? get(*ref) : Vec3{0.f}; },
                  [ref, set](const Vec3& v) {
                      if (ref) set(*ref, v);
                  },
                  to, seconds)
        .SetTarget(&object);
}
}  // namespace

// Getter and setter must use the same space, or the object would jump on the first step.
Tween TransformTweens::Position(GameObject& object, Vec3 to, float seconds) {
    return Make(
        object, to, seconds, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, Vec3 v) { o.transform().SetPosition(v); });
}

Tween TransformTweens::LocalPosition(GameObject& object, Vec3 to, float seconds) {
    return Make(
        object, to, seconds, [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalPosition(v); });
}

Tween TransformTweens::Scale(GameObject& object, Vec3 to, float seconds) {
    return Make(
        object, to, seconds, [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, Vec3 v) { o.transform().SetLocalScale(v); });
}

}  // namespace eng

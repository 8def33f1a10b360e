#pragma once
// Tweens of an object's transform; the object is the tween's target.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class TransformTweens {
public:
    static Tween Position(GameObject& object, Vec3 to, float seconds);
    static Tween LocalPosition(GameObject& object, Vec3 to, float seconds);
    static Tween Scale(GameObject& object, Vec3 to, float seconds);
};

}  // namespace eng

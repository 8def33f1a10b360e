#pragma once
// What the pointer is over: the top-most interface object under a screen point that takes
// raycasts (a Graphic with raycastTarget, or a control), inside fader groups that block raycasts.
// `widget` is the control that handles it (on the object or its nearest parent with one) when that
// control is interactable; an object on top blocks what lies below it either way.
#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Scene;
class Selectable;

struct UiHit {
    GameObject* object = nullptr;
    Selectable* widget = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

UiHit UiRaycast(Scene& scene, Vec2 screenPoint);

}  // namespace eng

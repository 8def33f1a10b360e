#pragma once
// Puts an interface element's pivot on a screen point, whatever its anchors are: the elements that
// follow the pointer or a world object both need it.
#include "engine/core/Math.h"

namespace eng {
class RectTransform;
}

namespace game {

// `screenPoint` in pixels from the bottom-left; `offset` in canvas units.
void PlaceOnScreenPoint(eng::RectTransform& rect, eng::Vec2 screenPoint, eng::Vec2 offset = eng::Vec2{0.f});

}  // namespace game

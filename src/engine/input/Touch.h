#pragma once
// One finger on the screen as the game sees it during a frame.
#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};       // pixels from the bottom-left corner
    Vec2 deltaPosition{0.f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng

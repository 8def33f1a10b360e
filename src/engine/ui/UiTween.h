#pragma once
// Tweens of interface elements. They run on real time (interface motion goes on while the game is
// paused; SetUnscaled(false) on the result changes that) and target the widget, so killing the
// widget's tweens or destroying it stops them.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace eng {

class Graphic;
class RectTransform;

class UiTween {
public:
    static Tween MoveAnchored(RectTransform& rect, Vec2 to, float seconds);
    static Tween Size(RectTransform& rect, Vec2 to, float seconds);
    // The transform scale of the rectangle's object (x and y; z stays).
    static Tween Scale(RectTransform& rect, Vec2 to, float seconds);
    static Tween ColorTo(Graphic& graphic, Color to, float seconds);
    static Tween Fade(Graphic& graphic, float alpha, float seconds);
    // Stops every tween of a widget; with `complete` each jumps to its end first.
    static int Kill(Object& widget, bool complete = false);
};

}  // namespace eng

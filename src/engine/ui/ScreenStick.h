#pragma once
// An on-screen control of the touch mode, pressed with a finger (or the mouse as finger 0). What it
// does is `control`:
//  - "Stick": the joystick; the press's offset from the centre, up to the rectangle's radius, is the
//    value of `axisX` / `axisY` (-1..1) until released (then 0);
//  - "Pad": the look pad; each drag's movement, in pixels times `sensitivity`, goes to `axisX` /
//    `axisY` for the frame;
//  - "Key": holds `key` down while pressed (jump, run, action), exactly as the keyboard would;
//  - "Zoom": each press adds `step` to `axisX` (ScrollWheel) for the frame.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ScreenStick : public Selectable {
public:
    std::string control = "Stick";
    std::string axisX = "Horizontal";
    std::string axisY = "Vertical";
    float sensitivity = 0.1f;
    std::string key = "Space";
    float step = 1.f;

    // The stick's value now (-1..1 each), for drawing its knob.
    Vec2 value() const { return value_; }
    bool held() const { return held_; }

    void OnPointerDown(Vec2 screenPoint) override;
    void OnPointerDrag(Vec2 screenPoint) override;
    void OnPointerUp(Vec2 screenPoint, bool inside) override;
    void OnDisable() override;

private:
    void Release();

    Vec2 value_{0.f};
    Vec2 last_{0.f};
    bool held_ = false;
};

}  // namespace eng

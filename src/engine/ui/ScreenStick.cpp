/*
 * Turns presses on an on-screen control into screen axis values or key events. A press sets held_,
 * drags act only while it is set, and both pointer up and disabling go through Release, so a
 * control disabled in mid-press still lets go of its key or centres its stick.
 */
#include "engine/ui/ScreenStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace eng {

namespace {

Rect ScreenRectOf(const GameObject& o) {
    const Rect r = UiLayout::Of(o).canvasRect();
    const Canvas* canvas = Canvas::RootOf(o);
    const float s = canvas ? canvas->scaleFactor() : 1.f;
    return {r.min * s, r.size * s};
}

std::optional<Key> HeldKey(const std::string& name) {
    const std::optional<Key> key = KeyFromName(name);
    if (!key) Log::Warning("an on-screen button names an unknown key '{}'", name);
    return key;
}

}  // namespace

void ScreenStick::OnPointerDown(Vec2 p) {
    held_ = true;
    last_ = p;
    if (control == "Key") {
        if (const auto k = HeldKey(key)) Input::Post(InputEvent::KeyDown(*k));
    } else if (control == "Zoom") {
        // Added to the current value, so it does not wipe out what is already on the axis.
        Input::SetScreenAxis(axisX, Input::GetScreenAxis(axisX) + step);
    } else {
        // A stick responds to the press itself; a pad gets no jump, because last_ already equals
        // p.
        OnPointerDrag(p);
    }
}

void ScreenStick::OnPointerDrag(Vec2 p) {
    if (!held_) return;
    if (control == "Stick") {
        const Rect r = ScreenRectOf(gameObject());
        // The minimum of 1 avoids dividing by zero on an empty rectangle.
        const float radius = std::max(1.f, std::min(r.size.x, r.size.y) * 0.5f);
        Vec2 v = (p - (r.min + r.size * 0.5f)) / radius;
        // Limits the length, not each axis: a corner offset of (1, 1) becomes about (0.71, 0.71).
        if (const float len = glm::length(v); len > 1.f) v /= len;
        value_ = v;
        Input::SetScreenAxis(axisX, v.x);
        Input::SetScreenAxis(axisY, v.y);
    } else if (control == "Pad") {
        const Vec2 d = (p - last_) * sensitivity;
        Input::SetScreenAxis(axisX, Input::GetScreenAxis(axisX) + d.x);
        Input::SetScreenAxis(axisY, Input::GetScreenAxis(axisY) + d.y);
    }
    last_ = p;
}

void ScreenStick::OnPointerUp(Vec2, bool) {
    Release();
}

void ScreenStick::OnDisable() {
    Release();
}

void ScreenStick::Release() {
    // Makes a second call harmless, such as a disable after pointer up, so KeyUp is posted once
    // per press.
    if (!held_) return;
    held_ = false;
    if (control == "Stick") {
        value_ = Vec2{0.f};
        Input::SetScreenAxis(axisX, 0.f);
        Input::SetScreenAxis(axisY, 0.f);
    } else if (control == "Key") {
        if (const auto k = HeldKey(key)) Input::Post(InputEvent::KeyUp(*k));
    }
}

}  // namespace eng

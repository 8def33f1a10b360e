#pragma once
// Input driven by console commands: key presses, taps and timed holds, pointer moves and clicks.
// Everything posts at once; Input spreads press and release over separate frames.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace eng {

class ScriptedInputSource : public InputSource {
public:
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Down this frame, up the next: held for exactly one frame.
    void Tap(Key key);
    // Held from the next frame for `seconds` of real time (at least one frame), then released.
    void Hold(Key key, double seconds);
    // `to` in pixels from the bottom-left.
    void MovePointer(Vec2 to);
    // Press and release of a pointer button (0 primary) where the pointer is.
    void Click(int button = 0);
    void Scroll(float notches);

    bool holding(Key key) const;

    void AfterFrame(double unscaledSeconds) override;

private:
    struct TimedHold {
        Key key;
        double secondsLeft;
    };
    std::vector<TimedHold> holds_;
};

}  // namespace eng

#pragma once
// Something that feeds Input: the SDL window's events, a script. InputSystem calls it around
// every frame.
namespace eng {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Just before the frame's events are applied.
    virtual void BeforeFrame() {}
    // After the frame, with the real (unscaled) seconds it lasted.
    virtual void AfterFrame(double unscaledSeconds) {}
};

}  // namespace eng

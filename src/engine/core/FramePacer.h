#pragma once
// How a frame loop paces itself: whether a pass of the loop steps the game and draws, and how long
// it may then wait for events. Kept apart from any platform so the window loop and a browser's
// frame callback make the same choice, and a hidden or paused game costs almost nothing.
//
// - Running, or busy (a script or typed commands are being run): a step and a picture per frame,
//   on a steady cadence of frame deadlines.
// - Hidden, minimised or unfocused: no picture; the game steps a few times a second (once a second
//   when it is paused too) with the real time that passed, so clocks, countdowns and saving go on.
// - Paused: a picture per frame for a while after input; otherwise a step a few times a second,
//   drawn only when the interface shows something new (and then per frame for a moment, so a
//   change that animates is smooth).
// Times are seconds on one steady clock.
namespace eng {

struct LoopState {
    bool visible = true;  // shown and not minimised
    bool focused = true;  // has the keyboard focus
    bool paused = false;  // the game's time stands still
    bool busy = false;    // commands are being run: they expect every frame
};

class FramePacer {
public:
    enum class Mode { Running, PausedLively, PausedQuiet, Background };

    struct Pass {
        bool step = false;
        bool draw = false;            // draw whatever happens
        bool drawIfChanged = false;   // draw when the interface shows something new
        double maxStepSeconds = 0.0;  // the step's time is clamped to this
    };

    // How long the paused game keeps drawing every frame after input, and after an interface change.
    static constexpr double kInputSettleSeconds = 1.0;
    static constexpr double kChangeSettleSeconds = 0.3;
    // The step interval of a hidden or unfocused game (slower when its time stands still as well:
    // only real-time clocks are left to follow), and the interface check of a quiet pause.
    static constexpr double kBackgroundTickSeconds = 0.5;
    static constexpr double kPausedBackgroundTickSeconds = 1.0;
    static constexpr double kPausedTickSeconds = 0.5;
    // A stall (a breakpoint, a dragged window) never becomes one giant step; the slow modes step
    // with the time they slept, within this.
    static constexpr double kMaxFrameStepSeconds = 0.1;
    static constexpr double kMaxSlowStepSeconds = 1.0;

    explicit FramePacer(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds > 0.0 ? seconds : frameSeconds_; }
    double frameSeconds() const { return frameSeconds_; }

    // The pass beginning at `now`; `input`: events arrived since the last pass. A pass that is not
    // due does nothing (the loop only handled events); a change of mode is due at once.
    Pass Begin(double now, const LoopState& state, bool input);
    // The pass found the interface changed (and drew it): the next frames look again soon.
    void InterfaceChanged(double now) {
        lastChange_ = now;
        if (due_ > now + frameSeconds_) due_ = now + frameSeconds_;
    }
    // Seconds the loop may wait for events before the next pass is due.
    double WaitSeconds(double now) const { return due_ > now ? due_ - now : 0.0; }
    Mode mode() const { return mode_; }

private:
    Mode ModeAt(double now, const LoopState& state) const;

    double frameSeconds_;
    Mode mode_ = Mode::Running;
    bool started_ = false;
    double due_ = 0.0;
    double lastInput_ = -1e300;
    double lastChange_ = -1e300;
};

}  // namespace eng

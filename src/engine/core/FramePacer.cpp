#include "engine/core/FramePacer.h"

namespace eng {

FramePacer::Mode FramePacer::ModeAt(double now, const LoopState& state) const {
    if (state.busy) return Mode::Running;
    if (!state.visible || !state.focused) return Mode::Background;
    if (!state.paused) return Mode::Running;
    if (now - lastInput_ < kInputSettleSeconds || now - lastChange_ < kChangeSettleSeconds)
        return Mode::PausedLively;
    return Mode::PausedQuiet;
}

FramePacer::Pass FramePacer::Begin(double now, const LoopState& state, bool input) {
    if (input) lastInput_ = now;
    const Mode mode = ModeAt(now, state);
    if (!started_ || mode != mode_) {
        started_ = true;
        mode_ = mode;
        due_ = now;
    }
    if (now < due_) return {};

    Pass pass;
    pass.step = true;
    double interval = frameSeconds_;
    switch (mode) {
        case Mode::Running:
            pass.draw = true;
            pass.maxStepSeconds = kMaxFrameStepSeconds;
            break;
        case Mode::PausedLively:
            // Input may move anything on screen; a change seen without input is only the interface.
            pass.draw = now - lastInput_ < kInputSettleSeconds;
            pass.drawIfChanged = !pass.draw;
            pass.maxStepSeconds = kMaxFrameStepSeconds;
            break;
        case Mode::PausedQuiet:
            pass.drawIfChanged = true;
            pass.maxStepSeconds = kMaxSlowStepSeconds;
            interval = kPausedTickSeconds;
            break;
        case Mode::Background:
            pass.maxStepSeconds = kMaxSlowStepSeconds;
            interval = state.paused ? kPausedBackgroundTickSeconds : kBackgroundTickSeconds;
            break;
    }
    // The next deadline follows the last one, so frames keep a steady cadence; a loop that fell
    // behind starts afresh instead of rushing to catch up.
    due_ = due_ + interval > now ? due_ + interval : now + interval;
    return pass;
}

}  // namespace eng

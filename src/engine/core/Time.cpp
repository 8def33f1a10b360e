/*
 * Moves both clocks on by one frame; negative time counts as zero, yet the frame still counts.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::Advance(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    state_.unscaledDelta = realSeconds;
    state_.unscaledTime += realSeconds;
    state_.delta = realSeconds * state_.scale;
    state_.time += state_.delta;
    ++state_.frame;
}

}  // namespace eng

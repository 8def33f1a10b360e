/*
 * Limits the master volume to 0..1 and reads NaN or infinity as full volume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AudioListener::ClampedVolume() {
    return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

}  // namespace eng

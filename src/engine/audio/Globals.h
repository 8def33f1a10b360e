#pragma once
// The listener's volume back to full.
#include "engine/audio/AudioListener.h"

namespace eng {

inline void ResetAudioGlobals() {
    AudioListener::volume = 1.f;
}

}  // namespace eng

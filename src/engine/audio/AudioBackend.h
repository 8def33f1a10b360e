#pragma once
// The device behind the audio engine: starts, changes and stops voices (one playing clip each).
// The audio system is its only caller; game code uses AudioSource.
#include <cstdint>
#include <string_view>

#include "engine/assets/AudioClip.h"

namespace eng {

using VoiceId = uint32_t;  // 0 is "no voice"

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float gain = 1.f;   // as heard: source volume x one-shot scale x master volume, 0..1
    float pitch = 1.f;  // playback rate; 2 plays twice as fast and an octave higher
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts the clip from its beginning; 0 when it cannot sound (empty or unsupported clip, no
    // free voice).
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, bool oneShot) = 0;
    virtual void Change(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Stopped once the clip has ended (or was stopped); the id is never reused.
    virtual VoiceState State(VoiceId voice) const = 0;
    // Once a frame with the real seconds since the last call; releases the voices that ended.
    virtual void Update(double seconds) = 0;
};

}  // namespace eng

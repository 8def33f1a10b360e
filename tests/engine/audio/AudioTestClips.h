#pragma once
// Clips made in memory for the audio tests: a quiet sine of the given length.
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"

namespace eng::test {

inline AudioClipPtr ToneClip(std::string name, double seconds, int sampleRate = 8000, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    const size_t frames = static_cast<size_t>(std::lround(seconds * sampleRate));
    clip->samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] =
            static_cast<int16_t>(3000.0 * std::sin(2.0 * M_PI * 440.0 * double(i / channels) / sampleRate));
    }
    return clip;
}

}  // namespace eng::test

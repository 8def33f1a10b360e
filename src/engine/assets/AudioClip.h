#pragma once
// A decoded sound: interleaved 16-bit samples. Loaded by the asset loader, played by the audio engine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;  // its address, e.g. "Audio/Ambient1"
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float length() const {
        return channels > 0 && sampleRate > 0 ? float(samples.size()) / float(channels * sampleRate) : 0.f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng

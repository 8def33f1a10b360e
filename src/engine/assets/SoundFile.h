#pragma once
// Decodes a sound file (WAV, Ogg Vorbis, FLAC and the other formats libsndfile reads) into an
// AudioClip of interleaved 16-bit samples.
#include <filesystem>
#include <string>

#include "engine/assets/AudioClip.h"

namespace eng {

class SoundFile {
public:
    // Null and `error` set when the file cannot be opened or decoded.
    static AudioClipPtr Decode(const std::filesystem::path& file, std::string name, std::string& error);
};

}  // namespace eng

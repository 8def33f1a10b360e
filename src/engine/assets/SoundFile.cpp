/*
 * Reads the whole file into memory block by block through libsndfile, and returns the clip only if
 * the stream ended without an error.
 */
#include "engine/assets/SoundFile.h"

#include <sndfile.h>

namespace eng {

AudioClipPtr SoundFile::Decode(const std::filesystem::path& file, std::string name, std::string& error) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = info.channels;
    clip->sampleRate = info.samplerate;
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = "no channels or sample rate";
        sf_close(sf);
        return nullptr;
    }
    // Some formats report no frame count up front; read in blocks until the stream ends.
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<short> block(size_t(kBlockFrames) * size_t(info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_short(sf, block.data(), kBlockFrames);
        if (got <= 0) break;
        // `got` counts frames, not samples: 100 stereo frames add 200 values.
        clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    // The loop ends the same way on an error and at the end of the stream; the error code tells
    // them apart and must be taken before the handle is closed.
    const int err = sf_error(sf);
    sf_close(sf);
    if (err != SF_ERR_NO_ERROR) {
        error = sf_error_number(err);
        return nullptr;
    }
    return clip;
}

}  // namespace eng

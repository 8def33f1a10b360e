#pragma once
// The real device, on OpenAL Soft: one OpenAL buffer per clip (kept while the clip lives), a
// pool of OpenAL sources shared by main clips and one-shots, all heard in 2D.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace eng {

class OpenALAudioBackend final : public AudioBackend {
public:
    // Opens the named device, or the system's default one when no name is given. When no device
    // opens, writes one warning line and returns a NullAudioBackend: the game runs on, silent.
    static std::unique_ptr<AudioBackend> Open(std::string_view device = {});
    ~OpenALAudioBackend() override;

    std::string_view name() const override { return "openal"; }
    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, bool oneShot) override;
    void Change(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    void Update(double seconds) override;

    const std::string& deviceName() const;
    // OpenAL errors met so far; each one is also logged.
    int errorCount() const;
    size_t sourceCount() const;  // created, in use or free
    size_t bufferCount() const;
    size_t voiceCount() const;

    static constexpr size_t kMaxSources = 64;

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

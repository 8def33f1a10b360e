#pragma once
// The scene's sound: owns the backend (OpenAL in the window, null when headless and in tests) and
// the voices that its AudioSources are playing. Before the ticks it lets the backend advance and
// forgets the voices that ended; after the late ticks it applies what changed during the frame
// (source volume, pitch, loop, mute, the master volume) and stops the voices of sources that are gone.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class AudioSource;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    AudioBackend& backend() const { return *backend_; }
    // The backend as its own type (tests read the null backend's record), or nullptr.
    template <class T>
    T* backendAs() const {
        return dynamic_cast<T*>(backend_.get());
    }
    size_t voiceCount() const { return voices_.size(); }

    void BeforeTick(Scene& scene) override;
    void AfterLateTick(Scene& scene) override;

private:
    friend class AudioSource;
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> owner;
        bool oneShot = false;
        float volumeScale = 1.f;
        float pitch = 1.f;  // a one-shot's own; the main clip follows its source
        VoiceParams applied;
    };

    VoiceId StartMain(AudioSource& source);
    void StartOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale);
    void StopVoice(VoiceId id);
    void StopAll(const AudioSource& source);
    bool AnyPlaying(const AudioSource& source) const;
    VoiceParams ParamsFor(const AudioSource& source, const Voice& voice) const;
    void Track(AudioSource& source, VoiceId id, bool oneShot, float volumeScale, const VoiceParams& params);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
};

}  // namespace eng

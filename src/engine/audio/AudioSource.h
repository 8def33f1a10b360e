#pragma once
// Plays sound clips from an object: one main clip (Play/Stop/Pause, may loop) plus any number of
// one-shots that overlap it and each other. Sound needs an AudioSystem in the scene; without one
// the source stays silent. Sources are 2D: position does not change what is heard.
//
// The fields are read at every Play and once a frame: a volume fade written each tick, or a new
// master volume, reaches the sounds already playing. A one-shot keeps the pitch it started with,
// so raising the pitch between one-shots makes a rising run.
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // 0.01..3
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` each time the source is enabled
    bool mute = false;

    // Starts `clip` from its beginning (restarting it if it was playing or paused).
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once at volume x volumeScale and the current pitch, over whatever is playing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);
    // True while the main clip or a one-shot is sounding (a paused clip is not).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* system() const;
    bool CanPlay(const char* what) const;

    VoiceId main_ = 0;
    bool paused_ = false;
};

}  // namespace eng

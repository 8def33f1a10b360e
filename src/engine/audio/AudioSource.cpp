/*
 * Checks whether a request makes sense for this source and passes it to the scene's AudioSystem,
 * which owns the voices. The source keeps just the id of its main voice and whether it is paused;
 * one-shots are known to the system alone, which also sets `main_` back to 0 when the main clip
 * ends. Disabling or destroying the source silences everything it started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

AudioSystem* AudioSource::system() const {
    return scene().GetSystem<AudioSystem>();
}

bool AudioSource::CanPlay(const char* what) const {
    if (!alive()) return false;
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: {} on the disabled audio source of '{}' is ignored", what, gameObject().name());
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioSystem* s = system();
    if (!s) return;
    // One main voice at a time: without this the old clip would play on with nothing holding its
    // id.
    if (main_) s->StopVoice(main_);
    main_ = 0;
    paused_ = false;
    if (clip) main_ = s->StartMain(*this);
}

void AudioSource::Stop() {
    paused_ = false;
    main_ = 0;
    if (AudioSystem* s = system()) s->StopAll(*this);
}

void AudioSource::Pause() {
    AudioSystem* s = system();
    if (!s || !main_ || paused_) return;
    paused_ = true;
    s->backend().SetPaused(main_, true);
}

void AudioSource::UnPause() {
    AudioSystem* s = system();
    if (!s || !main_ || !paused_) return;
    paused_ = false;
    s->backend().SetPaused(main_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    if (AudioSystem* s = system()) s->StartOneShot(*this, oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = alive() ? system() : nullptr;
    return s && s->AnyPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng

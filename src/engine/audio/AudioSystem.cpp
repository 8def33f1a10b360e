/*
 * Keeps the list of sounding voices in step with the sources and the backend. A start computes the
 * parameters, asks the backend for a voice and records it only if the id is not 0. Each frame
 * BeforeTick drops the voices the backend reports as stopped, and AfterLateTick recomputes the
 * parameters of the rest and sends them on only when they changed. Owners are held through Ref, so
 * a destroyed source reads as null and its voices are stopped.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// std::clamp would let NaN through, so non-finite values take the fallback instead.
float Clamp(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_) backend_->Stop(v.id);
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source, const Voice& voice) const {
    VoiceParams p;
    const float volume = source.mute ? 0.f : Clamp(source.volume, 0.f, 1.f, 0.f);
    // A volume of 0.5, a scale of 4 and a master volume of 0.25 give a gain of 0.5. The scale may
    // go up to 16, so it can lift a quiet source, but the product is limited again: 0.5 x 4 at
    // full master volume gives 1, not 2.
    p.gain = std::clamp(volume * Clamp(voice.volumeScale, 0.f, 16.f, 0.f) * AudioListener::ClampedVolume(),
                        0.f, 1.f);
    p.pitch = voice.oneShot ? voice.pitch : Clamp(source.pitch, 0.01f, 3.f, 1.f);
    p.loop = !voice.oneShot && source.loop;
    return p;
}

void AudioSystem::Track(AudioSource& source, VoiceId id, bool oneShot, float volumeScale,
                        const VoiceParams& params) {
    Voice v;
    v.id = id;
    v.owner = Ref<AudioSource>(&source);
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.pitch = params.pitch;
    // What the backend was given, so AfterLateTick sends nothing until something differs.
    v.applied = params;
    voices_.push_back(std::move(v));
}

VoiceId AudioSystem::StartMain(AudioSource& source) {
    // Never listed in `voices_`; it lets ParamsFor serve new and running voices alike.
    Voice probe;
    probe.volumeScale = 1.f;
    const VoiceParams params = ParamsFor(source, probe);
    const VoiceId id = backend_->Start(source.clip, params, false);
    if (id) Track(source, id, false, 1.f, params);
    return id;
}

void AudioSystem::StartOneShot(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    Voice probe;
    probe.oneShot = true;
    probe.volumeScale = volumeScale;
    probe.pitch = Clamp(source.pitch, 0.01f, 3.f, 1.f);
    const VoiceParams params = ParamsFor(source, probe);
    if (const VoiceId id = backend_->Start(clip, params, true)) Track(source, id, true, volumeScale, params);
}

void AudioSystem::StopVoice(VoiceId id) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.id != id) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner.get() != &source) return false;
        backend_->Stop(v.id);
        return true;
    });
}

bool AudioSystem::AnyPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.owner.get() == &source && backend_->State(v.id) == VoiceState::Playing;
    });
}

void AudioSystem::BeforeTick(Scene&) {
    // Sound runs on the real clock: a paused game (time scale 0) still hears its music.
    backend_->Update(Time::unscaledDeltaTime());
    std::erase_if(voices_, [&](const Voice& v) {
        if (backend_->State(v.id) != VoiceState::Stopped) return false;
        // Only a match is cleared: a one-shot that ends must leave the main clip's id alone.
        if (AudioSource* s = v.owner.get(); s && s->main_ == v.id) s->main_ = 0;
        return true;
    });
}

void AudioSystem::AfterLateTick(Scene&) {
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* s = v.owner.get();
        if (!s) {
            backend_->Stop(v.id);
            return true;
        }
        const VoiceParams p = ParamsFor(*s, v);
        if (!(p == v.applied)) {
            backend_->Change(v.id, p);
            v.applied = p;
        }
        return false;
    });
}

}  // namespace eng

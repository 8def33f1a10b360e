/*
 * Plays clips through OpenAL, giving each voice one source from a pool and each clip one buffer
 * shared by its voices. Start finds or uploads the buffer, takes a source and starts it; Stop, or
 * Update once the clip has ended, detaches the buffer and returns the source to the pool. Update
 * then deletes the buffers whose clip is gone. Methods that reach OpenAL make this backend's
 * context current first, since the calls carry no context of their own. Without a usable device,
 * Open gives a NullAudioBackend instead.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace eng {

struct OpenALAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        AudioClipPtr clip;  // keeps the buffer's clip alive while it sounds
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string deviceName;
    std::unordered_map<VoiceId, Voice> voices;
    // Keyed by address for a quick lookup; the weak pointer in the value shows whether that
    // address still belongs to the same clip, and does not keep the clip alive.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    // Sources are reused rather than deleted, so `createdSources` only grows, up to kMaxSources;
    // between calls it equals the busy sources plus the free ones.
    std::vector<ALuint> freeSources;
    size_t createdSources = 0;
    VoiceId nextId = 1;
    mutable int errors = 0;
    bool warnedFull = false;

    // Several backends may be alive (tests); OpenAL calls go to whichever context is current.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // OpenAL keeps an error until it is read, and reading clears it. A check thus covers the calls
    // since the last one, and `what` names only the place where the error showed up.
    bool Check(const char* what) const {
        const ALenum e = alGetError();
        if (e == AL_NO_ERROR) return true;
        ++errors;
        Log::Error("audio: OpenAL error 0x{:x} in {}", static_cast<unsigned>(e), what);
        return false;
    }

    ALuint BufferFor(const AudioClipPtr& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.id;
            alDeleteBuffers(1, &it->second.id);  // a freed clip's address came back with a new clip
            buffers.erase(it);
        }
        const int ch = clip->channels;
        // Samples are interleaved, so their number must divide by the channels: 5 values in a
        // stereo clip would leave half a frame and are refused.
        if ((ch != 1 && ch != 2) || clip->sampleRate <= 0 || clip->samples.empty() ||
            clip->samples.size() % static_cast<size_t>(ch) != 0) {
            Log::Error("audio: clip '{}' cannot be played ({} channels, {} Hz, {} samples)", clip->name, ch,
                       clip->sampleRate, clip->samples.size());
            return 0;
        }
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (!Check("alGenBuffers")) return 0;
        alBufferData(id, ch == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
        if (!Check("alBufferData")) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    ALuint TakeSource() {
        if (!freeSources.empty()) {
            const ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (createdSources >= kMaxSources) {
            // One warning for each time the pool runs dry: Release clears the flag when a source
            // comes back.
            if (!warnedFull)
                Log::Warning("audio: all {} voices are busy; further sounds are dropped", kMaxSources);
            warnedFull = true;
            return 0;
        }
        ALuint s = 0;
        alGenSources(1, &s);
        if (!Check("alGenSources")) return 0;
        ++createdSources;
        // Heard in 2D: at the listener, with no distance fall-off.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
        Check("source setup");
        return s;
    }

    void Release(Voice& v) {
        // Order matters: OpenAL refuses to change the buffer of a playing or paused source, and
        // refuses to delete a buffer still attached to a source, so the source is stopped and
        // detached before it goes back to the pool.
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        Check("release source");
        freeSources.push_back(v.source);
        warnedFull = false;
    }

    void Apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, p.gain);
        alSourcef(s, AL_PITCH, p.pitch);
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        Check("source parameters");
    }

    ALint StateOf(ALuint s) const {
        // If the query fails the source counts as stopped, so Update releases the voice instead of
        // keeping it.
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        Check("alGetSourcei");
        return state;
    }
};

std::unique_ptr<AudioBackend> OpenALAudioBackend::Open(std::string_view device) {
    // A string_view need not end in a zero byte, which alcOpenDevice expects; a null pointer asks
    // for the default device.
    const std::string wanted(device);
    ALCdevice* dev = alcOpenDevice(wanted.empty() ? nullptr : wanted.c_str());
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    // Covers three failures, so each handle is freed only if it was made, the context before its
    // device.
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        if (dev) alcCloseDevice(dev);
        Log::Warning("audio: no sound device {} could be opened; the game runs silent",
                     wanted.empty() ? std::string("(default)") : "'" + wanted + "'");
        return std::make_unique<NullAudioBackend>();
    }
    auto impl = std::make_unique<Impl>();
    impl->device = dev;
    impl->context = ctx;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    impl->deviceName = name ? name : "";
    alGetError();  // start from a clean error state
    Log::Info("audio: OpenAL on '{}'", impl->deviceName);
    return std::unique_ptr<AudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioBackend::~OpenALAudioBackend() {
    Impl& m = *impl_;
    m.MakeCurrent();
    // Puts the busy sources into the free list, so the one delete below takes them all; the
    // buffers can go only after this detaching.
    for (auto& [id, v] : m.voices) m.Release(v);
    m.voices.clear();
    if (!m.freeSources.empty())
        alDeleteSources(static_cast<ALsizei>(m.freeSources.size()), m.freeSources.data());
    for (auto& [clip, b] : m.buffers) alDeleteBuffers(1, &b.id);
    m.Check("teardown");
    // A context should not be current when it is destroyed, and a device closes only once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
}

VoiceId OpenALAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params, bool oneShot) {
    if (!clip) return 0;
    Impl& m = *impl_;
    m.MakeCurrent();
    const ALuint buffer = m.BufferFor(clip);
    if (!buffer) return 0;
    const ALuint s = m.TakeSource();
    if (!s) return 0;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    m.Apply(s, params);
    alSourcePlay(s);
    Impl::Voice v{s, clip};
    // A failed start puts the source back, otherwise the pool would shrink with each failure.
    if (!m.Check("alSourcePlay")) {
        m.Release(v);
        return 0;
    }
    const VoiceId id = m.nextId++;
    m.voices.emplace(id, std::move(v));
    return id;
}

void OpenALAudioBackend::Change(VoiceId voice, const VoiceParams& params) {
    Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return;
    m.MakeCurrent();
    m.Apply(it->second.source, params);
}

void OpenALAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return;
    m.MakeCurrent();
    const ALint state = m.StateOf(it->second.source);
    // alSourcePlay resumes a paused source but restarts a playing or stopped one from its
    // beginning, so each call is made only from the state it suits.
    if (paused && state == AL_PLAYING) alSourcePause(it->second.source);
    if (!paused && state == AL_PAUSED) alSourcePlay(it->second.source);
    m.Check(paused ? "alSourcePause" : "alSourcePlay");
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return;
    m.MakeCurrent();
    m.Release(it->second);
    m.voices.erase(it);
}

VoiceState OpenALAudioBackend::State(VoiceId voice) const {
    const Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return VoiceState::Stopped;
    m.MakeCurrent();
    switch (m.StateOf(it->second.source)) {
        case AL_PLAYING:
        case AL_INITIAL:
            return VoiceState::Playing;
        case AL_PAUSED:
            return VoiceState::Paused;
        default:
            return VoiceState::Stopped;
    }
}

void OpenALAudioBackend::Update(double) {
    Impl& m = *impl_;
    m.MakeCurrent();
    // Ended voices go first: they may hold the last reference to a clip, whose buffer can then be
    // deleted in the same call.
    for (auto it = m.voices.begin(); it != m.voices.end();) {
        if (m.StateOf(it->second.source) == AL_STOPPED) {
            m.Release(it->second);
            it = m.voices.erase(it);
        } else {
            ++it;
        }
    }
    // Buffers of clips nobody holds any more (no voice can use them: voices hold their clip).
    for (auto it = m.buffers.begin(); it != m.buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = m.buffers.erase(it);
        } else {
            ++it;
        }
    }
    m.Check("update");
}

const std::string& OpenALAudioBackend::deviceName() const {
    return impl_->deviceName;
}
int OpenALAudioBackend::errorCount() const {
    return impl_->errors;
}
size_t OpenALAudioBackend::sourceCount() const {
    return impl_->createdSources;
}
size_t OpenALAudioBackend::bufferCount() const {
    return impl_->buffers.size();
}
size_t OpenALAudioBackend::voiceCount() const {
    return impl_->voices.size();
}

}  // namespace eng

/*
 * Simulates a sound device with a map of voices and a clock that Update moves. Start gives a voice
 * an id, Change and SetPaused alter it, and it leaves the map when it is stopped or, unless it
 * loops, when its position reaches the clip's length; an id that is not in the map counts as
 * stopped. Play, stop, pause and resume are recorded as events, while a clip that ends on its own
 * leaves none.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace eng {

namespace {
constexpr size_t kKeptEvents = 4096;
}

VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params, bool oneShot) {
    // Voices thus always have a clip, with a length above 0 for the fmod in Update.
    if (!clip || clip->length() <= 0.f) return 0;
    const VoiceId id = nextId_++;
    Voice& v = voices_[id];
    v.clip = clip;
    v.params = params;
    v.oneShot = oneShot;
    Record(NullAudioEvent::Kind::Play, id, v);
    return id;
}

void NullAudioBackend::Change(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    // Repeating the current state is not an event: pausing twice records one Pause.
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    Record(paused ? NullAudioEvent::Kind::Pause : NullAudioEvent::Kind::Resume, voice, it->second);
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Record(NullAudioEvent::Kind::Stop, voice, it->second);
    voices_.erase(it);
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::Update(double seconds) {
    clock_ += seconds;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            const double length = v.clip->length();
            // At pitch 2, half a second moves the position by one second.
            v.position += seconds * v.params.pitch;
            if (v.position >= length) {
                if (!v.params.loop) {
                    it = voices_.erase(it);
                    continue;
                }
                // Keeps the overshoot so the loop stays in time: position 2.5 in a 2 second clip
                // goes on at 0.5.
                v.position = std::fmod(v.position, length);
            }
        }
        ++it;
    }
}

std::vector<NullAudioEvent> NullAudioBackend::Plays(std::string_view clip) const {
    std::vector<NullAudioEvent> out;
    for (const auto& e : events_) {
        if (e.kind == NullAudioEvent::Kind::Play && (clip.empty() || e.clip == clip)) out.push_back(e);
    }
    return out;
}

const VoiceParams* NullAudioBackend::Params(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second.params;
}

void NullAudioBackend::Record(NullAudioEvent::Kind kind, VoiceId id, const Voice& v) {
    events_.push_back({kind, id, v.clip->name, v.params, v.oneShot, clock_});
    if (events_.size() > kKeptEvents) events_.pop_front();
}

}  // namespace eng

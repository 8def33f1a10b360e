#pragma once
// The silent device of headless runs and tests: plays nothing, but keeps time like a real one (a
// clip ends after its length divided by its pitch) and records what was asked of it.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

struct NullAudioEvent {
    enum class Kind { Play, Stop, Pause, Resume };
    Kind kind;
    VoiceId voice;
    std::string clip;    // the clip's name
    VoiceParams params;  // at the time of the event
    bool oneShot;
    double at;  // seconds of backend time
};

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, bool oneShot) override;
    void Change(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    void Update(double seconds) override;

    // The most recent events, oldest first (a long headless run keeps only the last few thousand).
    const std::deque<NullAudioEvent>& events() const { return events_; }
    // The Play events, of one clip when a name is given.
    std::vector<NullAudioEvent> Plays(std::string_view clip = {}) const;
    // What a voice sounds like now; nullptr once it has ended.
    const VoiceParams* Params(VoiceId voice) const;
    size_t voiceCount() const { return voices_.size(); }
    double clock() const { return clock_; }
    void ClearEvents() { events_.clear(); }

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        bool oneShot = false;
        bool paused = false;
        double position = 0.0;  // seconds into the clip
    };
    void Record(NullAudioEvent::Kind kind, VoiceId id, const Voice& v);

    std::map<VoiceId, Voice> voices_;
    std::deque<NullAudioEvent> events_;
    VoiceId nextId_ = 1;
    double clock_ = 0.0;
};

}  // namespace eng

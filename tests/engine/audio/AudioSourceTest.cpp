/*
 * Checks how an AudioSource turns its fields and calls into backend voices, judged by what a
 * NullAudioBackend records. The fixture builds a scene with an AudioSystem and one speaker; tests
 * set fields, call Play or PlayOneShot, step the scene, then compare recorded plays, live voice
 * parameters and stop counts. Field changes on a playing source reach its voices during a scene
 * step, so a step comes before parameters are read back. The last test leaves the audio system
 * out.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

using test::ToneClip;
using Kind = NullAudioEvent::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    // The raw backend pointer is taken before ownership moves into the AudioSystem and on into the
    // scene. It is valid only while that system lives.
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        audio = scene.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        speaker = scene.CreateObject("Speaker");
        source = speaker->AddComponent<AudioSource>();
    }

    // Steps in slices of dt until the given time is covered. Run(0.75) steps at t = 0, 0.25 and
    // 0.5, so three times; the 1e-9 slack keeps rounding from adding a fourth. A length that is
    // not a multiple of dt is rounded up to a whole step.
    void Run(double seconds, double dt = 0.25) {
        for (double t = 0; t < seconds - 1e-9; t += dt) scene.Step(dt);
    }
    size_t Count(Kind kind) const {
        size_t n = 0;
        // The comparison adds 0 or 1, so n is the number of matching events since the last
        // ClearEvents.
        for (const auto& e : null->events()) n += e.kind == kind;
        return n;
    }

    Scene scene;
    NullAudioBackend* null = nullptr;
    AudioSystem* audio = nullptr;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipAndEndsAfterItsLengthOverPitch) {
    struct Case {
        float pitch;
        double lastPlaying, ended;  // seconds after Play
    };
    // A 1-second clip lasts 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5. lastPlaying
    // is one 0.25 s step before that end, which pins the end to a single step.
    for (const Case c : {Case{1.f, 0.75, 1.0}, Case{2.f, 0.25, 0.5}, Case{0.5f, 1.75, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        // The source and log are shared by the three cases, so old plays must go before the size
        // check below.
        null->ClearEvents();
        source->clip = ToneClip("Audio/UI/Click", 1.0);
        source->volume = 0.8f;
        source->pitch = c.pitch;
        source->Play();

        const auto plays = null->Plays("Audio/UI/Click");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_FLOAT_EQ(plays[0].params.gain, 0.8f);
        EXPECT_FLOAT_EQ(plays[0].params.pitch, c.pitch);
        EXPECT_FALSE(plays[0].params.loop);
        EXPECT_FALSE(plays[0].oneShot);

        Run(c.lastPlaying);
        EXPECT_TRUE(source->isPlaying());
        Run(c.ended - c.lastPlaying);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(audio->voiceCount(), 0u);
        EXPECT_EQ(Count(Kind::Stop), 0u) << "a clip that ends is not a stop";
    }
}

TEST_F(AudioSourceTest, SoundRunsOnTheRealClockWhileTheGameIsPaused) {
    source->clip = ToneClip("Music", 1.0);
    source->Play();
    Time::SetTimeScale(0.f);
    // Four steps of 0.25 s cover the clip's length while scaled time stands still, so playback has
    // to count unscaled time.
    Run(1.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClipAndKeepTheirPitch) {
    source->clip = ToneClip("Ambient", 2.0);
    source->Play();
    auto pick = ToneClip("Harvest", 0.5);
    source->PlayOneShot(pick);
    // The pitch changes between the two one-shots to show that each takes the value current at its
    // own start.
    source->pitch = 1.5f;
    source->PlayOneShot(pick, 0.5f);

    const auto plays = null->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_TRUE(plays[2].oneShot);
    EXPECT_FLOAT_EQ(plays[1].params.pitch, 1.f);
    EXPECT_FLOAT_EQ(plays[2].params.pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[2].params.gain, 0.5f);
    EXPECT_EQ(null->voiceCount(), 3u);
    EXPECT_EQ(Count(Kind::Stop), 0u) << "a one-shot must not cut off what is playing";

    scene.Step(0.25);
    // The main clip follows the new pitch; the first one-shot keeps the pitch it started with.
    EXPECT_FLOAT_EQ(null->Params(plays[0].voice)->pitch, 1.5f);
    EXPECT_FLOAT_EQ(null->Params(plays[1].voice)->pitch, 1.f);
    Run(0.25);  // the pitch-1.5 one-shot has ended (0.375 s), the pitch-1 one is at its end
    // Params gives null once a voice is gone, which is how the end of a single one-shot is seen
    // here.
    EXPECT_EQ(null->Params(plays[2].voice), nullptr);
    EXPECT_EQ(null->Params(plays[1].voice), nullptr);
    // Even at pitch 1.5 throughout, the main clip would have used only 0.75 s of its 2 s by now.
    EXPECT_TRUE(source->isPlaying());

    // A one-shot alone counts as playing.
    source->Stop();
    source->PlayOneShot(pick);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilItIsNoLongerALoop) {
    source->clip = ToneClip("Rain", 0.5);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(null->Plays("Rain").at(0).params.loop);
    // Three seconds is six times the clip's length, so only looping can keep it playing.
    Run(3.0);
    EXPECT_TRUE(source->isPlaying());

    source->loop = false;
    // With the loop flag cleared, at most one pass of 0.5 s is left to play.
    Run(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
    source->clip = ToneClip("Ambient", 5.0);
    source->Play();
    source->PlayOneShot(ToneClip("Coins", 5.0));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // One stop event per voice: the main clip and the one-shot.
    EXPECT_EQ(Count(Kind::Stop), 2u);
    EXPECT_EQ(null->voiceCount(), 0u);

    // Play again restarts from the beginning, and a second Play replaces the first.
    source->Play();
    source->Play();
    // The log still holds the play from before Stop, so two more make three, while only the newest
    // keeps a voice.
    EXPECT_EQ(null->Plays("Ambient").size(), 3u);
    EXPECT_EQ(null->voiceCount(), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->clip = ToneClip("Music", 1.0);
    source->Play();
    Run(0.5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Paused time must not count: 0.5 s before the pause plus twice 0.25 s after it make up the 1
    // s clip, whatever passes in between.
    Run(5.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Run(0.25);
    EXPECT_TRUE(source->isPlaying());
    Run(0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Count(Kind::Pause), 1u);
    EXPECT_EQ(Count(Kind::Resume), 1u);
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySoundIncludingPlayingOnes) {
    AudioListener::volume = 0.5f;
    source->volume = 0.5f;
    source->clip = ToneClip("Music", 10.0);
    source->Play();
    source->PlayOneShot(ToneClip("Ding", 10.0), 0.5f);
    const auto plays = null->Plays();
    ASSERT_EQ(plays.size(), 2u);
    // Gain is master volume times source volume, times the one-shot's own scale: 0.5 * 0.5 = 0.25
    // for the clip and 0.25 * 0.5 = 0.125 for the one-shot.
    EXPECT_FLOAT_EQ(plays[0].params.gain, 0.25f);
    EXPECT_FLOAT_EQ(plays[1].params.gain, 0.125f);

    AudioListener::volume = 1.f;
    source->volume = 0.8f;  // a fade writes the volume each tick
    scene.Step(0.1);
    EXPECT_FLOAT_EQ(null->Params(plays[0].voice)->gain, 0.8f);
    // The one-shot follows the source volume but keeps its scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(null->Params(plays[1].voice)->gain, 0.4f);

    source->mute = true;
    AudioListener::volume = 7.f;  // out of range: clamped
    scene.Step(0.1);
    EXPECT_FLOAT_EQ(null->Params(plays[0].voice)->gain, 0.f);
    source->mute = false;
    scene.Step(0.1);
    // Without the clamp to 1 the gain would be 7 * 0.8 = 5.6.
    EXPECT_FLOAT_EQ(null->Params(plays[0].voice)->gain, 0.8f);
}

TEST_F(AudioSourceTest, ADisabledOrDestroyedSourceFallsSilent) {
    struct Case {
        const char* name;
        // All cases share one signature, so lambdas without captures fit a plain function pointer,
        // each using just the argument it needs.
        void (*silence)(Scene&, GameObject&, AudioSource&);
    };
    const Case cases[] = {
        {"disable the source", [](Scene&, GameObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate the object", [](Scene&, GameObject& o, AudioSource&) { o.SetActive(false); }},
        {"destroy the object", [](Scene& sc, GameObject& o, AudioSource&) { sc.Destroy(&o); }},
        {"destroy the source", [](Scene& sc, GameObject&, AudioSource& s) { sc.Destroy(&s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = scene.CreateObject(c.name);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = ToneClip("Loop", 1.0);
        s->loop = true;
        s->Play();
        s->PlayOneShot(ToneClip("Pop", 5.0));
        ASSERT_EQ(null->voiceCount(), 2u);
        // The plays are dropped here so that Count below sees only what the silencing causes.
        null->ClearEvents();

        c.silence(scene, *o, *s);
        // Voices are checked after one step, so a source may fall silent either in the call itself
        // or during that step.
        scene.Step(0.1);
        EXPECT_EQ(null->voiceCount(), 0u);
        EXPECT_EQ(Count(Kind::Stop), 2u);
        EXPECT_EQ(audio->voiceCount(), 0u);
    }
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayAndPlayOnAwakeStartsOnEnable) {
    source->clip = ToneClip("Ambient", 1.0);
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(null->Plays().empty());
    EXPECT_TRUE(Log::Contains("disabled audio source", LogLevel::Warning));

    source->playOnAwake = true;
    // playOnAwake was set while the source was disabled, so enabling it is what starts the clip,
    // with no call to Play.
    source->SetEnabled(true);
    EXPECT_EQ(null->Plays("Ambient").size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSourceWithoutSystem, IsSilentAndHarmless) {
    Scene scene;
    // This scene has no AudioSystem, so no voice can start. Each call must still return normally,
    // and isPlaying must stay false.
    auto* s = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = ToneClip("Click", 1.0);
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
    scene.Step(0.1);
}

}  // namespace
}  // namespace eng

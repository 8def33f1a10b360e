/*
 * Runs OpenALAudioBackend on whatever sound device the machine offers. The first two tests cover
 * opening, which yields a usable backend either way and logs one line: the real one, or a
 * NullAudioBackend when no device opens. The playback fixture hands the opened backend to an
 * AudioSystem and skips its tests if the null one came back. Since the device mixes in real time,
 * waiting for a sound to end means stepping the scene under a wall-clock limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

using test::ToneClip;

// rfind from position 0 can match only at the start, so this counts the lines that begin with
// "audio:".
size_t AudioLines() {
    size_t n = 0;
    for (const auto& l : Log::Lines()) n += l.text.rfind("audio:", 0) == 0;
    return n;
}

bool ErrorsLogged() {
    for (const auto& l : Log::Lines()) {
        if (l.level == LogLevel::Error) return true;
    }
    return false;
}

TEST(OpenALAudioBackend, OpensTheDefaultDeviceOrFallsBackWithOneLine) {
    Log::Clear();
    auto backend = OpenALAudioBackend::Open();
    ASSERT_TRUE(backend);
    EXPECT_EQ(AudioLines(), 1u);
    // Either outcome is correct, as it depends on the machine; each branch checks the log line
    // that belongs to it.
    if (auto* al = dynamic_cast<OpenALAudioBackend*>(backend.get())) {
        EXPECT_TRUE(Log::Contains("OpenAL on", LogLevel::Info));
        EXPECT_FALSE(al->deviceName().empty());
    } else {
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
        EXPECT_TRUE(Log::Contains("no sound device", LogLevel::Warning));
    }
}

TEST(OpenALAudioBackend, AMissingDeviceFallsBackToSilenceWithOneWarning) {
    Log::Clear();
    // A name that matches no device forces the fallback even on a machine with working sound.
    auto backend = OpenALAudioBackend::Open("no such sound card");
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(AudioLines(), 1u);
    EXPECT_TRUE(Log::Contains("'no such sound card'", LogLevel::Warning));
}

class OpenALPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = OpenALAudioBackend::Open();
        al = dynamic_cast<OpenALAudioBackend*>(backend.get());
        // GTEST_SKIP leaves SetUp and keeps the test body from running, so the bodies may use al
        // without a null check.
        if (!al) GTEST_SKIP() << "no OpenAL device here, not even the null driver (ALSOFT_DRIVERS=null)";
        audio = scene.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        source = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    // Steps frames until `done` or a few seconds of wall time pass (the device mixes in real time).
    template <class F>
    bool StepUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // Stepping comes before the check, so done() sees the voices that this frame has
            // released.
            scene.Step(0.01);
            if (done()) return true;
            // The sleep matches the 0.01 s step, which keeps scene time roughly in line with the
            // device.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    Scene scene;
    OpenALAudioBackend* al = nullptr;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(OpenALPlayback, PlaysStopsAndReapsGeneratedClipsWithoutErrors) {
    source->clip = ToneClip("Tone", 0.5, 22050);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    // The blip is stereo at 44100 Hz beside a mono tone at 22050 Hz, so both layouts are played.
    auto blip = ToneClip("Blip", 0.05, 44100, 2);
    source->PlayOneShot(blip);
    source->PlayOneShot(blip);
    EXPECT_EQ(al->voiceCount(), 3u);
    EXPECT_EQ(al->bufferCount(), 2u) << "one buffer per clip, shared by its voices";

    // The one-shots end on their own and give their sources back; the loop plays on.
    ASSERT_TRUE(StepUntil([&] { return al->voiceCount() == 1; }));
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(blip);
    // The first three plays needed three sources; this fourth one takes over a source that a
    // finished blip gave back.
    EXPECT_EQ(al->sourceCount(), 3u) << "a finished one-shot's source is reused";
    ASSERT_TRUE(StepUntil([&] { return al->voiceCount() == 1; }));

    source->pitch = 1.5f;
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    scene.Step(0.01);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(al->voiceCount(), 0u);

    // A clip nobody holds any more gives its buffer back.
    blip.reset();
    // Buffers are released during a step. The count falls from 2 to 1 because source still holds
    // the tone.
    scene.Step(0.01);
    EXPECT_EQ(al->bufferCount(), 1u);

    EXPECT_EQ(al->errorCount(), 0);
    EXPECT_FALSE(ErrorsLogged());
}

TEST_F(OpenALPlayback, AClipItCannotPlayIsRefusedWithOneErrorLine) {
    auto clip = ToneClip("Surround", 0.1, 22050, 3);
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("'Surround' cannot be played", LogLevel::Error));
    // The refusal is logged as an error but does not raise the backend's own error count.
    EXPECT_EQ(al->errorCount(), 0);
}

}  // namespace
}  // namespace eng

/*
 * Writes small sound files with libsndfile and checks how AssetLoader decodes, caches and delivers
 * them. Each test gets a fresh folder from the fixture and makes its own loader on it. LoadClip
 * returns the clip or null at once, while LoadClipAsync queues a request whose callback runs later
 * on the thread that pumps: through WaitForAll, or through an AssetSystem during Scene::Step.
 * Samples are compared with Ramp, the signal that was written.
 */
#include <gtest/gtest.h>

#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Every sound written here has this shape: 5000 frames of two samples, so 10000 values, about
// 0.227 s.
constexpr int kRate = 22050;
constexpr int kChannels = 2;
constexpr int kFrames = 5000;

// A stereo ramp: left rises, right falls, so interleaving mistakes show.
std::vector<short> Ramp() {
    std::vector<short> s(size_t(kFrames) * kChannels);
    for (int i = 0; i < kFrames; ++i) {
        // Left runs from -15000 to 14994 and right is its negative. Frame index 7962 would give
        // 32772, more than a short holds, so kFrames may grow to 7962 at most.
        s[size_t(i) * 2] = short(i * 6 - 15000);
        s[size_t(i) * 2 + 1] = short(15000 - i * 6);
    }
    return s;
}

// Writes kFrames frames whatever the size of samples, which must therefore hold kFrames *
// kChannels values. False means that the format is not supported, the file could not be opened, or
// too little was written.
bool WriteSound(const fs::path& file, int format, const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = kChannels;
    info.format = format;
    if (!sf_format_check(&info)) return false;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf) return false;
    // This call counts frames and not single samples, so a full write returns 5000, not 10000.
    const sf_count_t written = sf_writef_short(sf, samples.data(), kFrames);
    // Closing completes the file before a test reads it.
    sf_close(sf);
    return written == kFrames;
}

// Gives each test its own folder with one good WAV in it. The process id and the test name are
// part of the folder's name, so tests that run side by side do not meet.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / fmt::format("greenplot-clips-{}-{}", ::getpid(), info->name());
        fs::create_directories(root / "Audio");
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on
        // Ambient1 being there.
        ASSERT_TRUE(WriteSound(root / "Audio/Ambient1.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Ramp()));
    }
    void TearDown() override {
        // With an error code remove_all reports trouble there instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

}  // namespace

TEST_F(AudioClipTest, LoadsEachSoundFormatByAddressAndCachesIt) {
    struct Case {
        const char* address;
        const char* extension;
        int format;
        // Vorbis does not give back the exact samples, so only a lossless format is compared value
        // by value; for the other the count must do.
        bool lossless;
    };
    const Case cases[] = {
        {"Audio/Flac", ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
        {"Audio/Ogg", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false},
    };
    for (const Case& c : cases) {
        if (!WriteSound(root / (std::string(c.address) + c.extension), c.format, Ramp())) {
            // Not fatal: the remaining formats are still written and the WAV checks still run.
            ADD_FAILURE() << "libsndfile cannot write " << c.extension;
        }
    }
    AssetLoader loader(root);
    AudioClipPtr wav = loader.LoadClip("Audio/Ambient1");
    ASSERT_NE(nullptr, wav);
    EXPECT_EQ("Audio/Ambient1", wav->name);
    EXPECT_EQ(kChannels, wav->channels);
    EXPECT_EQ(kRate, wav->sampleRate);
    EXPECT_EQ(Ramp(), wav->samples);
    EXPECT_NEAR(float(kFrames) / kRate, wav->length(), 1e-6f);
    EXPECT_EQ(wav, loader.LoadClip("Audio/Ambient1"));  // cached: one decode per address

    for (const Case& c : cases) {
        // Adds the address to the failure messages of this pass, as both formats share the same
        // checks.
        SCOPED_TRACE(c.address);
        AudioClipPtr clip = loader.LoadClip(c.address);
        ASSERT_NE(nullptr, clip);
        EXPECT_EQ(kChannels, clip->channels);
        EXPECT_EQ(kRate, clip->sampleRate);
        EXPECT_EQ(size_t(kFrames) * kChannels, clip->samples.size());
        if (c.lossless) {
            EXPECT_EQ(Ramp(), clip->samples);
        }
    }
}

TEST_F(AudioClipTest, MissingOrBrokenClipIsNullAndLogged) {
    {
        // The block closes the stream, so the bogus bytes are on disk before the loader looks for
        // them.
        std::ofstream bad(root / "Audio/Broken.wav");
        bad << "RIFF but not really";
    }
    AssetLoader loader(root);
    EXPECT_EQ(nullptr, loader.LoadClip("Audio/Missing"));
    EXPECT_TRUE(Log::Contains("Audio/Missing", LogLevel::Error));
    EXPECT_EQ(nullptr, loader.LoadClip("Audio/Broken"));
    EXPECT_TRUE(Log::Contains("Audio/Broken", LogLevel::Error));
    EXPECT_EQ(nullptr, loader.LoadClip("../Audio/Ambient1"));
}

TEST_F(AudioClipTest, AsyncCompletionRunsOnlyInPumpOnTheCallingThread) {
    AssetLoader loader(root);
    const auto mainThread = std::this_thread::get_id();
    // called is kept apart from clip because a missing file also calls back, with a null clip.
    struct Result {
        bool called = false;
        AudioClipPtr clip;
        std::thread::id thread;
    };
    Result found, missing;
    loader.LoadClipAsync("Audio/Ambient1", [&](AudioClipPtr c) {
        found = {true, std::move(c), std::this_thread::get_id()};
    });
    loader.LoadClipAsync("Audio/Missing", [&](AudioClipPtr c) {
        missing = {true, std::move(c), std::this_thread::get_id()};
    });
    // Both checks hold however fast the worker is: a request stays pending until its callback has
    // been delivered, not just until the file is decoded.
    EXPECT_FALSE(found.called);
    EXPECT_EQ(2u, loader.pendingCount());

    // Delivers on this thread until nothing is pending, which is why the thread ids below must
    // match.
    loader.WaitForAll();
    ASSERT_TRUE(found.called);
    ASSERT_TRUE(missing.called);
    EXPECT_EQ(mainThread, found.thread);
    EXPECT_EQ(mainThread, missing.thread);
    ASSERT_NE(nullptr, found.clip);
    EXPECT_EQ(Ramp(), found.clip->samples);
    EXPECT_EQ(nullptr, missing.clip);
    EXPECT_EQ(0u, loader.pendingCount());

    // Already cached: still delivered by a pump, never inside the request.
    bool again = false;
    loader.LoadClipAsync("Audio/Ambient1", [&](AudioClipPtr c) {
        again = true;
        EXPECT_EQ(found.clip, c);
    });
    EXPECT_FALSE(again);
    loader.WaitForAll();
    EXPECT_TRUE(again);
}

TEST_F(AudioClipTest, AssetSystemDeliversCompletionsDuringTheFrame) {
    AssetLoader loader(root);
    Scene scene;
    // From here on Scene::Step does the pumping, and the test makes no call to WaitForAll.
    scene.AddSystem(std::make_unique<AssetSystem>(loader));
    AudioClipPtr got;
    bool called = false;
    loader.LoadClipAsync("Audio/Ambient1", [&](AudioClipPtr c) {
        called = true;
        got = std::move(c);
    });
    // The worker finishes at its own pace; frames keep stepping until the completion arrives.
    for (int frame = 0; frame < 100000 && !called; ++frame) {
        // The limit of 100000 frames turns a completion that never comes into a failed assertion
        // instead of a hang.
        scene.Step(1.0 / 60);
        if (!called) std::this_thread::yield();
    }
    ASSERT_TRUE(called);
    ASSERT_NE(nullptr, got);
    EXPECT_EQ(kChannels, got->channels);
}

TEST_F(AudioClipTest, LoaderGoingAwayWithRequestsInFlightDropsThem) {
    // Declared outside the block, so that a callback run while the loader is being destroyed would
    // still write to a live variable and be noticed.
    bool called = false;
    {
        AssetLoader loader(root);
        // Some of these may be decoded by the end of the block and others still waiting; neither
        // kind may be delivered.
        for (int i = 0; i < 8; ++i)
            loader.LoadClipAsync("Audio/Ambient1", [&](AudioClipPtr) { called = true; });
    }
    EXPECT_FALSE(called);  // no pump ran, so nothing may have been delivered
}

// The player's settings: applied at start-up, changed by the sliders, kept across a restart.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/CameraSensitivityReceiver.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/persistence/SessionData.h"
#include "game/ui/Settings.h"

namespace test {
namespace {

// Stands for the character's tuning: remembers the rate it was given.
class LookRate : public game::CameraSensitivityReceiver {
public:
    // Starts at a value that no test expects, so a rate that was never handed over cannot pass for
    // a real one.
    float rate = -1.f;
    void SetCameraSensitivity(float degreesPerSecond) override { rate = degreesPerSecond; }
};

class SettingsTest : public PersistenceFixture {
protected:
    void TearDown() override {
        PersistenceFixture::TearDown();
        // The listener's volume is static and outlives the scene, so without this a test that
        // changed it would hand its value on to the next.
        eng::AudioListener::volume = 1.f;
    }

    // One start: the store, the session façade, the settings with their page, then the first step
    // of the start-up sequence.
    void StartGame(bool withMusic = true) {
        Start();
        // The fields are filled within Load, before InitializationSettings is called, because that
        // call passes the values on to the sliders, the player and the music source.
        scene->Load([&] {
            scene->CreateObject("Session")->AddComponent<game::SessionData>();
            look = scene->CreateObject("Player")->AddComponent<LookRate>();
            music = withMusic ? scene->CreateObject("Music")->AddComponent<eng::AudioSource>() : nullptr;
            eng::GameObject* page = scene->CreateObject("SettingsPage");
            sensitivity = scene->CreateObject("Sensitivity", page)->AddComponent<eng::Slider>();
            volume = scene->CreateObject("Volume", page)->AddComponent<eng::Slider>();
            musicVolume = scene->CreateObject("Music", page)->AddComponent<eng::Slider>();
            confirm = scene->CreateObject("Close", page)->AddComponent<eng::Button>();
            settings = scene->CreateObject("Settings")->AddComponent<game::Settings>();
            settings->sensitivity_slider = sensitivity;
            settings->volume_slider = volume;
            settings->musicVolume_slider = musicVolume;
            settings->_playerCharacteristics = look;
            settings->_musicSource = music;
            settings->_saveButton = confirm;
        });
        settings->InitializationSettings();
    }

    game::Settings* settings = nullptr;
    LookRate* look = nullptr;
    eng::AudioSource* music = nullptr;
    eng::Slider *sensitivity = nullptr, *volume = nullptr, *musicVolume = nullptr;
    eng::Button* confirm = nullptr;
};

TEST_F(SettingsTest, AFirstStartAppliesTheDefaultsAndTheSlidersShowThem) {
    // The volume is moved off its default first; otherwise finding 1 afterwards would not show
    // that the start applied it.
    eng::AudioListener::volume = 0.2f;
    StartGame();
    EXPECT_FLOAT_EQ(look->rate, 150.f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 1.f);
    EXPECT_FLOAT_EQ(music->volume, 0.35f);
    EXPECT_FLOAT_EQ(sensitivity->value(), 150.f);
    EXPECT_FLOAT_EQ(volume->value(), 1.f);
    EXPECT_FLOAT_EQ(musicVolume->value(), 0.35f);
}

// Two stages are told apart. Moving a slider changes the running sound and the SENSITIVITY field;
// the click on confirm hands the new rate to the player and writes the three values to the store
// together.
TEST_F(SettingsTest, ASliderAppliesAtOnceButOnlyConfirmingStoresAndOnlyThenTheLookRateChanges) {
    StartGame();
    volume->SetValue(0.5f);
    musicVolume->SetValue(0.1f);
    sensitivity->SetValue(450.f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    EXPECT_FLOAT_EQ(settings->SENSITIVITY, 450.f);
    EXPECT_FLOAT_EQ(look->rate, 150.f);  // the look rate waits for the confirmation
    EXPECT_FALSE(store.GetString("PlayerData").has_value());

    confirm->Click();
    EXPECT_FLOAT_EQ(look->rate, 450.f);
    const auto stored = Stored()["settings"];
    EXPECT_FLOAT_EQ(stored["sensitivity"].get<float>(), 450.f);
    EXPECT_FLOAT_EQ(stored["volume"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(stored["musicVolume"].get<float>(), 0.1f);
}

TEST_F(SettingsTest, SavedSettingsAreShownAndAppliedAfterARestart) {
    StartGame();
    sensitivity->SetValue(220.f);
    volume->SetValue(0.25f);
    settings->SaveSettings();

    // The static volume would still be 0.25 from the first start. Set back to 1, it can reach 0.25
    // again only from the stored settings. The second StartGame also points the fixture's fields
    // at the new sliders and player, so the checks read the new objects.
    eng::AudioListener::volume = 1.f;
    StartGame();
    EXPECT_FLOAT_EQ(sensitivity->value(), 220.f);
    EXPECT_FLOAT_EQ(volume->value(), 0.25f);
    EXPECT_FLOAT_EQ(musicVolume->value(), 0.35f);
    EXPECT_FLOAT_EQ(look->rate, 220.f);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.25f);
}

// Having no music source is a valid setup: saving must still write the slider's 0.8, so that the
// value is there once a source exists.
TEST_F(SettingsTest, WithoutAMusicSourceSavingStillStoresTheMusicVolumeAndAppliesTheMaster) {
    StartGame(false);
    musicVolume->SetValue(0.8f);
    volume->SetValue(0.6f);
    settings->SaveSettings();
    EXPECT_FLOAT_EQ(eng::AudioListener::volume, 0.6f);
    EXPECT_FLOAT_EQ(Stored()["settings"]["musicVolume"].get<float>(), 0.8f);
}

// Saved values beyond the sliders' authored ranges are brought within them, named in the log, and
// the corrected value is what is applied and saved.
TEST_F(SettingsTest, SavedValuesBeyondTheSlidersAreClampedAndNamed) {
    // The store is filled before the start, so the values come in the way a saved game would.
    // Clearing the log leaves only the lines of this start. The sensitivity of -1e30 ends at the
    // range's minimum, the volume of 1e30 at 1 and the music volume of -1 at 0.
    ASSERT_TRUE(store.SetString("PlayerData",
                                R"({"settings":{"sensitivity":-1e30,"volume":1e30,"musicVolume":-1}})"));
    eng::Log::Clear();
    StartGame();
    EXPECT_EQ(look->rate, settings->sensitivityRange.min);
    EXPECT_EQ(eng::AudioListener::volume, 1.f);
    EXPECT_EQ(music->volume, 0.f);
    for (const char* field : {"settings.sensitivity", "settings.volume", "settings.musicVolume"})
        EXPECT_TRUE(eng::Log::Contains(field, eng::LogLevel::Warning)) << field;
    // Saving writes the corrected number over the stored one, so the value out of range does not
    // come back at the next start.
    game::Session::Of(*scene).Require<game::SessionData>().Save();
    EXPECT_EQ(Stored()["settings"]["sensitivity"], settings->sensitivityRange.min);
}

}  // namespace
}  // namespace test

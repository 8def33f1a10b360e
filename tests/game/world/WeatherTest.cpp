/*
 * Drives a weather cycle through simulated time and checks the blend curve, the order and timing
 * of switches, the effects of rain and blood night, pausing and forced switches. The fixture
 * prepares four weathers and a field that records what it is told, and Build puts a chosen list of
 * weathers on a scene object with a sound source and a rain child. Tests then move time on with
 * Run and read the component's state directly. Build has to come first, since it fills the
 * pointers the tests use. The times in the tests are sums of the fixture's durations and its 10 s
 * blend.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestClips.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/FieldWeather.h"
#include "game/core/Session.h"
#include "game/world/Weather.h"
#include "support/SceneFixture.h"

namespace game {
namespace {

// The field as the weather sees it: what it was told, in order.
class RecordingField final : public FieldWeather {
public:
    void SetStockMultiply(int32_t m) override { multiply = m; }
    int32_t StockMultiply() const override { return multiply; }
    void AddFastGrowthToAll(float seconds) override { boosts.push_back(seconds); }
    // Starts at a value the weather is not expected to send, so a later 0 shows that the weather
    // really reported it.
    int32_t multiply = -1;
    std::vector<float> boosts;
};

// Builds a weather whose settings scale with one shade, so that a blend can be checked by simple
// arithmetic: halfway between shade 0 and shade 1, fogPower is 5 and fogDensity 0.05. The colour
// channel that carries the shade varies (green in nightColor, red in moonColor), so a test has to
// read the right one.
WeatherObject Make(WeatherType type, float duration, float shade) {
    WeatherObject w;
    w.weatherType = type;
    w.weatherData.weatherDuration = duration;
    auto& p = w.weatherData.weatherProperties;
    p.fogColor = {shade, shade, shade, 1.f};
    p.nightColor = {0.f, shade, 1.f, 1.f};
    p.moonColor = {shade, 0.f, 0.f, 1.f};
    p.sceneFogColor = {shade, 1.f, 0.f, 1.f};
    p.sceneColor = {1.f, shade, 1.f, 1.f};
    p.directionalLightColor = {shade, shade, 0.f, 1.f};
    p.fogPower = 10.f * shade;
    p.dayBlendFactor = shade;
    p.fogDensity = 0.1f * shade;
    p.sceneIntensity = 2.f * shade;
    p.directionalLightIntensity = 3.f * shade;
    return w;
}

class WeatherTest : public ::test::SceneFixture {
protected:
    WeatherTest() {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        NewScene({.audio = true});
        // Attached before Build, because by the end of Build the weather has already reported a
        // multiplier of 0.
        Session::Of(*scene).Attach<FieldWeather>(field);
        // Day 20 s, night 30 s, rain 40 s, blood night 50 s; 10 s blends.
        day = Make(WeatherType::Day, 20.f, 0.f);
        night = Make(WeatherType::Night, 30.f, 1.f);
        rain = Make(WeatherType::Rain, 40.f, 0.5f);
        bloodNight = Make(WeatherType::BloodNight, 50.f, 0.25f);
    }

    // The fields are set inside the Load call, so they are in place before the first step. The
    // list must not be empty, and currentWeather has to be its first entry because the cycle
    // starts at index 0.
    Weather& Build(std::vector<WeatherObject> list) {
        scene->Load([&] {
            eng::GameObject* object = scene->CreateObject("Weather");
            source = object->AddComponent<eng::AudioSource>();
            source->clip = eng::test::ToneClip("rain", 1.0);
            rainObject = scene->CreateObject("Rain", object);
            weather = object->AddComponent<Weather>();
            weather->weathers = list;
            weather->currentWeather = list.front();
            weather->_rain = rainObject;
            weather->weatherSwitchDuration = 10.f;
        });
        // A step of no length starts the component without using up any of the first weather's
        // time, so Run(20) on a 20 s day ends exactly at its switch.
        scene->Step(0.0);  // first active
        return *weather;
    }
    // Steps of a quarter second, which add up exactly.
    void Run(double seconds) { Seconds(seconds, 0.25); }

    RecordingField field;
    WeatherObject day, night, rain, bloodNight;
    Weather* weather = nullptr;
    eng::AudioSource* source = nullptr;
    eng::GameObject* rainObject = nullptr;
};

// The weight follows (1 - cos(pi t)) / 2, so 0.25 gives about 0.146 and 0.75 about 0.854. A t
// outside 0 to 1 is held at the nearer end: -1 gives 0 and 3 gives 1.
TEST(WeatherBlendTest, TheWeightStartsAndEndsFlat) {
    struct Case {
        float t, weight;
    };
    for (const Case& c : std::vector<Case>{{-1.f, 0.f},
                                           {0.f, 0.f},
                                           {0.25f, (1.f - std::cos(3.14159265f / 4)) / 2},
                                           {0.5f, 0.5f},
                                           {0.75f, (1.f - std::cos(3.f * 3.14159265f / 4)) / 2},
                                           {1.f, 1.f},
                                           {3.f, 1.f}}) {
        EXPECT_NEAR(c.weight, Weather::BlendWeight(c.t), 1e-6f) << c.t;
    }
}

TEST_F(WeatherTest, TheShownSettingsAreHalfwayAtHalfTheSwitchAndExactlyTheNewOnesAtTheEnd) {
    Build({day, night});
    EXPECT_EQ(day.weatherData.weatherProperties, weather->realtimeWeatherProperties);
    Run(20);  // the day's duration: the blend to night starts
    ASSERT_TRUE(weather->weatherSwitching);
    // Half of the 10 s blend, where the weight is 0.5 and the settings lie midway between the
    // day's shade 0 and the night's shade 1.
    Run(5);
    const WeatherProperties& shown = weather->realtimeWeatherProperties;
    EXPECT_NEAR(0.5f, shown.fogColor.r, 1e-6f);
    EXPECT_NEAR(0.5f, shown.nightColor.g, 1e-6f);
    EXPECT_NEAR(0.5f, shown.moonColor.r, 1e-6f);
    EXPECT_NEAR(0.5f, shown.sceneFogColor.r, 1e-6f);
    EXPECT_NEAR(0.5f, shown.sceneColor.g, 1e-6f);
    EXPECT_NEAR(0.5f, shown.directionalLightColor.g, 1e-6f);
    EXPECT_NEAR(5.f, shown.fogPower, 1e-5f);
    EXPECT_NEAR(0.5f, shown.dayBlendFactor, 1e-6f);
    EXPECT_NEAR(0.05f, shown.fogDensity, 1e-6f);
    EXPECT_NEAR(1.f, shown.sceneIntensity, 1e-6f);
    EXPECT_NEAR(1.5f, shown.directionalLightIntensity, 1e-6f);
    // The old weather stays current until the blend away from it has finished.
    EXPECT_EQ(WeatherType::Day, weather->currentWeather.weatherType);
    Run(5);
    EXPECT_FALSE(weather->weatherSwitching);
    EXPECT_EQ(WeatherType::Night, weather->currentWeather.weatherType);
    // Compared without a tolerance: the end of a blend must leave the target's own settings, not a
    // rounded mix.
    EXPECT_EQ(night.weatherData.weatherProperties, weather->realtimeWeatherProperties);
    // One second short of the night's 30 s, so no new blend may have begun.
    Run(29);
    EXPECT_EQ(night.weatherData.weatherProperties, weather->realtimeWeatherProperties);
    EXPECT_FALSE(weather->weatherSwitching);
}

TEST_F(WeatherTest, EachWeatherTakesItsBlendPlusItsDurationAndTheListWrapsAround) {
    Build({day, night, rain, bloodNight});
    struct Step {
        double after;  // seconds since the previous step
        WeatherType current;
        bool switching;
        int index;
    };
    // The index moves to the target when a blend starts, while the current weather changes when it
    // ends: at 20 s the index is 1 but the weather is still Day, and at 30 s it is Night. A round
    // takes 140 s of durations plus 40 s of blends, so Day is back at 180 s. The 19.75 and 9.75
    // steps stop one frame early to pin a change to its exact frame.
    const Step steps[] = {
        {0, WeatherType::Day, false, 0},         {19.75, WeatherType::Day, false, 0},
        {0.25, WeatherType::Day, true, 1},       {9.75, WeatherType::Day, true, 1},
        {0.25, WeatherType::Night, false, 1},    {30, WeatherType::Night, true, 2},
        {10, WeatherType::Rain, false, 2},       {40, WeatherType::Rain, true, 3},
        {10, WeatherType::BloodNight, false, 3}, {50, WeatherType::BloodNight, true, 0},
        {10, WeatherType::Day, false, 0},        {20, WeatherType::Day, true, 1},
    };
    double t = 0;
    for (const Step& s : steps) {
        Run(s.after);
        t += s.after;
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        EXPECT_EQ(s.current, weather->currentWeather.weatherType);
        EXPECT_EQ(s.switching, weather->weatherSwitching);
        EXPECT_EQ(s.index, weather->weatherIndex);
    }
}

TEST_F(WeatherTest, EffectsLastFromTheEndOfTheirBlendToTheEndOfTheNext) {
    Build({day, rain, bloodNight});
    EXPECT_EQ(0, field.multiply);
    EXPECT_FALSE(rainObject->activeSelf());
    Run(20 + 10);  // rain has switched in
    // The boost is given when the rain becomes current and lasts as long as the rain itself, 40 s.
    EXPECT_EQ(std::vector<float>{40.f}, field.boosts);
    EXPECT_TRUE(rainObject->activeSelf());
    EXPECT_TRUE(source->isPlaying());
    Run(40 + 5);  // halfway into the blend to blood night: still raining
    EXPECT_TRUE(rainObject->activeSelf());
    EXPECT_EQ(0, field.multiply);
    Run(5);
    EXPECT_FALSE(rainObject->activeSelf());
    EXPECT_EQ(Weather::kBloodNightStockMultiply, field.multiply);
    Run(50 + 9.75);  // the blend to day has almost finished: the bonus holds
    EXPECT_EQ(Weather::kBloodNightStockMultiply, field.multiply);
    Run(0.25);
    EXPECT_EQ(0, field.multiply);
    EXPECT_EQ(std::vector<float>{40.f}, field.boosts);  // one boost per rain
}

TEST_F(WeatherTest, TheRainSoundFadesInAndOutAndAnInterruptedFadeGoesOnFromTheVolumeReached) {
    Build({rain, day});
    // Rain is the first weather: its fade-in starts with the cycle.
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    Run(1);
    // A full fade takes 2 s and the step of no length in Build added nothing to it, so one second
    // gives half volume.
    EXPECT_NEAR(0.5f, source->volume, 1e-6f);
    Run(1);
    EXPECT_FLOAT_EQ(1.f, source->volume);
    // The day switches in on the last frame of this: the fade-out takes its first step in that frame.
    Run(38 + 10);
    // One quarter-second frame of the 2 s fade-out: 1 - 0.25 / 2 = 0.875.
    EXPECT_NEAR(0.875f, source->volume, 1e-5f);
    Run(0.75);
    EXPECT_NEAR(0.5f, source->volume, 1e-5f);
    // Rain again while the fade-out runs (its first step counts the frame just stepped, as any fade).
    weather->FadeAudio(true);
    // A fade takes 2 s from whatever volume it starts at, so from 0.5 it climbs 0.25 a second.
    // With the frame already counted, 0.75 s more makes one second and a volume of 0.75.
    Run(0.75);
    EXPECT_NEAR(0.75f, source->volume, 1e-5f);
    Run(1);
    EXPECT_FLOAT_EQ(1.f, source->volume);
    EXPECT_TRUE(source->isPlaying());
    weather->FadeAudio(false);
    Run(2);
    EXPECT_FLOAT_EQ(0.f, source->volume);
    // A finished fade-out also stops the source, instead of leaving it playing at zero volume.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(WeatherTest, NothingAdvancesWhilePaused) {
    Build({day, night});
    Run(25);  // halfway into the blend
    // A copy, not a reference, since it is compared with the live settings after the pause.
    const WeatherProperties shown = weather->realtimeWeatherProperties;
    const float switchTime = weather->currentSwitchTime;
    eng::Time::SetTimeScale(0.f);
    Run(100);
    EXPECT_EQ(shown, weather->realtimeWeatherProperties);
    EXPECT_EQ(switchTime, weather->currentSwitchTime);
    eng::Time::SetTimeScale(1.f);
    Run(5);
    EXPECT_EQ(WeatherType::Night, weather->currentWeather.weatherType);
    // The duration timer stands still too.
    eng::Time::SetTimeScale(0.f);
    Run(100);
    EXPECT_FALSE(weather->weatherSwitching);
    // The night became current on the last frame before the pause, so its whole duration is still
    // left.
    EXPECT_FLOAT_EQ(30.f, weather->TimeLeft());
    eng::Time::SetTimeScale(1.f);
    Run(30);
    EXPECT_TRUE(weather->weatherSwitching);
}

TEST_F(WeatherTest, ForcingTheNextSwitchStartsItOrCompletesTheRunningBlend) {
    Build({day, night, rain});
    Run(3);
    weather->ForceNextSwitch();
    EXPECT_TRUE(weather->weatherSwitching);
    EXPECT_EQ(WeatherType::Night, weather->targetWeather.weatherType);
    Run(17);  // the old duration timer no longer runs: no second switch at 20 s
    // The forced blend ended at 13 s, so night has used 7 of its 30 s and the index rests at 1.
    EXPECT_EQ(1, weather->weatherIndex);
    EXPECT_EQ(WeatherType::Night, weather->currentWeather.weatherType);
    weather->ForceNextSwitch();
    EXPECT_TRUE(weather->weatherSwitching);
    // Called during a blend, this finishes it at once: no time is stepped in between, yet the rain
    // is current with its exact settings and its boost has been given.
    weather->ForceNextSwitch();
    EXPECT_FALSE(weather->weatherSwitching);
    EXPECT_EQ(WeatherType::Rain, weather->currentWeather.weatherType);
    EXPECT_EQ(rain.weatherData.weatherProperties, weather->realtimeWeatherProperties);
    EXPECT_EQ(std::vector<float>{40.f}, field.boosts);  // the forced rain boosts like any other
}

}  // namespace
}  // namespace game

/*
 * Checks which clip, source and pitch the UISound operations use. With the pitch flag set, an
 * ordinary sound plays at a random pitch from 0.9 to 1, and without it at 1. Harvests ignore the
 * flag: each one raises the pitch of their own source by 0.05, up to 2.5, until 1.5 s of game time
 * without a harvest brings it back to 1. Play events appear on a step, so tests trigger, step and
 * then read.
 */
#include <functional>

#include <gmock/gmock.h>

#include "game/audio/SoundFixture.h"
#include "game/core/Session.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

class UISoundTest : public test::SoundFixture {
protected:
    void SetUp() override { sound = MakeUISound(); }
    UISound* sound = nullptr;
};

// The session must forget the component when its object is destroyed, or later lookups would
// return a dangling pointer.
TEST_F(UISoundTest, RegistersAsManagerWhileItLives) {
    EXPECT_EQ(Session::Of(scene).Get<UISound>(), sound);
    scene.DestroyImmediate(&sound->gameObject());
    EXPECT_EQ(Session::Of(scene).Get<UISound>(), nullptr);
}

TEST_F(UISoundTest, EachOperationPlaysItsClipOnTheMainSource) {
    struct Case {
        const char* clip;
        std::function<void(UISound&, bool)> play;
    };
    // Harvest is not in the table, because it plays on the other source and follows its own pitch
    // rule.
    const Case cases[] = {
        {"click", &UISound::PlayClick},
        {"clickShort", &UISound::PlayClickShort},
        {"close", &UISound::PlayClose},
        {"sucsessful", &UISound::PlaySucsessful},
        {"pop", &UISound::PlayPop},
        {"error", &UISound::PlayError},
        {"buy", &UISound::PlayBuy},
        {"getMoney", &UISound::PlayGetMoney},
        {"growth", &UISound::PlayGrowth},
        {"shovelDig", &UISound::PlayShovelDig},
        {"textWrite", &UISound::PlayTextWrite},
        {"ding", &UISound::PlayDing},
        {"reward", &UISound::PlayReward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        null->ClearEvents();
        // Only the first call may use this number. The second passes false and has to play at
        // exactly 1. Both are made before the step, so each event must keep its own pitch.
        eng::Random::QueueFloat(0.93f);
        c.play(*sound, true);
        c.play(*sound, false);
        scene.Step(0.01);
        EXPECT_THAT(Pitches(c.clip), ElementsAre(FloatEq(0.93f), FloatEq(1.f)));
        ASSERT_EQ(null->Plays().size(), 2u);
        EXPECT_TRUE(null->Plays()[0].oneShot);
    }
}

TEST_F(UISoundTest, RandomPitchStaysWithinNinetyToOneHundredPercent) {
    // A fixed seed makes the 200 draws the same on every run.
    eng::Random::Seed(7);
    for (int i = 0; i < 200; ++i) sound->PlayClick(true);
    scene.Step(0.01);
    const auto pitches = Pitches("click");
    ASSERT_EQ(pitches.size(), 200u);
    for (float p : pitches) {
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.f);
    }
}

// The growth sound leaves a pitch of 0.9 behind. The error sound has to set 1 itself and not
// inherit it.
TEST_F(UISoundTest, ErrorWithoutPitchChangePlaysAtOneRightAfterAPitchedSound) {
    eng::Random::QueueFloat(0.9f);
    sound->PlayGrowth(true);
    sound->PlayError(false);
    scene.Step(0.01);
    EXPECT_THAT(Pitches("growth"), ElementsAre(FloatEq(0.9f)));
    EXPECT_THAT(Pitches("error"), ElementsAre(FloatEq(1.f)));
}

TEST_F(UISoundTest, RandomOfPicksUniformlyFromTheList) {
    sound->_buySound = {Clip("buyA"), Clip("buyB"), Clip("buyC")};
    // The queued integers are indexes into the list: 2 gives buyC and 0 gives buyA.
    eng::Random::QueueInt(2);
    eng::Random::QueueInt(0);
    sound->PlayBuy(false);
    sound->PlayBuy(false);
    scene.Step(0.01);
    const auto plays = null->Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "buyC");
    EXPECT_EQ(plays[1].clip, "buyA");
}

// The clips are removed while the sources are still in place, so the first two calls really meet
// an empty list and a null clip. The sources go afterwards, one at a time.
TEST_F(UISoundTest, MissingClipsAndSourcesPlayNothing) {
    sound->_errorSound.clear();
    sound->_clickSonud = nullptr;
    sound->PlayError(false);
    sound->PlayClick(false);
    sound->_audioSource = nullptr;
    sound->PlayPop(false);
    sound->_audioSource_PickUp = nullptr;
    sound->PlayHorvest(true);
    scene.Step(0.01);
    EXPECT_TRUE(null->Plays().empty());
}

TEST_F(UISoundTest, NotificationPopPlaysThroughPlaySoundWithVariation) {
    eng::Random::QueueFloat(0.95f);
    sound->PlaySound(sound->_popSound, true);
    scene.Step(0.01);
    EXPECT_THAT(Pitches("pop"), ElementsAre(FloatEq(0.95f)));
}

TEST_F(UISoundTest, HarvestsClimbInPitchAndDropBackAfterAPause) {
    // Two harvests 1 s apart, a third 2 s after the second.
    sound->PlayHorvest(true);
    // 1 s is shorter than the 1.5 s countdown, so the next harvest plays at 1.05. The 2 s wait
    // after it is longer, so the third is back at 1.
    Run(1.0);
    sound->PlayHorvest(false);
    Run(2.0);
    sound->PlayHorvest(true);
    scene.Step(0.01);
    EXPECT_THAT(Pitches("harvest"), ElementsAre(FloatEq(1.f), FloatEq(1.05f), FloatEq(1.f)));
    EXPECT_TRUE(null->Plays("harvest")[0].oneShot);
    EXPECT_TRUE(Pitches("click").empty());
}

TEST_F(UISoundTest, PickUpPitchResetsOnlyOneAndAHalfSecondsAfterTheLastHarvest) {
    sound->PlayHorvest(true);
    Run(1.0);
    sound->PlayHorvest(true);  // restarts the countdown
    Run(1.0);
    // The source already holds the pitch for the next harvest: the two so far played at 1 and
    // 1.05. The first countdown would have ended at 1.5 s, so 1.1 at 2 s shows that it was
    // restarted.
    EXPECT_FLOAT_EQ(sound->_audioSource_PickUp->pitch, 1.1f);
    Run(0.6);
    EXPECT_FLOAT_EQ(sound->_audioSource_PickUp->pitch, 1.f);
}

// Thirty raises of 0.05 lead from 1 to 2.5. Index 29 therefore plays at 1 + 29 x 0.05 = 2.45, and
// those after it stay at 2.5.
TEST_F(UISoundTest, FortyQuickHarvestsStopAtTwoAndAHalf) {
    for (int i = 0; i < 40; ++i) {
        sound->PlayHorvest(true);
        scene.Step(0.02);
    }
    EXPECT_FLOAT_EQ(sound->_audioSource_PickUp->pitch, 2.5f);
    const auto pitches = Pitches("harvest");
    ASSERT_EQ(pitches.size(), 40u);
    EXPECT_FLOAT_EQ(pitches.back(), 2.5f);
    EXPECT_NEAR(pitches[29], 2.45f, 1e-4f);
}

TEST_F(UISoundTest, PickUpResetWaitsGameTimeSoItHoldsWhilePaused) {
    sound->PlayHorvest(true);
    eng::Time::SetTimeScale(0.f);
    // Twice the length of the countdown, yet none of it counts at time scale 0.
    Run(3.0);
    EXPECT_FLOAT_EQ(sound->_audioSource_PickUp->pitch, 1.05f);
    // The scale is static, so it must be put back for the tests that follow as well as for the
    // countdown.
    eng::Time::SetTimeScale(1.f);
    Run(1.6);
    EXPECT_FLOAT_EQ(sound->_audioSource_PickUp->pitch, 1.f);
}

}  // namespace
}  // namespace game

/*
 * Steps a scene that holds the save store and checks when play time is added up and when it is
 * written. Start has to come first, because it makes the scene the components are added to.
 */
#include "PersistenceFixture.h"
#include "engine/core/Time.h"
#include "game/persistence/PlayTime.h"
#include "game/persistence/SessionData.h"

namespace {
class PlayTimeTest : public test::PersistenceFixture {};
}  // namespace

TEST_F(PlayTimeTest, CountsWholeTenSecondBlocksAndWritesEachOne) {
    game::Saves& saves = Start();
    scene->CreateObject("PlayTime")->AddComponent<game::PlayTime>();
    // 1500 frames of 1/60 second are 25 seconds: two full blocks give 20 and two writes, and the
    // last 5 seconds are not counted yet.
    for (int i = 0; i < 25 * 60; ++i) scene->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(20.f, saves.Save.playerData.playTime);
    EXPECT_EQ(2, saves.writeCount());
    EXPECT_FLOAT_EQ(20.f, Stored()["playerData"]["playTime"].get<float>());
}

TEST_F(PlayTimeTest, StandsStillWhileThePauseHoldsTime) {
    game::Saves& saves = Start();
    scene->CreateObject("PlayTime")->AddComponent<game::PlayTime>();
    // The scale is static and outlives the scene, so it is set back to 1 below for the tests that
    // follow. The 15 seconds of frames would fill one block if time were running.
    eng::Time::SetTimeScale(0.f);
    for (int i = 0; i < 15 * 60; ++i) scene->Step(1.0 / 60);
    eng::Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(0.f, saves.Save.playerData.playTime);
}

TEST_F(PlayTimeTest, SessionSaveWritesTheDocumentEachTime) {
    game::Saves& saves = Start();
    auto* session = scene->CreateObject("Session")->AddComponent<game::SessionData>();
    saves.Save.playerData.coins = 71;
    session->Save();
    // Stored waits for the writer thread, so the first save is finished before the second begins
    // and the two count as separate writes.
    EXPECT_EQ(71, Stored()["playerData"]["coins"]);
    saves.Save.playerData.coins = 72;
    session->Save();
    EXPECT_EQ(72, Stored()["playerData"]["coins"]);
    EXPECT_EQ(2, saves.writeCount());
}

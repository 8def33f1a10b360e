/*
 * Checks the growth arithmetic with tables of cases: the progress made in one frame, the planting
 * time that matches a given progress, and the catching up after an absence. Progress runs from 0
 * to 1, growth times are in seconds and stamps in milliseconds. The current moment is passed in,
 * so no result depends on the clock.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/GrowthRules.h"

using namespace game;

namespace {
// A float of this size moves in steps of 131072 ms, so the differences expected below hold only if
// the stamps stay in 64-bit integers.
constexpr int64_t kNow = 1'700'000'000'000;
}

TEST(GrowthRulesTest, StepGrowsAtTheRecordsRate) {
    struct Case {
        const char* what;
        float progress, totalGrowthTime, dt, speed, expected;
    };
    // The step is progress + dt x speed / total: 0.5 + 0.5 x 1 / 4 = 0.625. The limit to 0..1
    // applies to the result, since -0.5 + 0.25 = -0.25 is expected to give 0.
    const Case cases[] = {
        {"a quarter a second over four seconds", 0.5f, 4.f, 0.5f, 1.f, 0.625f},
        {"a boost doubles the rate", 0.5f, 4.f, 0.5f, 2.f, 0.75f},
        {"a paused frame adds nothing", 0.25f, 4.f, 0.f, 1.f, 0.25f},
        {"a frame gone backwards adds nothing", 0.25f, 4.f, -1.f, 1.f, 0.25f},
        {"no growth time grows at once", 0.f, 0.f, 0.016f, 1.f, 1.f},
        {"no growth time still waits for a frame", 0.f, 0.f, 0.f, 1.f, 0.f},
        {"never past grown", 0.9f, 4.f, 1.f, 1.f, 1.f},
        {"a grown record stays", 1.f, 4.f, 1.f, 2.f, 1.f},
        {"a negative progress is brought into range", -0.5f, 4.f, 1.f, 1.f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, growth::Step(c.progress, c.totalGrowthTime, c.dt, c.speed)) << c.what;
}

TEST(GrowthRulesTest, StampsCoverTheProgressMade) {
    struct Case {
        const char* what;
        int64_t plantedTime;
        float progress, totalGrowthTime;
        int64_t expected;
    };
    // The stamp is now minus progress x total: half of 40 s puts it 20'000 ms back. A planted time
    // of 0 means unstamped and must stay 0.
    const Case cases[] = {
        {"half of forty seconds", 5, 0.5f, 40.f, kNow - 20'000},
        {"rounded to the millisecond", 5, 0.3f, 10.f, kNow - 3'000},
        {"an unstamped record keeps no stamp", 0, 0.5f, 40.f, 0},
        {"a grown record keeps its stamp", 5, 1.f, 40.f, 5},
        {"a record without a growth time keeps its stamp", 5, 0.5f, 0.f, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, growth::StampForWriting(c.plantedTime, c.progress, c.totalGrowthTime, kNow))
            << c.what;
    // StampAt is given no planted time, so it has no earlier stamp to keep.
    EXPECT_EQ(kNow - 20'000, growth::StampAt(kNow, 0.5f, 40.f));
}

TEST(GrowthRulesTest, CatchUpCountsTheTimeAwayOnce) {
    struct Case {
        const char* what;
        float progress, totalGrowthTime;
        int64_t plantedTime;
        float expectedProgress;
        int64_t expectedStamp;
        double expectedAway;
    };
    // The stamp already covers the progress made, so 75 s of 100 s gives 0.75, not 0.25 + 0.75.
    // Progress is never lowered: 0.9 against a stamp of 10 s stays, and the stamp moves back to 90
    // s. The time away is reported unclipped, even when negative.
    const Case cases[] = {
        {"restamped just now: nothing more", 0.25f, 100.f, kNow - 25'000, 0.25f, kNow - 25'000, 25.0},
        {"fifty seconds away", 0.25f, 100.f, kNow - 75'000, 0.75f, kNow - 75'000, 75.0},
        {"away longer than the growth", 0.25f, 100.f, kNow - 200'000, 1.f, kNow, 200.0},
        {"a clock set back changes nothing", 0.5f, 100.f, kNow + 5'000, 0.5f, kNow + 5'000, -5.0},
        {"the same moment changes nothing", 0.5f, 100.f, kNow, 0.5f, kNow, 0.0},
        {"progress ahead of the stamp is kept", 0.9f, 100.f, kNow - 10'000, 0.9f, kNow - 90'000, 10.0},
        {"no growth time is grown", 0.f, 0.f, kNow - 1, 1.f, kNow, 0.001},
    };
    for (const Case& c : cases) {
        const growth::CatchUp got =
            growth::CatchUpOffline(c.progress, c.totalGrowthTime, c.plantedTime, kNow);
        EXPECT_EQ(c.expectedProgress, got.progress) << c.what;
        EXPECT_EQ(c.expectedStamp, got.plantedTime) << c.what;
        EXPECT_DOUBLE_EQ(c.expectedAway, got.awaySeconds) << c.what;
    }
}

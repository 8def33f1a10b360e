// The `grow` console command in the whole game: a big farm of grown plants at once, on every plot,
// kept by the store across a restart; a bad count changes nothing.
#include <set>

#include "GameFixture.h"

namespace {

class GrowCommandTest : public test::GameFixture {};

TEST_F(GrowCommandTest, FillsEveryPlotWithGrownPlantsThatARestartKeeps) {
    ASSERT_NO_FATAL_FAILURE(StartWithInput());
    const size_t before = Live()["plants"].size();
    for (const char* bad : {"grow", "grow 0", "grow -3", "grow 2.5", "grow many", "grow 20001", "grow 5 6"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(run->console.Execute(bad).failed());
    }
    EXPECT_EQ(Live()["plants"].size(), before);

    Do("grow 40");
    Wait(0.2);
    const auto check = [&] {
        const auto plants = Live()["plants"];
        ASSERT_EQ(plants.size(), before + 40);
        std::set<int> kinds;
        for (const auto& p : plants) {
            EXPECT_TRUE(p["isGrown"].get<bool>()) << p.dump();
            kinds.insert(p["itemId"].get<int>());
        }
        EXPECT_GE(kinds.size(), 8u);  // the mix of kinds, not one
        const auto gardens = State()["save"]["farmData"]["gardens"];
        ASSERT_EQ(gardens.size(), 8u);
        for (const auto& open : gardens) EXPECT_TRUE(open.get<bool>());
    };
    ASSERT_NO_FATAL_FAILURE(check());

    ASSERT_NO_FATAL_FAILURE(StartWithInput());  // the same store: the game closed and opened again
    ASSERT_NO_FATAL_FAILURE(check());
}

}  // namespace

// The whole game, headless, played the way a player plays it: through the sellers, the shop
// buttons, the plots, the plants and the sale page, then closed and started again.
#include <chrono>

#include "GameFixture.h"

using nlohmann::json;

namespace {
class CourseOfPlayTest : public test::GameFixture {};
}  // namespace

TEST_F(CourseOfPlayTest, BuyPlantGrowHarvestSellAndComeBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(20, Live()["coins"]);
    EXPECT_TRUE(Live()["tutorial"]["lineShown"].get<bool>());
    EXPECT_EQ(json::array({"DailyReward"}), Live()["pages"]);  // a new player is offered day 1
    Do("ui DailyRewardUI/Pages/DailyReward/Close");

    // 1. Buy two carrot seeds from the seed seller.
    Do("use SeedSeller");
    Wait(4);
    EXPECT_EQ(json::array({"Shop"}), Live()["pages"]);
    Do("ui EconomyUI/Pages/Shop/Rows/Row0/Buy");
    EXPECT_EQ(1, TrainingState());
    Do("ui EconomyUI/Pages/Shop/Rows/Row0/Buy");
    Do("ui EconomyUI/Pages/Shop/Close");
    json live = Live();
    EXPECT_EQ(0, live["coins"]);
    ASSERT_EQ(2u, live["inventory"]["items"].size());
    EXPECT_EQ("seed", live["inventory"]["items"][1]["kind"]);
    EXPECT_EQ(2, live["inventory"]["items"][1]["amount"]);

    // 2. Plant one on the first plot.
    Do("select 2");
    Do("plant Garden0");
    live = Live();
    ASSERT_EQ(1u, live["plants"].size());
    EXPECT_EQ(1, live["inventory"]["items"][1]["amount"]);
    EXPECT_EQ(2, TrainingState());
    const std::string plant = live["plants"][0]["object"];

    // 3. It grows in about half a minute.
    for (int s = 0; s < 60 && !Live()["plants"][0]["isGrown"].get<bool>(); ++s) Wait(1);
    ASSERT_TRUE(Live()["plants"][0]["isGrown"].get<bool>());

    // 4. Harvest it by using it.
    Do("use " + plant);
    Wait(0.05);  // the plant's object goes at the end of the frame
    live = Live();
    EXPECT_TRUE(live["plants"].empty());
    ASSERT_EQ(3u, live["inventory"]["items"].size());
    const json harvest = live["inventory"]["items"][2];
    EXPECT_EQ("harvest", harvest["kind"]);
    EXPECT_EQ(3, TrainingState());

    // 5. Sell it: base price x (weight + 1), nearest whole coin.
    Do("select 3");
    Do("use VegetableSeller");
    Wait(4);
    Do("ui EconomyUI/Pages/VegetableSellerInterface/SellHeld");
    const float weight = harvest["weight"].get<float>();
    const int expected = int(std::nearbyint(15.f * (weight + 1.f)));
    EXPECT_EQ(expected, Live()["coins"]);
    EXPECT_EQ(4, TrainingState());
    // The walk-through is over: its line and text go, and the player is told so.
    live = Live();
    EXPECT_FALSE(live["tutorial"]["lineShown"].get<bool>());
    EXPECT_EQ("", live["tutorial"]["text"]);
    bool toldWellDone = false;
    for (const json& card : live["notifications"])
        toldWellDone |= card["text"] == "Well done! The farm is yours now";
    EXPECT_TRUE(toldWellDone) << live["notifications"];

    // Plant the second seed and let it grow a while before closing the game.
    Do("select 2");
    Do("plant Garden0");
    Wait(10);
    Do("save");
    const json before = State()["save"];
    const float progressBefore = Live()["plants"][0]["progress"];
    EXPECT_GT(progressBefore, 0.2f);

    // 6. Start again: the document and the plant come back. The plant grew on the real clock while
    // the game was restarting, which takes longer on a busy machine.
    const auto closedAt = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(Start());
    const double secondsAway =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - closedAt).count();
    const json after = State()["save"];
    EXPECT_EQ(before["playerData"]["coins"], after["playerData"]["coins"]);
    EXPECT_EQ(4, after["playerData"]["trainingState"]);
    EXPECT_FALSE(Live()["tutorial"]["lineShown"].get<bool>()) << "hidden for good";
    EXPECT_EQ(before["inventory"], after["inventory"]);
    live = Live();
    ASSERT_EQ(1u, live["plants"].size());
    EXPECT_EQ(0, live["plants"][0]["itemId"]);
    EXPECT_GE(live["plants"][0]["progress"].get<float>(), progressBefore);
    // A carrot takes at least 30 s to grow, 15 s when watered; a second more covers the frames the
    // start steps.
    EXPECT_LT(live["plants"][0]["progress"].get<float>(), progressBefore + (secondsAway + 1.0) / 15.0);
    EXPECT_EQ(json::array({"DailyReward"}), live["pages"]);  // day 1 was never claimed: offered again
}

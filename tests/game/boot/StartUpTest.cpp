// Starting the game: the daily reward calendar over several starts, and a save that cannot be read.
#include "GameFixture.h"
#include "engine/assets/AssetLoader.h"
#include "engine/store/SettingsStore.h"

#include <set>
#include <sstream>

using nlohmann::json;

namespace {
class StartUpTest : public test::GameFixture {};

// The array counts from 0 while the buttons count from 1, so entry 0 belongs to Day1.
json Days(const json& live) {
    return live["dailyReward"]["days"];
}
}  // namespace

TEST_F(StartUpTest, DayOneGivesTwoCarrotSeedsAndTheNextDayComesTwentyFourHoursLater) {
    ASSERT_NO_FATAL_FAILURE(Start());
    json live = Live();
    EXPECT_TRUE(Days(live)[0]["claimable"].get<bool>());
    for (int d = 1; d < 7; ++d) EXPECT_FALSE(Days(live)[d]["claimable"].get<bool>()) << d;

    Do("ui DailyRewardUI/Pages/DailyReward/Days/Day1");
    live = Live();
    // Slot 0 is already taken in a new game, so the reward lands in slot 1.
    ASSERT_EQ(2u, live["inventory"]["items"].size());
    EXPECT_EQ(1, live["inventory"]["items"][1]["itemId"]);
    EXPECT_EQ(2, live["inventory"]["items"][1]["amount"]);
    EXPECT_EQ(json::parse(R"([{"text":"Reward received!","type":"Succses"}])"), live["notifications"]);
    EXPECT_TRUE(Days(live)[0]["claimed"].get<bool>());
    EXPECT_FALSE(Days(live)[0]["claimable"].get<bool>());
    // Execute is called directly because Do would fail the test on a refused command, and here the
    // refusal is the expected result.
    EXPECT_TRUE(run->console.Execute("ui DailyRewardUI/Pages/DailyReward/Days/Day1").failed())
        << "a claimed day cannot be pressed again";

    // A minute short of a day: nothing.
    clockOffsetSeconds = 86400 - 60;
    // The offset is handed over only when a run is built, so each jump in time needs a new Start.
    // The save lives on in the fixture's folder, which all the runs share.
    ASSERT_NO_FATAL_FAILURE(Start());
    live = Live();
    for (int d = 0; d < 7; ++d) EXPECT_FALSE(Days(live)[d]["claimable"].get<bool>()) << d;
    EXPECT_EQ(json::array(), live["pages"]);

    // A day later day 2 can be claimed, without the page opening by itself.
    clockOffsetSeconds = 86400 + 60;
    ASSERT_NO_FATAL_FAILURE(Start());
    live = Live();
    EXPECT_TRUE(Days(live)[1]["claimable"].get<bool>());
    EXPECT_EQ(json::array(), live["pages"]);
    Do("ui DailyRewardUI/OpenButton");
    Do("ui DailyRewardUI/Pages/DailyReward/Days/Day2");
    // The new game's 20 coins are untouched, since day 1 gave seeds, and day 2 adds 5000.
    EXPECT_EQ(20 + 5000, Live()["coins"]);
}

TEST_F(StartUpTest, AnUnreadableSaveIsKeptAsideAndThePlayerIsTold) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Two saves with different amounts tell the copies apart: the second write holds 778 and
    // leaves 777 as the copy before it.
    Do("coins 777");
    Do("save");
    Do("coins 778");
    Do("save");
    // The game is closed before the store is opened by hand, so nothing it writes on the way out
    // can replace the damaged text. The inner block then closes the store again before the next
    // Start.
    run.reset();
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "settings.db"));
        // The text breaks off in the middle of a value, so it cannot be parsed as JSON.
        ASSERT_TRUE(store.SetString("PlayerData", "{\"playerData\":{\"coins\":tr"));
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    Wait(0.1);
    const json live = Live();
    EXPECT_EQ(777, live["coins"]);  // the document before the last write
    EXPECT_EQ(
        "Your save could not be read: the game goes on from the copy made before the last save. "
        "The damaged save is kept in the store.",
        live["message"]);
    EXPECT_TRUE(eng::Log::Contains("PlayerData.unreadable.", eng::LogLevel::Warning));
    // Recovering from the copy must not leave saving in a failed state.
    EXPECT_EQ(json({{"state", "ok"}}), live["saving"]);
}

// A saved day outside the week is repaired to the last day claimed, so the week goes on.
TEST_F(StartUpTest, ADayOutsideTheWeekIsRepairedAndTheWeekGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    run.reset();
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "settings.db"));
        // Two claimed flags mean days 1 and 2 are done, so the day is repaired from 9 to index 1
        // and index 2 is next. A last reward time of 1 lies so far back that the day's wait is
        // long over.
        ASSERT_TRUE(store.SetString(
            "PlayerData",
            R"({"playerData":{"currentDay":9,"rewardGiveDays":[true,true],"lastRewardTime":1}})"));
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(eng::Log::Contains("saved day 9 is outside the week", eng::LogLevel::Warning));
    json live = Live();
    for (int d = 0; d < 7; ++d) EXPECT_EQ(Days(live)[d]["claimable"].get<bool>(), d == 2) << d;
    Do("ui DailyRewardUI/OpenButton");
    Do("ui DailyRewardUI/Pages/DailyReward/Days/Day3");
    // The saved day counts from 0, so claiming Day3 stores 2.
    EXPECT_EQ(2, State()["save"]["playerData"]["currentDay"]);
    EXPECT_TRUE(Days(Live())[2]["claimed"].get<bool>());
}

// The bot tests draw from index 50 upwards, so a list of 50 names or fewer would leave nothing to
// draw.
TEST(ContentTest, TheNamesListHoldsMoreThanFiftyDistinctNames) {
    eng::AssetLoader assets{GREENPLOT_CONTENT_DIR};
    const auto text = assets.LoadText("names");
    ASSERT_TRUE(text.has_value());
    std::set<std::string> names;
    std::istringstream lines(*text);
    // Reading by getline yields no extra entry for a feed after the last name, unlike ReadNames,
    // so the emptiness check catches only blank lines within the list.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.empty());
        EXPECT_TRUE(names.insert(line).second) << "twice: " << line;
    }
    EXPECT_GT(names.size(), 50u);
}

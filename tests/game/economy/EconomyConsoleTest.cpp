/*
 * Runs the economy's console commands against a fixture scene and checks both their effect and the
 * state they report. Commands are registered once in SetUp, before a scene is started, and find
 * the running game when they are executed. Each test therefore starts a scene and steps it before
 * the first command.
 */
#include <nlohmann/json.hpp>

#include "EconomyFixture.h"
#include "engine/console/Console.h"
#include "game/economy/EconomyConsole.h"

namespace game::test {
namespace {

class EconomyConsoleTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Output is appended piece by piece, since one command may write several times.
        console.SetOutput([this](std::string_view text) { output += text; });
        RegisterEconomyConsole(console);
    }
    // Clears the collected text first, because anything left from an earlier command would make it
    // invalid JSON.
    nlohmann::json Live() {
        output.clear();
        EXPECT_FALSE(console.Execute("state").failed());
        return nlohmann::json::parse(output)["live"];
    }
    eng::Console console;
    std::string output;
};

TEST_F(EconomyConsoleTest, CoinsSetsTheBalanceAndSavesIt) {
    Start(20);
    FarmProduct* row = MakeSeedShop();
    // Stepping the scene makes its session the one that console commands act on.
    Frames(1);
    // With stock left, the price colour depends on the balance alone: 10 coins do not cover the
    // seed price of 40.
    row->amount = 4;
    row->UpdateUI();
    EXPECT_FALSE(console.Execute("coins 10").failed());
    EXPECT_EQ(wallet->Balance(), 10);
    EXPECT_EQ(Stored()["playerData"]["coins"], 10);
    EXPECT_EQ(row->_price->color(), Hex(kUnaffordable));
    EXPECT_FALSE(console.Execute("coins 2147483647").failed());
    EXPECT_EQ(wallet->Balance(), 2147483647);
    // 2147483647 is the largest 32-bit signed value, so one more is refused. A refused command
    // must leave the balance as it was.
    for (const char* bad : {"coins", "coins ten", "coins 1.5", "coins -1", "coins 2147483648", "coins 1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(console.Execute(bad).failed());
        EXPECT_EQ(wallet->Balance(), 2147483647);
    }
}

TEST_F(EconomyConsoleTest, LiveStateShowsBalanceShopsAndSellers) {
    Start(55);
    FarmProduct* row = MakeSeedShop(90.f);
    MakeGadgetShop();
    Frames(1);
    row->amount = 0;
    row->UpdateUI();
    const auto live = Live();
    EXPECT_EQ(live["coins"], 55);
    ASSERT_EQ(live["seedShop"]["rows"].size(), 1u);
    EXPECT_EQ(live["seedShop"]["rows"][0]["itemId"], kCarrotSeeds);
    EXPECT_EQ(live["seedShop"]["rows"][0]["amount"], 0);
    EXPECT_EQ(live["seedShop"]["rows"][0]["price"], "Sold out");
    EXPECT_EQ(live["seedShop"]["timer"]["text"], "Restock in 01:29");
    // One frame of 1/60 s has passed, leaving about 89.98 s. The label drops the fraction and
    // shows 01:29, and the tolerance covers the frame.
    EXPECT_NEAR(live["seedShop"]["timer"]["seconds"].get<double>(), 90.0, 0.1);
    EXPECT_EQ(live["gadgetShop"]["rows"][0]["itemId"], kSprinkler);
    EXPECT_TRUE(live["sellers"].is_array());
}

}  // namespace
}  // namespace game::test

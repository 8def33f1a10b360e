/*
 * Runs the inventory's console commands as typed text and compares the result with the live model,
 * the quick row and the saved document. The commands are registered in the constructor, before
 * StartEmpty builds a scene, so they have to look the inventory up when they run. Live reads the
 * same inventory back through the console's state text.
 */
#include <nlohmann/json.hpp>

#include "InventoryFixture.h"
#include "engine/console/Console.h"
#include "game/inventory/InventoryConsole.h"

using namespace game;
using namespace game::test;
using nlohmann::json;

namespace {

class InventoryConsoleTest : public InventoryFixture {
protected:
    InventoryConsoleTest() {
        console.SetOutput([](std::string_view) {});
        RegisterInventoryConsole(console);
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // state the parse still runs.
    json Live() {
        const eng::CommandResult state = console.State();
        EXPECT_FALSE(state.failed()) << state.text;
        return json::parse(state.text)["live"]["inventory"];
    }
    eng::Console console;
};

}  // namespace

TEST_F(InventoryConsoleTest, GiveAddsADefaultStackOfTenOrTheGivenAmount) {
    Inventory& inv = StartEmpty();
    EXPECT_FALSE(console.Execute("give 3").failed());
    EXPECT_FALSE(console.Execute("give 2 4").failed());
    EXPECT_FALSE(console.Execute("give 1").failed());  // a seed id still gives a default stack
    ASSERT_EQ(3u, inv.items.size());
    // The three entries are plain defaults, so they stay in the order given: 3, 2, 1.
    EXPECT_EQ(3, inv.items[0]->itemId);
    EXPECT_EQ(10, inv.items[0]->amount);
    EXPECT_EQ(2, inv.items[1]->itemId);
    EXPECT_EQ(4, inv.items[1]->amount);
    EXPECT_EQ(nullptr, dynamic_cast<SeedData*>(inv.items[2].get()));
    EXPECT_EQ(3u, StoredInventory()["defaultItem"].size());

    // 7 is one past the last catalogue id. The size check after the loop shows that no refused
    // line added something before it failed.
    for (const char* bad : {"give", "give 7", "give -1", "give x", "give +-3", "give 3.5", "give 99999999999",
                            "give 2 0", "give 2 many", "give 2 3 4"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(console.Execute(bad).failed());
    }
    EXPECT_EQ(3u, inv.items.size());
}

TEST_F(InventoryConsoleTest, SelectActsLikeTheNumberKeys) {
    StartEmpty();
    inventory->AddItem(Default(kWateringCan), true);
    inventory->AddItem(Default(kSprinkler), true);
    EXPECT_FALSE(console.Execute("select 2").failed());
    EXPECT_EQ(quick[1], Current());
    // The command counts from 1, so 2 means quick[1]; choosing the selected slot again clears the
    // selection.
    EXPECT_FALSE(console.Execute("select 2").failed());
    EXPECT_EQ(nullptr, Current());
    EXPECT_FALSE(console.Execute("select 9").failed());  // beyond the row: ignored, like the key
    EXPECT_EQ(nullptr, Current());
    // 1 to 9 are valid even though this row has four slots; 0 and 10 fall just outside.
    for (const char* bad : {"select", "select 0", "select 10", "select one"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(console.Execute(bad).failed());
    }
}

TEST_F(InventoryConsoleTest, TheLiveStateListsEntriesSelectionHeldStackAndCaption) {
    StartEmpty();
    EXPECT_EQ(json::parse(R"({"items":[],"selectedSlot":-1,"held":null,"caption":""})"), Live());

    inventory->AddItem(Seeds(kCarrotSeeds, 2), true);
    // 0.5 is exact in binary, so the float weight equals the JSON number below.
    inventory->AddItem(Harvest(kCarrot, 0.5f, true), true);
    inventory->AddItem(Default(kWateringCan), true);
    // Zero-based: entry 2 is the carrot, sorted behind the can and the seeds.
    inventory->SelectSlot(2);
    const json live = Live();
    EXPECT_EQ(json::parse(R"([{"kind":"default","itemId":2,"amount":1},{"kind":"seed","itemId":1,"amount":2},
        {"kind":"harvest","itemId":0,"amount":1,"weight":0.5,"isGold":true,"isRainbow":false}])"),
              live["items"]);
    EXPECT_EQ(2, live["selectedSlot"]);
    EXPECT_EQ(live["items"][2], live["held"]);
    EXPECT_EQ("Carrot", live["caption"]);
}

// The farming console: plant, use, and the plants in the live state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "game/farming/FarmingConsole.h"
#include "game/farming/FieldFixture.h"

namespace test {
namespace {

// Each test gets its own console. SetUp registers the commands before StartField puts the plots
// into the scene, so a command has to look up its plot or plant when it runs, not when it is
// registered.
class FarmingConsoleTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        // Printed output is dropped; the tests read the results that Execute and State return.
        console.SetOutput([](std::string_view) {});
        game::RegisterFarmingConsole(console);
    }
    // Asks the console for its state and returns the plant list inside it. A missing key would
    // give null, which does not equal the empty array a bare field must report. EXPECT is used
    // because ASSERT macros cannot return from a function with a value.
    nlohmann::json LivePlants() {
        const auto state = console.State();
        EXPECT_FALSE(state.failed()) << state.text;
        return nlohmann::json::parse(state.text)["live"]["plants"];
    }
    eng::Console console;
};

TEST_F(FarmingConsoleTest, PlantChecksAndSpendsAsAClickOnThePlotWould) {
    StartField();
    struct Case {
        const char* line;
        bool ok;
        // The number of plants on the field after this line, counted from the start of the test
        // and not for the one command.
        size_t plantsAfter;
    } const cases[] = {
        {"plant Plot0", false, 0},  // no seed in the hand yet
        {"plant", false, 0},        // usage
        {"plant 1 2", false, 0},
        {"plant a b c", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(console.Execute(c.line).failed(), !c.ok);
        EXPECT_EQ(saves->plantedVegetables.size(), c.plantsAfter);
    }

    HoldSeeds(kCarrotSeed, 5);
    // The rows depend on their order: the third repeats the second and fails because that plant
    // now stands there.
    const Case held[] = {
        {"plant Plot0", true, 1},       // at the plot's position
        {"plant 1.5 0 1.5", true, 2},   // on the open plot
        {"plant 1.5 0 1.5", false, 2},  // the plant standing there takes the click
        {"plant 10 0 0", false, 2},     // the locked plot
        {"plant Plot1", false, 2},     {"plant 50 0 50", false, 2},  // nothing there
        {"plant Nowhere", false, 2},
    };
    for (const auto& c : held) {
        SCOPED_TRACE(c.line);
        const auto result = console.Execute(c.line);
        EXPECT_EQ(result.failed(), !c.ok) << result.text;
        EXPECT_EQ(saves->plantedVegetables.size(), c.plantsAfter);
    }
    EXPECT_EQ(saves->plantedVegetables[0]->position, eng::Vec3(0.f));
    // The ground box is 0.2 high with its centre at -0.1, so its top, where the plant must stand,
    // is at y = 0.
    EXPECT_NEAR(saves->plantedVegetables[1]->position.y, 0.f, 1e-4f);
    // Two of the seven lines planted, so 5 - 2 = 3 seeds remain; a refused line costs nothing.
    EXPECT_EQ(inventory->Held()->itemData->amount, 3);
}

TEST_F(FarmingConsoleTest, UseRunsTheInteractionOnlyWhenItCanBeUsed) {
    StartField();
    Plant(Record(kCarrot, 0.5f, 60.f));
    Plant(Record(kCarrot, 1.f, 60.f));
    Frames(1);

    EXPECT_TRUE(console.Execute("use Nowhere").failed());
    EXPECT_TRUE(console.Execute("use Managers").failed());  // no interaction there
    EXPECT_TRUE(console.Execute("use").failed());

    // Success means that an interaction was found, not that it harvested: the carrot at 0.5 stays
    // and the count is still 2.
    EXPECT_FALSE(console.Execute("use Plant-1").failed());  // still growing: nothing happens
    EXPECT_EQ(saves->plantedVegetables.size(), 2u);
    EXPECT_FALSE(console.Execute("use Plant-2").failed());
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);
    ASSERT_EQ(inventory->items.size(), 2u);  // the shovel of a new game and the harvest
}

TEST_F(FarmingConsoleTest, TheLiveStateListsEveryPlantWithItsFruits) {
    StartField();
    EXPECT_EQ(LivePlants(), nlohmann::json::array());

    auto carrot = Record(kCarrot, 0.25f, 60.f);
    carrot->isGold = true;
    Plant(carrot);
    Plant(Record(kBush, 1.f, 60.f));
    Frames(2);

    const auto plants = LivePlants();
    ASSERT_EQ(plants.size(), 2u);
    EXPECT_EQ(plants[0]["object"], "Plant-1");
    EXPECT_EQ(plants[0]["itemId"], kCarrot);
    // Compared with the record as it stands after the two frames, since growth may have moved it
    // on from 0.25.
    EXPECT_EQ(plants[0]["progress"].get<float>(), carrot->progress);
    EXPECT_EQ(plants[0]["isGrown"], false);
    EXPECT_EQ(plants[0]["isGold"], true);
    EXPECT_EQ(plants[0]["isRainbow"], false);
    EXPECT_FLOAT_EQ(plants[0]["weight"].get<float>(), 0.5f);
    EXPECT_EQ(plants[0]["fruits"], nlohmann::json::array());

    EXPECT_EQ(plants[1]["object"], "Plant-2");
    EXPECT_EQ(plants[1]["isGrown"], true);
    ASSERT_EQ(plants[1]["fruits"].size(), 3u);
    EXPECT_EQ(plants[1]["fruits"][0]["object"], "Fruit-2-1");
    // Fruit names carry the plant's number and then the fruit's, both counted from 1, so index 2
    // is Fruit-2-3.
    EXPECT_EQ(plants[1]["fruits"][2]["object"], "Fruit-2-3");
    EXPECT_EQ(plants[1]["fruits"][0]["itemId"], kBerry);

    // A fruit is addressed by its name.
    scene->FindByName("Fruit-2-2")->GetComponent<game::VegetableBase>()->vegetableData->progress = 1.f;
    // One frame runs between ripening the fruit and using it, and another between the harvest and
    // the next listing.
    Frames(1);
    EXPECT_FALSE(console.Execute("use Fruit-2-2").failed());
    Frames(1);
    EXPECT_EQ(LivePlants()[1]["fruits"].size(), 2u);
}

}  // namespace
}  // namespace test

// Holding the action key beside a row of grown plants harvests them one per search, nearest first.
#include <gtest/gtest.h>

#include "game/farming/PointerFixture.h"
#include "game/interaction/InteractionManager.h"

namespace test {
namespace {

// Runs a chooser against a row of plants with the key pressed once and kept down. The test watches
// the inventory size frame by frame, so a harvest shows up as growth of that list. The store and
// the chooser's selection are checked at the end.
class ChooserHarvestTest : public PointerFixture {};

TEST_F(ChooserHarvestTest, HoldingEBesideThreeGrownPlantsHarvestsThemOnePerSearch) {
    StartPointer(true);
    game::InteractionManager* chooser = nullptr;
    scene->Load([&] {
        chooser = scene->CreateObject("Chooser")->AddComponent<game::InteractionManager>();
        chooser->interactionLayer = eng::LayerMask::Layer(kPlantLayer);
    });
    // Nearest of the four at 0.5, so distance alone would pick it first; 1000 s of growth keeps it
    // unripe throughout.
    game::VegetableBase* growing = Plant(Record(kCarrot, 0.2f, 1000.f), {0.5f, 0.f, 0.f});
    for (float x : {3.f, 1.f, 2.f}) Plant(Record(kCarrot, 1.f, 60.f), {x, 0.f, 0.f});
    Frames(2);

    input.KeyDown(eng::Key::E);
    std::vector<size_t> harvestedAt;  // frame of each harvest
    size_t before = inventory->items.size();
    for (size_t frame = 0; frame < 12; ++frame) {
        Frames(1);
        const size_t now = inventory->items.size();
        if (now > before) harvestedAt.push_back(frame);
        before = now;
    }
    // Two harvests in one frame would add one entry here and leave fewer than three.
    ASSERT_EQ(harvestedAt.size(), 3u);
    for (size_t i = 1; i < harvestedAt.size(); ++i) EXPECT_GE(harvestedAt[i] - harvestedAt[i - 1], 2u);
    ASSERT_EQ(saves->plantedVegetables.size(), 1u);
    EXPECT_EQ(saves->plantedVegetables[0], growing->vegetableData);  // never offered while growing
    EXPECT_EQ(saves->Save.inventory.harvestedVegetables.size(), 3u);
    EXPECT_EQ(chooser->currentInteraction.get(), nullptr);
}

}  // namespace
}  // namespace test

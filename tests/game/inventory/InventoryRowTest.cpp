// The inventory model on its own: no scene, no save keeper, no catalogue.
#include "InventoryFixture.h"
#include "game/persistence/SaveDocument.h"

using namespace game;
using namespace game::test;

namespace {

// Three entries in sort order: a watering can, tomato seeds, a half-kilo carrot.
void FillThree(Inventory& inv, size_t slots) {
    inv.SetSlotCount(slots);
    inv.AddItem(Harvest(kCarrot, 0.5f), false);
    inv.AddItem(Seeds(kTomatoSeeds, 2), false);
    inv.AddItem(Default(kWateringCan), false);
}

std::vector<bool> Shown(const Inventory& inv) {
    std::vector<bool> shown;
    for (const QuickSlot& slot : inv.row) shown.push_back(slot.shown);
    return shown;
}

}  // namespace

TEST(InventoryRowTest, TheHandHoldsWhatTheSelectedSlotShowsEvenAfterAReSort) {
    Inventory inv;
    FillThree(inv, 4);
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), Shown(inv));
    EXPECT_EQ(nullptr, inv.Held());

    inv.SelectSlot(2);
    ASSERT_NE(nullptr, inv.Held());
    EXPECT_EQ(2, inv.Held()->slotId);
    EXPECT_EQ(inv.items[2], inv.Held()->itemData);
    EXPECT_EQ(kCarrot, inv.Held()->itemData->itemId);

    // A heavier potato sorts before the held carrot: the selected slot now shows, and holds, it.
    inv.AddItem(Harvest(kPotato, 0.9f), false);
    ASSERT_NE(nullptr, inv.Held());
    EXPECT_EQ(kPotato, inv.Held()->itemData->itemId);

    for (const int32_t outside : {-1, 4, 9}) inv.SelectSlot(outside);
    EXPECT_EQ(2, inv.currentSlot);
    inv.SelectSlot(2);  // the same slot again empties the hand
    EXPECT_EQ(nullptr, inv.Held());

    // The last unit of the held stack goes with the hand.
    inv.SelectSlot(0);
    inv.SubstractionItem(inv.Held()->itemData);
    EXPECT_EQ(nullptr, inv.Held());
    EXPECT_EQ(3u, inv.items.size());
}

TEST(InventoryRowTest, StepsWrapOverTheShownSlotsOnly) {
    struct Case {
        const char* name;
        size_t entries;
        int32_t current;
        int step;
        int32_t after;
    };
    const Case cases[] = {
        {"first step forward", 3, -1, 1, 0},
        {"first step back", 3, -1, -1, 2},
        {"forward past the last shown slot", 3, 2, 1, 0},
        {"back past the first", 3, 0, -1, 2},
        {"one shown slot stays held", 1, 0, 1, 0},
        {"an empty inventory shows one empty slot", 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory inv;
        inv.SetSlotCount(5);
        for (size_t i = 0; i < c.entries; ++i) inv.AddItem(Default(kSprinkler), false);
        if (c.entries == 0) inv.SortingInventory();
        inv.currentSlot = c.current;
        inv.StepSlot(c.step);
        EXPECT_EQ(c.after, inv.currentSlot);
    }
}

TEST(InventoryRowTest, AChosenPanelStackIsHeldFromTheSecondSlotUntilTheNextChange) {
    Inventory inv;
    inv.SetSlotCount(4);
    inv.AddItem(Default(kWateringCan), false);
    EXPECT_FALSE(inv.row[1].shown);

    inv.SelectItemInInventory(inv.items[0]);
    EXPECT_TRUE(inv.row[1].shown);
    ASSERT_NE(nullptr, inv.Held());
    EXPECT_EQ(1, inv.Held()->slotId);
    EXPECT_EQ(inv.items[0], inv.Held()->itemData);

    inv.AddItem(Seeds(kCarrotSeeds, 1), false);
    ASSERT_NE(nullptr, inv.Held());
    EXPECT_EQ(inv.items[1], inv.Held()->itemData);

    Inventory single;
    single.SetSlotCount(1);
    single.AddItem(Default(kWateringCan), false);
    single.SelectItemInInventory(single.items[0]);  // no second slot to hold it from
    EXPECT_EQ(nullptr, single.Held());
}

TEST(InventoryRowTest, TheRecordKeepsDefaultStacksSharedAndTheRestCopied) {
    Inventory inv;
    FillThree(inv, 0);
    auto placeholder = Seeds(kCarrotSeeds, 1);
    placeholder->isNull = true;
    inv.items.push_back(placeholder);

    save::Inventory record;
    inv.WriteRecord(record);
    ASSERT_EQ(1u, record.defaultItem.size());
    ASSERT_EQ(1u, record.seeds.size());
    ASSERT_EQ(1u, record.harvestedVegetables.size());
    EXPECT_EQ(inv.items[0], record.defaultItem[0]);
    EXPECT_NE(inv.items[1], ItemDataPtr(record.seeds[0]));
    EXPECT_EQ(2, record.seeds[0]->amount);
    EXPECT_FLOAT_EQ(0.5f, record.harvestedVegetables[0]->weight);

    Inventory loaded;
    loaded.ReadRecord(record);
    // Read in the document's order: seeds, harvest, then the shared default stacks.
    ASSERT_EQ(3u, loaded.items.size());
    EXPECT_EQ(kTomatoSeeds, loaded.items[0]->itemId);
    EXPECT_EQ(kCarrot, loaded.items[1]->itemId);
    EXPECT_EQ(record.defaultItem[0], loaded.items[2]);
}

/*
 * Checks the model's rules: how added records stack and sort, how the limit of one hundred entries
 * is tested, and how entries are spent, removed, saved and loaded. The tests change the model
 * directly and then compare the item list, the quick row with the hand, and the document in the
 * store, since one can be right while another lags behind. StartEmpty gives a test a clean
 * inventory, and a further Start in the same test acts as a restart on the same store.
 */
#include <nlohmann/json.hpp>

#include "InventoryFixture.h"

using namespace game;
using namespace game::test;
using nlohmann::json;

namespace {

class InventoryModelTest : public InventoryFixture {};

// One row of the stacking table: the records passed to AddItem in turn and the list expected
// afterwards. ids and amounts run in parallel, one pair for each entry left. In the first row 3
// and 2 tomato seeds give one entry of 5.
struct Stacking {
    const char* name;
    // May contain null, which AddItem has to ignore.
    std::vector<ItemDataPtr> adds;
    std::vector<int32_t> ids;      // entries after the adds, in sort order
    std::vector<int32_t> amounts;  // their amounts
};

}  // namespace

TEST_F(InventoryModelTest, StacksByTheStackingRules) {
    const std::vector<Stacking> cases = {
        {"seeds of one id merge", {Seeds(kTomatoSeeds, 3), Seeds(kTomatoSeeds, 2)}, {kTomatoSeeds}, {5}},
        {"seeds of another id stay apart",
         {Seeds(kTomatoSeeds, 3), Seeds(kCarrotSeeds, 1)},
         {kTomatoSeeds, kCarrotSeeds},
         {3, 1}},
        {"harvest never merges",
         {Harvest(kCarrot, 0.3f), Harvest(kCarrot, 0.3f)},
         {kCarrot, kCarrot},
         {1, 1}},
        {"two gadget purchases are two entries",
         {Default(kSprinkler, 2), Default(kSprinkler, 2)},
         {kSprinkler, kSprinkler},
         {2, 2}},
        {"absent and placeholder records are ignored",
         {nullptr,
          [] {
              auto d = Seeds(kCarrotSeeds, 4);
              // Seeds clears the flag, so it is set again here to get a placeholder with an
              // otherwise valid id and amount.
              d->isNull = true;
              return ItemDataPtr(d);
          }()},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh inventory for each row, so the seeds of one case can't merge into those of
        // another.
        Inventory& inv = StartEmpty();
        for (const auto& add : c.adds) inventory->AddItem(add, true);
        EXPECT_EQ(c.ids, Ids());
        std::vector<int32_t> amounts;
        for (const auto& e : inv.items) amounts.push_back(e->amount);
        EXPECT_EQ(c.amounts, amounts);
    }
}

TEST_F(InventoryModelTest, SeedAndHarvestEntriesAreCopiesButDefaultEntriesAreTheCallersRecord) {
    Inventory& inv = StartEmpty();
    auto seeds = Seeds(kCarrotSeeds, 2);
    auto harvest = Harvest(kCarrot, 0.4f, true);
    auto can = Default(kWateringCan);
    inventory->AddItem(seeds, true);
    inventory->AddItem(harvest, true);
    inventory->AddItem(can, true);
    ASSERT_EQ(3u, inv.items.size());
    // Compares pointers, not contents: the can is the same object, while the seeds and the harvest
    // are new ones. The can was added last but sorts first.
    EXPECT_EQ(can, inv.items[0]);
    EXPECT_NE(seeds, inv.items[1]);
    EXPECT_NE(harvest, inv.items[2]);
    // A change to the caller's record after the add must not reach the inventory's copy, which
    // stays at 2.
    seeds->amount = 50;
    EXPECT_EQ(2, inv.items[1]->amount);
    const auto& held = dynamic_cast<const HarvestedVegetable&>(*inv.items[2]);
    EXPECT_FLOAT_EQ(0.4f, held.weight);
    EXPECT_TRUE(held.isGold);
    // The saved default record is the live one.
    ASSERT_EQ(1u, saves->Save.inventory.defaultItem.size());
    // List and document share one object, so a change to a default stack is in the document as
    // soon as it is made.
    EXPECT_EQ(can, saves->Save.inventory.defaultItem[0]);
}

TEST_F(InventoryModelTest, SortsDefaultsThenSeedsThenHarvestHeaviestFirstKeepingTies) {
    Inventory& inv = StartEmpty();
    inventory->AddItem(Harvest(kPotato, 0.5f), true);
    inventory->AddItem(Seeds(kTomatoSeeds, 1), true);
    inventory->AddItem(Harvest(kCarrot, 0.5f), true);  // ties with the potato, added later
    inventory->AddItem(Default(kWateringCan), true);
    inventory->AddItem(Harvest(kCarrot, 1.25f), true);
    inventory->AddItem(Seeds(kCarrotSeeds, 1), true);
    inventory->AddItem(Default(kSprinkler), true);
    // Can and sprinkler keep the order they were added in, and so do the two seeds, although
    // tomato has the higher id. Then come the harvests by weight: carrot 1.25, then potato and
    // carrot at 0.5, the potato first because it was added first. An unstable sort could swap such
    // ties.
    EXPECT_EQ((std::vector<int32_t>{kWateringCan, kSprinkler, kTomatoSeeds, kCarrotSeeds, kCarrot, kPotato,
                                    kCarrot}),
              Ids());
    EXPECT_FLOAT_EQ(1.25f, dynamic_cast<const HarvestedVegetable&>(*inv.items[4]).weight);
    // Saving walks the list as it stands, so the document's lists are in sort order too.
    const json stored = StoredInventory();
    // Index 1 follows the 1.25 carrot; the potato had been added before it.
    EXPECT_EQ(kPotato, stored["harvestedVegetables"][1]["itemId"]);
    EXPECT_EQ(kWateringCan, stored["defaultItem"][0]["itemId"]);
}

TEST_F(InventoryModelTest, AFullInventoryRefusesAHarvestButStillTakesPurchases) {
    Inventory& inv = StartEmpty();
    message->messageText->SetEnabled(false);
    for (int i = 0; i < 99; ++i) inventory->AddItem(Harvest(kCarrot, 0.1f), false);
    // 99 entries still leave room for one; the next add makes 100, which counts as full. The check
    // itself shows the message, and just when it returns true.
    EXPECT_FALSE(inv.CheckInventoryFull());
    EXPECT_EQ("", message->shownText());
    inventory->AddItem(Harvest(kCarrot, 0.1f), false);
    EXPECT_TRUE(inv.CheckInventoryFull());
    EXPECT_EQ("Your inventory is full!", message->shownText());

    inventory->AddItem(Default(kSprinkler), true);
    inventory->AddNewSeed(kCarrotSeeds, 3);
    // AddItem and AddNewSeed don't enforce the limit: 100 harvests, a sprinkler and a seed stack
    // make 102. A caller that wants to respect it has to ask CheckInventoryFull first.
    EXPECT_EQ(102u, inv.items.size());
    // AddNewSeed takes no save flag; the seed is in the store right after the call.
    EXPECT_EQ(1u, StoredInventory()["seeds"].size());
}

TEST_F(InventoryModelTest, CheckFreeSlotsCountsEntriesAgainstOneHundred) {
    struct Case {
        int entries, count;
        bool fits;
    };
    // The sum may reach 100 but not pass it: 98 + 2 fits and 98 + 3 doesn't. A count of 0 fits
    // even when the inventory is full.
    for (const Case c : {Case{0, 100, true}, Case{0, 101, false}, Case{98, 2, true}, Case{98, 3, false},
                         Case{100, 0, true}, Case{100, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " + " << c.count);
        Inventory& inv = StartEmpty();
        // Pushed straight into the list to set the number of entries without going through
        // AddItem.
        for (int i = 0; i < c.entries; ++i) inv.items.push_back(Default(kSprinkler));
        EXPECT_EQ(c.fits, inventory->CheckFreeSlots(c.count));
        // The new scene for each case starts with an empty message line, so a text here comes from
        // this one check.
        EXPECT_EQ(c.fits ? "" : "Not enough space!", message->shownText());
    }
}

TEST_F(InventoryModelTest, SpendingOneUnitKeepsTheStackUntilTheLastUnitEmptiesTheHand) {
    Inventory& inv = StartEmpty();
    inventory->AddItem(Default(kWateringCan, 2), true);
    inventory->SelectSlot(0);
    ASSERT_EQ(quick[0], Current());
    EXPECT_TRUE(animator->GetBool("isCarry"));
    EXPECT_EQ(1u, HandModels().size());

    // Takes one unit off: 2 becomes 1, the slot stays selected and the new amount is already
    // saved.
    inventory->SubstractionItem(Current()->itemData);
    EXPECT_EQ(1, inv.items[0]->amount);
    EXPECT_EQ(quick[0], Current());
    EXPECT_EQ(1, StoredInventory()["defaultItem"][0]["amount"]);

    // The last unit removes the entry itself, so no stack of 0 remains, and this also clears the
    // selection and the carry flag.
    inventory->SubstractionItem(Current()->itemData);
    EXPECT_TRUE(inv.items.empty());
    EXPECT_EQ(nullptr, Current());
    EXPECT_FALSE(animator->GetBool("isCarry"));
    Frame();
    EXPECT_TRUE(HandModels().empty());
    EXPECT_TRUE(StoredInventory()["defaultItem"].empty());
    // The first slot stays visible with nothing in it, while the other empty slots hide.
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), ShownSlots());
    EXPECT_EQ(nullptr, quick[0]->item);

    inventory->SubstractionItem(nullptr);  // nothing happens
    EXPECT_TRUE(inv.items.empty());
}

TEST_F(InventoryModelTest, RemovingAnyEntryDeselectsAndSavesOnlyWhenAsked) {
    Inventory& inv = StartEmpty();
    inventory->AddItem(Default(kWateringCan), true);
    inventory->AddItem(Harvest(kCarrot, 0.7f), true);
    inventory->AddItem(Harvest(kPotato, 0.2f), true);
    inventory->SelectSlot(0);  // the watering can
    ASSERT_EQ(quick[0], Current());

    // Copies the pointer before the removal: the list entry goes away, but the record is still
    // needed for the slot check below.
    const ItemDataPtr potato = inv.items[2];
    inventory->RemoveItem(potato, false);
    // The can was selected and the potato removed, yet the selection is cleared all the same.
    EXPECT_EQ(nullptr, Current());
    EXPECT_EQ((std::vector<int32_t>{kWateringCan, kCarrot}), Ids());
    EXPECT_EQ(2u, StoredInventory()["harvestedVegetables"].size());  // not written yet
    EXPECT_EQ(potato, quick[2]->itemData);                           // nor shown again

    inventory->RemoveItem(inv.items[1], true);
    EXPECT_EQ((std::vector<int32_t>{kWateringCan}), Ids());
    // Saving writes the list as it stands, so the potato removed earlier without a save leaves the
    // store now as well: from two harvests to none.
    EXPECT_TRUE(StoredInventory()["harvestedVegetables"].empty());
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), ShownSlots());
}

TEST_F(InventoryModelTest, TheInventoryComesBackFromTheSaveDocumentAfterARestart) {
    Inventory& first = StartEmpty();
    // The weights 0.75 and 1.5 are exact in binary, so the saved numbers can be compared with JSON
    // literals.
    inventory->AddItem(Harvest(kCarrot, 0.75f, true, false), true);
    inventory->AddItem(Seeds(kCarrotSeeds, 4), true);
    inventory->AddItem(Harvest(kPotato, 1.5f, false, true), true);
    inventory->AddItem(Default(kWateringCan, 3), true);
    const json written = StoredInventory();
    EXPECT_EQ(json::parse(R"([{"itemId":2,"amount":3,"isNull":false}])"), written["defaultItem"]);
    EXPECT_EQ(json::parse(R"([{"itemId":1,"amount":4,"isNull":false,"isSeed":true}])"), written["seeds"]);
    // The 1.5 potato comes first although it was added later, as the document follows the sorted
    // list.
    EXPECT_EQ(
        json::parse(R"([{"itemId":6,"amount":1,"isNull":false,"weight":1.5,"isGold":false,"isRainbow":true},
                              {"itemId":0,"amount":1,"isNull":false,"weight":0.75,"isGold":true,"isRainbow":false}])"),
        written["harvestedVegetables"]);
    (void)first;

    // The restart ends the first scene, so `first` must not be used from here on; `inventory` and
    // `saves` now point into the new one.
    Inventory& again = Start();
    EXPECT_EQ((std::vector<int32_t>{kWateringCan, kCarrotSeeds, kPotato, kCarrot}), Ids());
    EXPECT_EQ(3, again.items[0]->amount);
    // A cast to a reference throws if the entry came back as another class, so this checks the
    // type as well as the fields.
    const auto& gold = dynamic_cast<const HarvestedVegetable&>(*again.items[3]);
    EXPECT_FLOAT_EQ(0.75f, gold.weight);
    EXPECT_TRUE(gold.isGold);
    EXPECT_TRUE(dynamic_cast<const HarvestedVegetable&>(*again.items[2]).isRainbow);
    EXPECT_TRUE(view->needUpdateInventory);
    // Default stacks are shared with the document; seeds and harvest are the inventory's own copies.
    EXPECT_EQ(saves->Save.inventory.defaultItem[0], again.items[0]);
    EXPECT_NE(ItemDataPtr(saves->Save.inventory.seeds[0]), again.items[1]);
    // Set through the list and read through the document, which shows that loading shares default
    // stacks just as adding does.
    again.items[0]->amount = 7;
    EXPECT_EQ(7, saves->Save.inventory.defaultItem[0]->amount);
}

TEST_F(InventoryModelTest, LoadingSkipsPlaceholderRecords) {
    store.SetString(Saves::PlayerDataKey, R"({"inventory":{
        "defaultItem":[{"itemId":2,"amount":1,"isNull":true},{"itemId":3,"amount":1,"isNull":false}],
        "harvestedVegetables":[{"itemId":0,"amount":1,"isNull":true,"weight":1,"isGold":false,"isRainbow":false}],
        "seeds":[{"itemId":1,"amount":2,"isNull":false,"isSeed":true},null]}})");
    // Start and not StartEmpty, which would overwrite this document. The can and the harvest are
    // flagged as null and one seed is a JSON null, so ids 3 and 1 remain.
    Start();
    EXPECT_EQ((std::vector<int32_t>{kSprinkler, kCarrotSeeds}), Ids());
}

TEST_F(InventoryModelTest, DefineTypeItemFollowsTheCatalogueClass) {
    StartEmpty();
    EXPECT_EQ(ItemType::Default, Inventory::DefineTypeItem(nullptr));
    EXPECT_EQ(ItemType::Vegetable,
              Inventory::DefineTypeItem(ItemsManager::GetItemById(Session::Of(*scene), kCarrot)));
    EXPECT_EQ(ItemType::Seed,
              Inventory::DefineTypeItem(ItemsManager::GetItemById(Session::Of(*scene), kCarrotSeeds)));
    // A plain Item gets the same answer as a null item.
    EXPECT_EQ(ItemType::Default,
              Inventory::DefineTypeItem(ItemsManager::GetItemById(Session::Of(*scene), kWateringCan)));
    EXPECT_EQ(ItemType::Sprinkler,
              Inventory::DefineTypeItem(ItemsManager::GetItemById(Session::Of(*scene), kSprinkler)));
}

TEST_F(InventoryModelTest, ASecondInventoryRemovesItself) {
    Inventory& inv = StartEmpty();
    InventoryView* second = nullptr;
    scene->Load([&] { second = scene->CreateObject("Inventory2")->AddComponent<InventoryView>(); });
    // The frame lets the second view start and its object be destroyed before the checks.
    Frame();
    EXPECT_EQ(&inv, Session::Of(*scene).Get<Inventory>());
    EXPECT_EQ(view, Session::Of(*scene).Get<InventoryView>());
    // The whole object is gone, not just the component, so `second` no longer points at anything
    // and must not be read. The session still gives the first model and view.
    EXPECT_EQ(nullptr, scene->Find("Inventory2"));
    (void)second;
}

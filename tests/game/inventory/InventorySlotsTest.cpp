/*
 * Drives the quick row, the held item and the inventory panel through a built scene, and checks
 * what the player would see. StartEmpty() sets up the scene and returns the inventory model; the
 * tests change it through `inventory` or by posting key events, then compare the model with the
 * slots in `quick`, the hand models, the animator and the caption. Slot numbers count from zero,
 * and -1 as the current slot means that nothing is selected. Selecting a slot that is already
 * current deselects it, so tests that select repeatedly must start afresh or reset the current
 * slot. Panel cells are read after a Frame() has run.
 */
#include <nlohmann/json.hpp>

#include "InventoryFixture.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/PlayerLink.h"
#include "game/core/Session.h"
#include "game/farming/Farm.h"
#include "game/farming/VegetableView.h"

using namespace game;
using namespace game::test;

namespace {

// Icon and Line read the slot's views instead of its data, so a slot that took new data without
// redrawing itself fails the tests.
class InventorySlotsTest : public InventoryFixture {
protected:
    // Down and up get a frame of their own, so the key is released before the next Press and a
    // second Press of the same key counts as a new one.
    void Press(eng::Key key) {
        eng::Input::Post(eng::InputEvent::KeyDown(key));
        Frame();
        eng::Input::Post(eng::InputEvent::KeyUp(key));
        Frame();
    }
    std::string Icon(const Slot& slot) const { return slot._iconView->sprite.name; }
    std::string Line(const Slot& slot) const { return slot._mainInformation->text(); }
};

}  // namespace

TEST_F(InventorySlotsTest, TheRowShowsOneEmptySlotOrOneSlotPerEntry) {
    // An empty inventory still shows slot 0, with its icon switched off, so the row does not
    // vanish.
    Inventory& inv = StartEmpty();
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), ShownSlots());
    EXPECT_FALSE(quick[0]->_iconView->enabled());

    // Equal sprinklers stay separate entries, so two adds show two slots. Four more make six
    // entries for four slots: the row stops at its own size and slot 3 shows entry 3.
    for (int i = 0; i < 2; ++i) inventory->AddItem(Default(kSprinkler), true);
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), ShownSlots());
    for (int i = 0; i < 4; ++i) inventory->AddItem(Default(kSprinkler), true);
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), ShownSlots());
    EXPECT_EQ(inv.items[3], quick[3]->itemData);
}

// Default items print a count from two upwards, seeds print it even for one, and harvests print
// their weight to two decimals, so 0.333 becomes "[0.33kg]".
TEST_F(InventorySlotsTest, ASlotShowsTheCountOrTheWeightOfItsStack) {
    struct Case {
        const char* name;
        ItemDataPtr data;
        std::string line;
        std::string icon;
    };
    const std::vector<Case> cases = {
        {"one watering can", Default(kWateringCan, 1), "", "Icons/WateringCan"},
        {"three watering cans", Default(kWateringCan, 3), "x3", "Icons/WateringCan"},
        {"a single seed", Seeds(kCarrotSeeds, 1), "x1", "Icons/CarrotSeeds"},
        {"a half-kilo carrot", Harvest(kCarrot, 0.5f), "[0.50kg]", "Icons/Carrot"},
        {"a gold carrot", Harvest(kCarrot, 1.25f, true), "[1.25kg]", "Icons/CarrotGold"},
        {"a rainbow carrot", Harvest(kCarrot, 2.f, false, true), "[2.00kg]", "Icons/CarrotRainbow"},
        {"gold and rainbow: rainbow wins", Harvest(kCarrot, 0.333f, true, true), "[0.33kg]",
         "Icons/CarrotRainbow"},
        {"a gold potato has no gold icon", Harvest(kPotato, 0.1f, true), "[0.10kg]", "Icons/Potato"},
    };
    StartEmpty();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data goes straight into one slot, past the inventory. Because the same slot serves
        // all the cases, each must fully replace the icon and text of the one before.
        quick[1]->SetData(c.data);
        EXPECT_EQ(c.line, Line(*quick[1]));
        EXPECT_EQ(c.icon, Icon(*quick[1]));
        EXPECT_TRUE(quick[1]->_iconView->enabled());
    }
    // A stack whose entry is not in the catalogue shows neither icon nor the last count.
    quick[1]->SetData(Default(42, 5));
    // The last case left "[0.10kg]" and the potato icon in this slot, so an empty line and a
    // disabled icon show that an unknown id wipes what was there.
    EXPECT_FALSE(quick[1]->_iconView->enabled());
    EXPECT_EQ("", Line(*quick[1]));
    // Four cans put "x4" and an icon back first, so that Clear() has something to remove.
    quick[1]->SetData(Default(kWateringCan, 4));
    quick[1]->Clear();
    EXPECT_EQ(nullptr, quick[1]->item);
    EXPECT_EQ(nullptr, quick[1]->itemData);
    EXPECT_EQ("", Line(*quick[1]));
    EXPECT_FALSE(quick[1]->_iconView->enabled());
}

TEST_F(InventorySlotsTest, NumberKeysOnEitherRowSelectTheFirstNineSlots) {
    struct Case {
        eng::Key key;
        int32_t slot;
    };
    // Ten slots with ten entries make the whole row visible, so the key range sets the limit here
    // and not a hidden slot.
    Inventory& inv = StartEmpty(10);
    for (int i = 0; i < 10; ++i) inventory->AddItem(Default(kSprinkler), false);
    for (const Case c : {Case{eng::Key::Alpha1, 0}, Case{eng::Key::Keypad1, 0}, Case{eng::Key::Alpha5, 4},
                         Case{eng::Key::Keypad3, 2}, Case{eng::Key::Alpha9, 8}, Case{eng::Key::Keypad9, 8}}) {
        SCOPED_TRACE(std::string(eng::KeyName(c.key)));
        // Alpha1 and Keypad1 both mean slot 0. Without this reset the second press would deselect
        // the slot and Current() would be null.
        inv.currentSlot = -1;
        Press(c.key);
        ASSERT_NE(nullptr, Current());
        EXPECT_EQ(c.slot, Current()->slotId);
        // Exactly one slot may carry the mark, so the slot chosen in the previous case must have
        // lost its own.
        for (Slot* s : quick) EXPECT_EQ(s == Current(), s->isSelected) << s->slotId;
        EXPECT_EQ("UI/SlotSelected", quick[c.slot]->_slotImage->sprite.name);
    }
    inv.currentSlot = -1;
    Press(eng::Key::Alpha0);
    EXPECT_EQ(nullptr, Current());  // no key reaches the tenth slot
}

TEST_F(InventorySlotsTest, TheSameKeyTwiceSelectsThenDeselects) {
    StartEmpty();
    inventory->AddItem(Default(kWateringCan), true);
    Press(eng::Key::Alpha1);
    EXPECT_EQ(quick[0], Current());
    EXPECT_EQ(1u, HandModels().size());
    EXPECT_TRUE(animator->GetBool("isCarry"));
    EXPECT_TRUE(animator->IsTriggerSet("Carry"));
    // The trigger is still set and the state is still "Empty" after both frames of the press, so
    // the test checks the parameters that selection sets and not a transition.
    EXPECT_EQ("Empty", animator->currentStateName());

    // Deselecting has to undo each visible effect: the slot's mark and sprite, the hand model, the
    // carry flag and the caption.
    Press(eng::Key::Alpha1);
    EXPECT_EQ(nullptr, Current());
    EXPECT_FALSE(quick[0]->isSelected);
    EXPECT_EQ("UI/Slot", quick[0]->_slotImage->sprite.name);
    EXPECT_TRUE(HandModels().empty());
    EXPECT_FALSE(animator->GetBool("isCarry"));
    EXPECT_FALSE(caption->activeSelf());
}

TEST_F(InventorySlotsTest, ClickingAQuickSlotTogglesIt) {
    StartEmpty();
    inventory->AddItem(Default(kWateringCan), true);
    quick[0]->Select();
    EXPECT_EQ(quick[0], Current());
    quick[0]->Select();
    EXPECT_EQ(nullptr, Current());
    // With four slots the valid numbers are 0 to 3, so -1 and 4 lie just outside and must leave
    // the selection as it is.
    inventory->SelectSlot(-1);
    inventory->SelectSlot(4);
    EXPECT_EQ(nullptr, Current());
}

TEST_F(InventorySlotsTest, TheEmptySlotCanBeSelectedForAnEmptyHand) {
    StartEmpty();
    inventory->SelectSlot(0);
    ASSERT_EQ(quick[0], Current());
    EXPECT_EQ(nullptr, Current()->item);
    // The carry flag follows the selection of a slot, not the presence of a model: it is set here
    // although the hand holds nothing.
    EXPECT_TRUE(animator->GetBool("isCarry"));
    EXPECT_TRUE(HandModels().empty());
    EXPECT_FALSE(caption->activeSelf());
}

TEST_F(InventorySlotsTest, AHeldHarvestIsScaledByItsWeight) {
    StartEmpty();
    inventory->AddItem(Harvest(kCarrot, 0.75f), true);
    inventory->SelectSlot(0);
    const auto models = HandModels();
    ASSERT_EQ(1u, models.size());
    EXPECT_EQ("Hand/Carrot", models[0]->name());
    // A weight of 0.75 gives a scale of 1.5, twice the weight. Both numbers are exact in binary,
    // so the comparison needs no tolerance.
    EXPECT_EQ(eng::Vec3(1.5f), models[0]->transform().localScale());
    EXPECT_EQ(eng::Vec3(0.f), models[0]->transform().localPosition());
}

// The caption prefers gold when a harvest is both gold and rainbow, while the slot icon prefers
// rainbow. The two orders differ, so they cannot share one choice of variant.
TEST_F(InventorySlotsTest, TheCaptionNamesTheHeldItemInItsGradient) {
    struct Case {
        const char* name;
        ItemDataPtr data;
        std::string text;
        std::string gradient;
    };
    const std::vector<Case> cases = {
        {"a tool", Default(kWateringCan), "Watering Can", "Plain"},
        {"a plain carrot", Harvest(kCarrot, 0.2f), "Carrot", "Plain"},
        {"a gold carrot", Harvest(kCarrot, 0.2f, true), "Carrot", "Gold"},
        {"a rainbow carrot", Harvest(kCarrot, 0.2f, false, true), "Carrot", "Rainbow"},
        {"gold and rainbow: gold wins", Harvest(kCarrot, 0.2f, true, true), "Carrot", "Gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start makes the added stack the sole entry, hence slot 0, and keeps
        // SelectSlot(0) from toggling off the selection of the previous case.
        StartEmpty();
        inventory->AddItem(c.data, true);
        inventory->SelectSlot(0);
        EXPECT_TRUE(caption->activeSelf());
        EXPECT_EQ(c.text, view->CaptionText());
        EXPECT_EQ(c.gradient, captionText->gradientPreset());
    }
}

TEST_F(InventorySlotsTest, OpeningThePanelHidesTheCaptionAndClosingShowsItAgain) {
    StartEmpty();
    inventory->AddItem(Harvest(kCarrot, 0.4f, true), true);
    inventory->SelectSlot(0);
    ASSERT_EQ("Carrot", view->CaptionText());

    view->OpenInventory(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_EQ("", view->CaptionText());
    // The first call drops the carrot and the second takes it up again, so it is held when the
    // panel closes and the caption can return in gold.
    inventory->SelectSlot(0);
    inventory->SelectSlot(0);  // selecting while open keeps the caption hidden
    EXPECT_FALSE(caption->activeSelf());

    view->OpenInventory(false);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_EQ("Gold", captionText->gradientPreset());
}

TEST_F(InventorySlotsTest, ThePanelListsEveryShownEntryAndHandsTheChosenOneToTheSecondSlot) {
    Inventory& inv = StartEmpty();
    inventory->AddItem(Default(kWateringCan), true);
    inventory->AddItem(Default(kHidden), true);
    inventory->AddItem(Default(42), true);  // no catalogue entry
    inventory->AddItem(Seeds(kCarrotSeeds, 3), true);
    inventory->AddItem(Harvest(kCarrot, 0.9f), true);
    view->OpenInventory(true);
    Frame();
    std::vector<Slot*> cells = Cells();
    // Five stacks went in; the hidden item and the one with id 42 get no cell, which leaves the
    // can, the seeds and the carrot. Cell numbers can therefore differ from positions in
    // inv.items.
    ASSERT_EQ(3u, cells.size());
    EXPECT_EQ(inv.items[0], cells[0]->itemData);
    EXPECT_EQ(kCarrotSeeds, cells[1]->itemData->itemId);
    EXPECT_EQ("x3", cells[1]->_mainInformation->text());
    EXPECT_EQ(kCarrot, cells[2]->itemData->itemId);

    // Choosing a cell puts its stack in quick slot 1 and selects that slot, whatever the slot
    // showed before.
    cells[2]->Select();  // the carrot
    EXPECT_EQ(quick[1], Current());
    EXPECT_TRUE(quick[1]->isSelected);
    EXPECT_EQ(cells[2]->itemData, quick[1]->itemData);
    EXPECT_EQ(1u, HandModels().size());

    // The next change refills the second slot from the list; it stays selected.
    inventory->AddItem(Default(kSprinkler), true);
    EXPECT_EQ(quick[1], Current());
    // The choice is a temporary override: after the add, slot 1 again shows entry 1 of the sorted
    // list, and the hand follows it.
    EXPECT_EQ(inv.items[1], quick[1]->itemData);

    // Every opening rebuilds the panel.
    view->OpenInventory(false);
    view->OpenInventory(true);
    Frame();
    // Six entries less the hidden and the unknown one make four. Cells left over from an earlier
    // opening would push the count higher.
    EXPECT_EQ(4u, Cells().size());
}

TEST_F(InventorySlotsTest, SavingWhileThePanelIsOpenRebuildsIt) {
    StartEmpty();
    view->OpenInventory(true);
    Frame();
    EXPECT_TRUE(Cells().empty());
    // The panel is not reopened after this add; the open panel must pick up the new stack by the
    // next frame.
    inventory->AddItem(Default(kWateringCan), true);
    Frame();
    EXPECT_EQ(1u, Cells().size());
}

TEST_F(InventorySlotsTest, AChosenStackIsShownEvenWhenTheSecondSlotWasHidden) {
    Inventory& inv = StartEmpty();
    inventory->AddItem(Default(kWateringCan), true);
    // One entry shows slot 0 alone, so this confirms that slot 1 starts hidden and that the choice
    // itself brings it up.
    ASSERT_FALSE(quick[1]->gameObject().activeSelf());
    inventory->SelectItemInInventory(inv.items[0]);
    EXPECT_TRUE(quick[1]->gameObject().activeSelf());
    EXPECT_TRUE(quick[1]->isSelected);
    EXPECT_EQ(quick[1], Current());
}

TEST_F(InventorySlotsTest, RarityNamesAndColoursAreReadByRarity) {
    StartEmpty();
    EXPECT_EQ("Rare", view->GetRareName(RareType::Rare));
    EXPECT_EQ("Divine", view->GetRareName(RareType::Divine));
    // The language is read at the time of the call, so a switch takes effect without rebuilding
    // the view. A language without a text gives an empty name, with no fallback to English.
    Session::Of(*scene).language = "tr";
    EXPECT_EQ("Nadir", view->GetRareName(RareType::Rare));
    Session::Of(*scene).language = "de";
    EXPECT_EQ("", view->GetRareName(RareType::Rare));
    EXPECT_EQ(*eng::Color::FromHex("#3F7FFF"), view->GetRareColor(RareType::Rare));
    // Rarities outside the table, 9 above it and -1 below it, give white or an empty name instead
    // of an index out of range.
    EXPECT_EQ(eng::Color::White(), view->GetRareColor(static_cast<RareType>(9)));
    EXPECT_EQ("", view->GetRareName(static_cast<RareType>(-1)));
}

TEST_F(InventorySlotsTest, TextsLeftOutOfTheSceneComeFromTheTextTable) {
    texts.Add(nlohmann::json::parse(R"({
        "rarity.common": {"ru": "Обычный", "en": "Common", "tr": "Yaygın"},
        "rarity.uncommon": {"ru": "Необычный", "en": "Uncommon", "tr": "Sıra dışı"},
        "rarity.rare": {"ru": "Редкий", "en": "Rare", "tr": "Nadir"},
        "rarity.legendary": {"ru": "Легендарный", "en": "Legendary", "tr": "Efsanevi"},
        "rarity.mythical": {"ru": "Мифический", "en": "Mythical", "tr": "Mitik"},
        "rarity.divine": {"ru": "Божественный", "en": "Divine", "tr": "İlahi"},
        "inventory.full": {"ru": "Полно", "en": "Full", "tr": "Dolu"}})"),
              "test");
    // Must be set before StartEmpty(), which builds the scene that would otherwise bring its own
    // texts.
    authoredTexts = false;
    Inventory& inv = StartEmpty();
    // Emptying the table after the start proves that the view and the inventory have already
    // copied their texts and do not look them up later.
    Session::Of(*scene).texts = TextTable{};
    ASSERT_EQ(6u, view->rareNames.size());
    EXPECT_EQ("Legendary", view->GetRareName(RareType::Legendary));
    // The entries are pushed straight into the list, past AddItem, to reach a full inventory
    // quickly.
    for (int i = 0; i < 100; ++i) inv.items.push_back(Default(kSprinkler));
    EXPECT_TRUE(inv.CheckInventoryFull());
    EXPECT_EQ("Full", message->shownText());
    EXPECT_EQ(LanguageDirectory{}, view->_notEnoughSpace);  // no such text: left empty
}

TEST_F(InventorySlotsTest, AHeldGoldOrRainbowVegetableWearsItsEffect) {
    struct Case {
        const char* name;
        bool gold, rainbow;
        const char* effect;  // "" for none
    };
    for (const Case c :
         {Case{"plain", false, false, ""}, Case{"gold", true, false, "GoldArea"},
          Case{"rainbow", false, true, "RainbowArea"}, Case{"both: gold", true, true, "GoldArea"}}) {
        SCOPED_TRACE(c.name);
        StartEmpty();
        scene->Load([&] {
            Farm* farm = scene->CreateObject("Farm")->AddComponent<Farm>();
            farm->goldArea = HandModel("GoldArea");
            farm->rainbowArea = HandModel("RainbowArea");
        });
        // The carrot's hand template is replaced by one with a VegetableView before the slot is
        // selected, because selecting is what creates the hand model.
        ItemsManager::GetItemById(Session::Of(*scene), kCarrot)->handPrefabTemplate =
            std::make_shared<eng::Template>(
                "Hand/Carrot", [](eng::GameObject& root) { root.AddComponent<VegetableView>(); });
        inventory->AddItem(Harvest(kCarrot, 0.5f, c.gold, c.rainbow), true);
        inventory->SelectSlot(0);
        const auto models = HandModels();
        ASSERT_EQ(1u, models.size());
        std::vector<std::string> effects;
        // The effect hangs as a child of the hand model, so the children's names tell which one
        // was attached. For the plain carrot the list must be empty.
        for (eng::GameObject* child : models[0]->children()) effects.push_back(child->name());
        EXPECT_EQ(*c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{}, effects);
    }
}

TEST_F(InventorySlotsTest, ThePointerOverASlotHoldsThePlayersAimRayUntilItLeaves) {
    StartEmpty();
    eng::GameObject* object = Ui("HoverSlot", nullptr);
    auto* pointer = object->AddComponent<eng::PointerEvents>();
    MakeSlot(*object, 7, true);
    // Invoked while setAimRay is still unset, so the slot has to check for it before calling.
    pointer->onEnter.Invoke();  // no player yet: nothing to hold, nothing breaks
    std::vector<bool> aim;
    Session::Of(*scene).player.setAimRay = [&](bool on) { aim.push_back(on); };
    pointer->onEnter.Invoke();
    pointer->onExit.Invoke();
    // Entering turns the ray off and leaving turns it on again. The first enter left no entry, so
    // two values are expected from three events.
    EXPECT_EQ((std::vector<bool>{false, true}), aim);
}

/*
 * Builds, restarts and inspects the small world that the inventory tests run in. Start makes a new
 * scene over a store that outlives it, creates the managers first, wires an InventoryView to
 * hand-made slots, panel and caption, and then steps one frame. StartEmpty does the same after
 * writing a document with empty lists. The free functions make records to add, and the const
 * readers turn live state into plain values for comparison. Start sets the pointer members anew,
 * so a pointer or reference kept from before a restart must not be used after it.
 */
#pragma once
// A scene with the save store on a temporary settings file, a small catalogue, the message line and
// an inventory with its quick row, panel, caption and a player whose hand holds the models.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/SprinklerItem.h"
#include "game/core/UTF.h"
#include "game/core/Vegetable.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Slot.h"
#include "game/persistence/Saves.h"
#include "game/ui/Message.h"
#include "support/SceneFixture.h"

namespace game::test {

// Catalogue ids of the fixture.
enum Id : int32_t {
    // Each value is also the item's position in the list that MakeCatalogue builds, so a new id
    // has to take the same place in both.
    kCarrot = 0,       // vegetable with gold and rainbow icons and a hand model
    kCarrotSeeds = 1,  // seed
    kWateringCan = 2,  // default item with a hand model
    kSprinkler = 3,    // sprinkler gadget
    kHidden = 4,       // default item hidden from the panel
    kTomatoSeeds = 5,  // seed
    kPotato = 6,       // vegetable without special icons
    // One more than the last id, so it is also the first id outside the catalogue.
    kItemCount = 7,
};

// Clears isNull, because AddItem ignores a record that has it set. The inventory keeps this very
// record, so a test that holds on to the pointer sees later changes.
inline ItemDataPtr Default(int32_t id, int32_t amount = 1) {
    auto d = std::make_shared<ItemData>();
    d->itemId = id;
    d->amount = amount;
    d->isNull = false;
    return d;
}
// Makes a SeedData and not a plain ItemData: records of this class merge when their ids match and
// are saved in the seeds list.
inline std::shared_ptr<SeedData> Seeds(int32_t id, int32_t amount) {
    auto d = std::make_shared<SeedData>();
    d->itemId = id;
    d->amount = amount;
    d->isNull = false;
    return d;
}
// Leaves amount at the class's own default, which the tests expect to be 1; a harvest is told
// apart by weight and colour, not by count.
inline std::shared_ptr<HarvestedVegetable> Harvest(int32_t id, float weight, bool gold = false,
                                                   bool rainbow = false) {
    auto d = std::make_shared<HarvestedVegetable>();
    d->itemId = id;
    d->weight = weight;
    d->isGold = gold;
    d->isRainbow = rainbow;
    d->isNull = false;
    return d;
}

class InventoryFixture : public ::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
    }

    // The builder adds nothing, so the object has just its name. That is enough for tests that
    // count the hand's children or read their names.
    static eng::TemplatePtr HandModel(std::string name) {
        return std::make_shared<eng::Template>(std::move(name), [](eng::GameObject&) {});
    }

    // Fills the catalogue; hand models are plain objects unless a test gives its own.
    virtual void MakeCatalogue(ItemsManager& items) {
        auto carrot = std::make_shared<Vegetable>();
        // Names run Russian, English, Turkish; the tests expect the English one.
        carrot->itemName = {"Морковь", "Carrot", "Havuç"};
        carrot->icon = "Icons/Carrot";
        carrot->goldIcon = "Icons/CarrotGold";
        carrot->rainbowIcon = "Icons/CarrotRainbow";
        carrot->handPrefabTemplate = HandModel("Hand/Carrot");
        auto carrotSeeds = std::make_shared<Seed>();
        carrotSeeds->itemName = {"Семена моркови", "Carrot Seeds", "Havuç Tohumu"};
        carrotSeeds->icon = "Icons/CarrotSeeds";
        auto can = std::make_shared<Item>();
        can->itemName = {"Лейка", "Watering Can", "Sulama Kabı"};
        can->icon = "Icons/WateringCan";
        can->handPrefabTemplate = HandModel("Hand/WateringCan");
        // A class of its own, because DefineTypeItem tells a sprinkler from a default item by the
        // catalogue class.
        auto sprinkler = std::make_shared<SprinklerItem>();
        sprinkler->itemName = {"Разбрызгиватель", "Sprinkler", "Fıskiye"};
        sprinkler->icon = "Icons/Sprinkler";
        auto hidden = std::make_shared<Item>();
        hidden->itemName = {"Скрытый", "Hidden", "Gizli"};
        hidden->hideInMainInventory = true;
        auto tomatoSeeds = std::make_shared<Seed>();
        tomatoSeeds->itemName = {"Семена томата", "Tomato Seeds", "Domates Tohumu"};
        tomatoSeeds->icon = "Icons/TomatoSeeds";
        auto potato = std::make_shared<Vegetable>();
        potato->itemName = {"Картофель", "Potato", "Patates"};
        potato->icon = "Icons/Potato";
        // Must follow the order of Id, since the loop below numbers the items by position: the
        // sprinkler is fourth and gets id 3. An override of this method has to set the ids itself.
        items.allItems = {carrot, carrotSeeds, can, sprinkler, hidden, tomatoSeeds, potato};
        for (size_t i = 0; i < items.allItems.size(); ++i) items.allItems[i]->id = static_cast<int32_t>(i);
    }

    eng::GameObject* Ui(const std::string& name, eng::GameObject* parent) {
        return scene->CreateObject(name, parent);
    }

    // A slot with its background, icon and count line; quick slots are named "Slot<i>".
    Slot* MakeSlot(eng::GameObject& object, int32_t id, bool notAction) {
        // Puts together by hand what an authored slot would bring along. notAction is true for
        // panel cells and false for quick slots. The icon and the count line are children, so
        // hiding the slot object hides them too.
        object.AddComponent<eng::Image>();
        Slot* slot = object.AddComponent<Slot>();
        slot->slotId = id;
        slot->_notAction = notAction;
        slot->_slotDefault = {"UI/Slot"};
        slot->_slotSelected = {"UI/SlotSelected"};
        slot->_iconView = scene->CreateObject("Icon", &object)->AddComponent<eng::Image>();
        slot->_mainInformation = scene->CreateObject("Count", &object)->AddComponent<eng::Label>();
        return slot;
    }

    // A new scene on the same store (a restart of the game), stepped once so everything has started.
    Inventory& Start(int quickSlots = 4) {
        // Replaces the scene but leaves the store alone, so what the last game saved is what this
        // one loads.
        NewScene({.input = true, .ui = true});
        eng::UiSystem& ui = eng::UiSystem::Of(*scene);
        // These names must match the ones put in _rareColors further down: the view refers to its
        // gradients by name.
        ui.gradients().Register("Plain", eng::ColorGradient::Solid(eng::Color::White()));
        ui.gradients().Register("Gold", eng::ColorGradient::Solid(eng::Color(1.f, 0.8f, 0.2f)));
        ui.gradients().Register("Rainbow",
                                eng::ColorGradient{eng::Color(1.f, 0.f, 0.f), eng::Color(0.f, 1.f, 0.f),
                                                   eng::Color(0.f, 0.f, 1.f), eng::Color(1.f, 0.f, 1.f)});
        // The builder runs when a cell is made, not here, and MakeSlot then uses the current
        // scene. Cells get id 0 and the flag set, whereas quick slots get their index.
        cellTemplate = std::make_shared<eng::Template>(
            "InventoryCell", [this](eng::GameObject& root) { MakeSlot(root, 0, true); });
        // Everything is created and wired inside one Load call, and the first frame runs after it,
        // so the view doesn't take a step with half of its fields set.
        scene->Load([&] {
            saves = AddSaves();
            scene->CreateObject("UTF")->AddComponent<UTF>();
            catalogue = scene->CreateObject("ItemsManager")->AddComponent<ItemsManager>();
            MakeCatalogue(*catalogue);

            eng::GameObject* hud = AddHud();
            message = AddMessageLine(*hud, true);

            eng::GameObject* playerObject = scene->CreateObject("Player");
            // Here the hand sits two levels below the player, in the content test one level; the
            // view has to find it by name at either depth.
            hand = Ui("hand", Ui("Armature", playerObject));
            animator = playerObject->AddComponent<eng::Animator>();
            eng::AnimatorController controller;
            // isCarry is the flag the model tests read to see whether something is held.
            controller.parameters = {{"isCarry", eng::AnimatorController::ParamType::Bool},
                                     {"Carry", eng::AnimatorController::ParamType::Trigger}};
            controller.states = {{"Idle", 1.f, true}, {"Empty", 1.f, true}};
            animator->SetController(std::move(controller));

            eng::GameObject* row = Ui("QuickSlots", hud);
            // After a restart the list still points at slots of the scene that is gone.
            quick.clear();
            for (int i = 0; i < quickSlots; ++i)
                quick.push_back(MakeSlot(*Ui("Slot" + std::to_string(i), row), i, false));

            panel = Ui("InventoryPanel", hud);
            // The panel and the caption start hidden, as in a game where nothing is open or
            // selected.
            panel->SetActive(false);
            container = Ui("Container", panel);
            caption = Ui("Caption", hud);
            caption->SetActive(false);
            captionText = caption->AddComponent<eng::Label>();

            eng::GameObject* managers = scene->CreateObject("Inventory");
            view = managers->AddComponent<InventoryView>();
            // The model is reached through the view, so the two belong to the same scene.
            inventory = &view->model();
            for (Slot* s : quick) view->slots.emplace_back(s);
            view->player = playerObject;
            // Six colours and, below, six names in the same rarity order: the third of each,
            // #3F7FFF and Rare, go together.
            for (const char* hex : {"#FFFFFF", "#3FBF3F", "#3F7FFF", "#FFAA00", "#C040FF", "#FF3030"})
                view->rareColors.push_back(*eng::Color::FromHex(hex));
            // Read while the scene is built, so a test has to turn authoredTexts off before it
            // calls Start.
            if (authoredTexts) {
                view->rareNames = {
                    {"Обычный", "Common", "Yaygın"},     {"Необычный", "Uncommon", "Sıra dışı"},
                    {"Редкий", "Rare", "Nadir"},         {"Легендарный", "Legendary", "Efsanevi"},
                    {"Мифический", "Mythical", "Mitik"}, {"Божественный", "Divine", "İlahi"}};
            }
            view->_inventoryPanel = panel;
            view->_slotPrefab = cellTemplate;
            view->_slotContainer = container;
            view->_tooltipPanel = caption;
            view->_tooltipText = captionText;
            view->_rareColors = {"Plain", "Gold", "Rainbow"};
            if (authoredTexts) {
                view->_inventoryFull = {"Инвентарь заполнен!", "Your inventory is full!",
                                        "Envanteriniz dolu!"};
                view->_notEnoughSpace = {"Нет места!", "Not enough space!", "Yer yok!"};
            }
        });
        Frame();
        return *inventory;
    }

    // A restart on a document whose inventory holds nothing (a new game carries the shovel).
    Inventory& StartEmpty(int quickSlots = 4) {
        scene.reset();  // the game before quits first: its last saves land before the store is edited
        // Replaces the whole player document, so whatever else the last game saved in it is gone
        // too.
        store.SetString(Saves::PlayerDataKey,
                        R"({"inventory":{"defaultItem":[],"harvestedVegetables":[],"seeds":[]}})");
        return Start(quickSlots);
    }

    void Frame() { Frames(1, 1.0 / 60.0); }

    // The saved inventory as written to the store.
    nlohmann::json StoredInventory() {
        // Needs a live scene, because the save component is looked up in its session. Without the
        // wait the read could return the document from before the last change.
        if (auto* saves = Session::Of(*scene).Get<Saves>())
            saves->WaitForSaves();  // saves reach the file on their own thread
        auto text = store.GetString(Saves::PlayerDataKey);
        // With no document in the store the result is a null json, whose size is 0.
        return text ? nlohmann::json::parse(*text)["inventory"] : nlohmann::json();
    }

    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const auto& e : inventory->items) ids.push_back(e->itemId);
        return ids;
    }
    // Reads the slots' own active flags, one for each quick slot in row order.
    std::vector<bool> ShownSlots() const {
        std::vector<bool> shown;
        for (Slot* s : quick) shown.push_back(s->gameObject().activeSelf());
        return shown;
    }
    // Null when nothing is selected.
    Slot* Current() const { return view->CurrentSlot(); }
    // Live hand models (destruction waits for the frame's end).
    std::vector<eng::GameObject*> HandModels() const {
        std::vector<eng::GameObject*> out;
        for (eng::GameObject* c : hand->children())
            if (c->alive()) out.push_back(c);
        return out;
    }
    // Cells that were destroyed stay among the children until the frame ends, so they are skipped
    // just like dead hand models.
    std::vector<Slot*> Cells() const {
        std::vector<Slot*> out;
        for (eng::GameObject* c : container->children())
            if (c->alive()) out.push_back(c->GetComponent<Slot>());
        return out;
    }

    // Off: the inventory's texts are left for the text table to fill.
    bool authoredTexts = true;
    eng::TemplatePtr cellTemplate;
    Saves* saves = nullptr;
    ItemsManager* catalogue = nullptr;
    Message* message = nullptr;
    InventoryView* view = nullptr;
    Inventory* inventory = nullptr;
    std::vector<Slot*> quick;
    eng::GameObject* hand = nullptr;
    eng::Animator* animator = nullptr;
    eng::GameObject* panel = nullptr;
    eng::GameObject* container = nullptr;
    eng::GameObject* caption = nullptr;
    eng::Label* captionText = nullptr;
};

}  // namespace game::test

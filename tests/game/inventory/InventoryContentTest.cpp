// The inventory's authored scene and templates, loaded the way the game loads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/authoring/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"
#include "game/core/UTF.h"
#include "game/farming/FarmingComponents.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryComponents.h"
#include "game/inventory/InventoryView.h"
#include "game/persistence/Saves.h"
#include "game/ui/UiComponents.h"

using namespace game;

namespace {

// Holds the real content folder, the component registry and the template library, with a settings
// store in a private folder. The test builds its scene from these, so a mistake in the authored
// data shows up as a failure here.
class InventoryContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        ASSERT_TRUE(store.Open(dir / "settings.db"));
        // Component types are registered before LoadAll, because the template library is built on
        // this registry and the templates it reads are made of those components.
        eng::RegisterEngineComponents(registry);
        RegisterFarmingComponents(registry);
        RegisterInventoryComponents(registry);
        RegisterUiComponents(registry);  // the panel's localised titles
        // Zero templates ends the set-up here instead of failing later at each lookup.
        ASSERT_GT(templates.LoadAll(assets, "Templates/inventory"), 0u);
    }
    void TearDown() override {
        // The session holds the store's address, so the scene goes first and the store closes
        // after it.
        scene.reset();
        store.Close();
    }

    // Members are destroyed in reverse order of declaration: the store goes before the folder that
    // holds its file, and the templates before the registry they were built with.
    eng::AssetLoader assets{GREENPLOT_CONTENT_DIR};
    eng::ComponentRegistry registry;
    eng::TemplateLibrary templates{registry};
    TempFolder dir;  // its own per run: test processes run side by side
    eng::SettingsStore store;
    std::unique_ptr<eng::Scene> scene;
};

}  // namespace

TEST_F(InventoryContentTest, TheAuthoredInventoryLoadsAndWorks) {
    scene = std::make_unique<eng::Scene>();
    // The session is filled before the first component is created, so Saves and the managers find
    // the store and the assets when they start.
    Session::Of(*scene).store = &store;
    Session::Of(*scene).assets = &assets;
    Session::Of(*scene).texts.Load(assets);
    scene->AddSystem(std::make_unique<eng::InputSystem>());
    eng::UiSystem::Of(*scene);
    ItemsManager* catalogue = nullptr;
    scene->Load([&] {
        scene->CreateObject("Saves")->AddComponent<Saves>();
        scene->CreateObject("UTF")->AddComponent<UTF>();
        catalogue = scene->CreateObject("ItemsManager")->AddComponent<ItemsManager>();
    });
    catalogue->InitializationItems();
    // Every hand model the catalogue names is authored here (the field's templates live elsewhere).
    for (const auto& item : catalogue->allItems) {
        // An item may have no hand model; an empty name is not an error.
        if (item->handPrefab.empty()) continue;
        EXPECT_TRUE(templates.Find(item->handPrefab)) << item->handPrefab;
    }
    // Turns the names into templates before the first step, so a selected item can put its model
    // in the hand.
    catalogue->ResolveTemplates([&](std::string_view name) { return templates.Find(name); });
    // Cleared so that the error check below sees just the lines logged from the scene load on.
    eng::Log::Clear();

    eng::SceneLoader loader(assets, registry, &templates);
    ASSERT_TRUE(loader.Load(*scene, "Main/40-inventory"));
    for (const auto& line : eng::Log::Lines()) EXPECT_NE(eng::LogLevel::Error, line.level) << line.text;

    eng::GameObject* playerObject = scene->CreateObject("Player");
    eng::GameObject* hand = scene->CreateObject("hand", playerObject);
    InventoryView* inv = Session::Of(*scene).Get<InventoryView>();
    ASSERT_NE(nullptr, inv);
    // The player is made here and given to the view before the first step, so the view starts with
    // a hand to put models in.
    inv->player = playerObject;
    scene->Step(1.0 / 60.0);

    ASSERT_EQ(9u, inv->slots.size());
    // Ids must equal positions, 0 to 8, for key 1 to select slots[0].
    for (size_t i = 0; i < inv->slots.size(); ++i) EXPECT_EQ(static_cast<int32_t>(i), inv->slots[i]->slotId);
    // A new game carries the shovel.
    ASSERT_EQ(1u, inv->model().items.size());
    EXPECT_EQ("Icons/Shovel", inv->slots[0]->_iconView->sprite.name);
    // With one entry, slot 1 has nothing to show and hides.
    EXPECT_FALSE(inv->slots[1]->gameObject().activeSelf());
    EXPECT_EQ("Common", inv->GetRareName(RareType::Common));
    EXPECT_EQ("Rare", inv->GetRareName(RareType::Rare));
    EXPECT_EQ(*eng::Color::FromHex("#3B7DD8"), inv->GetRareColor(RareType::Rare));

    eng::Input::Post(eng::InputEvent::KeyDown(eng::Key::Alpha1));
    // A posted key waits in the queue until a step runs the input system.
    scene->Step(1.0 / 60.0);
    ASSERT_EQ(inv->slots[0].get(), inv->CurrentSlot());
    EXPECT_EQ("Shovel", inv->CaptionText());
    ASSERT_EQ(1u, hand->children().size());
    EXPECT_EQ("Hand/Shovel", hand->children()[0]->name());

    ASSERT_TRUE(inv->_openButton->Click());
    EXPECT_TRUE(inv->_inventoryPanel->activeSelf());
    // Opening the panel blanks the caption although the shovel was selected a moment ago.
    EXPECT_EQ("", inv->CaptionText());
    ASSERT_EQ(1u, inv->_slotContainer->children().size());
    eng::GameObject* cell = inv->_slotContainer->children()[0];
    ASSERT_TRUE(cell->GetComponent<eng::Button>()->Click());  // a panel cell hands its stack to slot 1
    EXPECT_EQ(inv->slots[1].get(), inv->CurrentSlot());

    auto can = std::make_shared<ItemData>();
    can->itemId = 30;
    can->isNull = false;
    // The can joins behind the shovel as items[1] while the panel is open. Once the panel is
    // closed, the row follows the list again: shovel in slot 0, can in slot 1. The selection stays
    // on slot 1, so the caption names the can and not the shovel that the click put there.
    inv->model().AddItem(can, true);
    EXPECT_EQ(2u, inv->model().items.size());
    ASSERT_TRUE(inv->_closeButton->Click());
    EXPECT_FALSE(inv->_inventoryPanel->activeSelf());
    EXPECT_EQ("Watering Can", inv->CaptionText());  // slot 1 now holds items[1] again
}

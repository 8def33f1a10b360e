/*
 * Builds the economy's surroundings for tests and gives them typed pointers to its parts. Start
 * has to come first: it replaces the scene, creates the managers, the interface and the wallet,
 * and sets the balance. MakeSeedShop and MakeGadgetShop then add a shop with one row each, hung
 * under the objects that Start made. After that a test advances time with Frames or Run and looks
 * at the rows, the inventory, the save or the sounds.
 */
#pragma once
// A scene with the save store on a temporary settings file, a three-entry catalogue (a vegetable, a
// seed, a gadget), the message line, the sounds on the null device, pages, an inventory, the farm, the
// harvest pricing and the wallet; shops and sellers are added by each test.
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/UISound.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/SprinklerItem.h"
#include "game/core/UTF.h"
#include "game/core/Vegetable.h"
#include "game/economy/FarmProduct.h"
#include "game/economy/GadgetProduct.h"
#include "game/economy/HarvestPricing.h"
#include "game/economy/MoneyRewardView.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/economy/ValueSystem.h"
#include "game/farming/Farm.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryView.h"
#include "game/persistence/Saves.h"
#include "game/persistence/SessionData.h"
#include "game/ui/Message.h"
#include "game/ui/Page.h"
#include "game/ui/PageManager.h"
#include "game/ui/Tutorial.h"
#include "support/SceneFixture.h"

namespace game::test {

// The values are also the positions in allItems, because SeedEntry indexes the list directly.
// MakeCatalogue has to keep the same order.
enum Id : int32_t { kCarrot = 0, kCarrotSeeds = 1, kSprinkler = 2 };
// Above the 20 coins that Start gives by default, so a test that wants to buy a seed has to ask
// for more.
constexpr int32_t kSeedPrice = 40;
constexpr int32_t kSprinklerPrice = 100;
constexpr int32_t kCarrotSalePrice = 25;
inline const char* kAffordable = "#00FF00";
inline const char* kUnaffordable = "#FF0000";

class EconomyFixture : public ::test::SceneFixture {
protected:
    void SetUp() override {
        // The base is set up first, as the lines below add to what it provides.
        SceneFixture::SetUp();
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        std::ifstream texts(std::string(GREENPLOT_CONTENT_DIR) + "/Texts/game.json");
        // Written with this-> because the local stream of the same name hides the member.
        this->texts.Add(nlohmann::json::parse(texts), "game.json");
    }

    // A new game scene; `before` may change the loaded document before anything else starts.
    void Start(int32_t coins = 20) {
        // The old scene is destroyed before the clock is reset and the new one made, so a second
        // Start in the same test begins from nothing.
        scene.reset();
        eng::Time::Reset();
        NewScene({.audio = true, .ui = true});
        scene->Load([&] {
            saves = AddSaves();
            scene->CreateObject("Session")->AddComponent<SessionData>();
            scene->CreateObject("UTF")->AddComponent<UTF>();
            items = scene->CreateObject("Items")->AddComponent<ItemsManager>();
            // Filled by hand in place of reading the content files, so prices and ids here do not
            // change with the shipped catalogue.
            MakeCatalogue(*items);

            sound = AddSounds();
            // Has to exist before the message line, the notices, the pages and the wallet, which
            // are all placed under it.
            hud = AddHud();
            message = AddMessageLine(*hud, false);
            notices = scene->CreateObject("Notices", hud);
            pageManager = AddPages(*scene->CreateObject("Pages", hud),
                                   {"Shop", "ShopGadget", "VegetableSellerInterface"});
            wallet = AddWallet(hud);
            balanceLabel = wallet->_balanceView_coin.get();

            // Points at the view's own model, not at a copy, so the tests see each change the game
            // makes.
            inventory = &scene->CreateObject("Inventory")->AddComponent<InventoryView>()->model();
            farm = scene->CreateObject("Farm")->AddComponent<Farm>();
            pricing = scene->CreateObject("HarvestPricing")->AddComponent<HarvestPricing>();
            tutorial = scene->CreateObject("Tutorial")->AddComponent<Tutorial>();
        });
        // Written after the load, so nothing that runs during it can replace the balance the test
        // asked for.
        saves->Save.playerData.coins = coins;
    }

    // Virtual, so that a derived fixture can supply other entries. It is called from Start, once
    // the items manager exists.
    virtual void MakeCatalogue(ItemsManager& catalogue) {
        auto carrot = std::make_shared<Vegetable>();
        carrot->id = kCarrot;
        carrot->itemName = {"Морковь", "Carrot", "Havuç"};
        carrot->salePrice = kCarrotSalePrice;
        auto seeds = std::make_shared<Seed>();
        seeds->id = kCarrotSeeds;
        seeds->itemName = {"Семена моркови", "Carrot Seeds", "Havuç Tohumu"};
        seeds->icon = "Icons/CarrotSeeds";
        seeds->price = kSeedPrice;
        seeds->defaultAmount = 3;
        seeds->chanceAppearingInShop = 50.f;
        seeds->minAmountInShop = 2;
        seeds->maxAmountInShop = 5;
        auto sprinkler = std::make_shared<SprinklerItem>();
        sprinkler->id = kSprinkler;
        sprinkler->itemName = {"Разбрызгиватель", "Sprinkler", "Fıskiye"};
        sprinkler->mainPrice = kSprinklerPrice;
        // Listed in the order of Id, so that each entry's position equals its id.
        catalogue.allItems = {carrot, seeds, sprinkler};
    }

    // The inventory records of kind T, in inventory order.
    template <class T>
    std::vector<std::shared_ptr<T>> Owned() const {
        // Selects by dynamic type, so records of a class derived from T are included. The results
        // share ownership with the inventory, and changing one changes the record there.
        std::vector<std::shared_ptr<T>> out;
        for (const auto& record : inventory->items) {
            if (auto t = std::dynamic_pointer_cast<T>(record)) out.push_back(std::move(t));
        }
        return out;
    }
    // Counts records and not their amounts: one record holding 5 of an item adds 1.
    size_t OwnedOf(int32_t itemId) const {
        size_t n = 0;
        for (const auto& record : inventory->items) n += record->itemId == itemId ? 1 : 0;
        return n;
    }

    // Gives the live entry, so a test can change its price or stock range. It is null if a derived
    // catalogue puts another kind at this position.
    Seed* SeedEntry() { return dynamic_cast<Seed*>(items->allItems[kCarrotSeeds].get()); }

    // A row with its price and stock labels and its buy button, under `parent`.
    template <class Row>
    Row* MakeRow(const std::string& name) {
        // Only the labels and the button are wired here. The caller still has to set what the row
        // sells and add the row to its shop.
        eng::GameObject* o = scene->CreateObject(name, hud);
        auto* row = o->AddComponent<Row>();
        row->_price = scene->CreateObject("Price", o)->AddComponent<eng::Label>();
        row->_stock = scene->CreateObject("Stock", o)->AddComponent<eng::Label>();
        row->_buyButton = scene->CreateObject("Buy", o)->AddComponent<eng::Button>();
        return row;
    }

    // A template, so the two shop types need only have fields of the same names.
    template <class S>
    void SetUpShop(S& shop, float initialTime) {
        // The order matters: the first colour marks a price the player can pay, the second one
        // that is too high.
        shop._stockColors = {kAffordable, kUnaffordable};
        shop._noStock = {"Нет", "Sold out", "Yok"};
        shop._timerTitle = {"Через", "Restock in", "Kalan"};
        shop.initialTime = initialTime;
        shop.notificationParent = notices;
    }

    // The seed shop with one row of the fixture's seed.
    FarmProduct* MakeSeedShop(float initialTime = 60.f) {
        // Declared outside the lambda, which fills it by reference, so that it can be returned
        // after the load.
        FarmProduct* row = nullptr;
        scene->Load([&] {
            seedShop = scene->CreateObject("SeedShop")->AddComponent<Shop>();
            SetUpShop(*seedShop, initialTime);
            seedShop->timerText = scene->CreateObject("SeedTimer", hud)->AddComponent<eng::Label>();
            row = MakeRow<FarmProduct>("SeedRow");
            // Only the id is set, so it has to match an entry that MakeCatalogue provides.
            row->seed.id = kCarrotSeeds;
            seedShop->farmProducts.emplace_back(row);
        });
        return row;
    }

    GadgetProduct* MakeGadgetShop(float initialTime = 60.f) {
        GadgetProduct* row = nullptr;
        scene->Load([&] {
            gadgetShop = scene->CreateObject("GadgetShop")->AddComponent<ShopGadget>();
            SetUpShop(*gadgetShop, initialTime);
            row = MakeRow<GadgetProduct>("GadgetRow");
            row->item.id = kSprinkler;
            row->buyAmount = 2;
            // For a gadget the chance and the stock range sit on the row, whereas for a seed they
            // are part of the catalogue entry.
            row->chanceAppearingInShop = 50;
            row->valueInShop = {1, 4};
            gadgetShop->gadgetProducts.emplace_back(row);
        });
        return row;
    }

    void Frames(int n, double dt = 1.0 / 60.0) { SceneFixture::Frames(n, dt); }
    void Run(double seconds, double dt = 0.01) { SceneFixture::Seconds(seconds, dt); }
    // Counts how often the null audio device was asked to play the clip, so sounds can be checked
    // without any output.
    size_t Plays(const char* clip) const { return null->Plays(clip).size(); }
    // Dereferences the parse result without a check, so the text has to be a valid colour.
    static eng::Color Hex(const char* text) { return *eng::Color::Parse(text); }

    // These pointers are borrowed from the scene and are null until Start. A further Start
    // destroys what they point at and sets them anew, so copies held by a test become invalid.
    Saves* saves = nullptr;
    ItemsManager* items = nullptr;
    UISound* sound = nullptr;
    eng::GameObject* hud = nullptr;
    eng::GameObject* notices = nullptr;
    Message* message = nullptr;
    PageManager* pageManager = nullptr;
    ValueSystem* wallet = nullptr;
    eng::Label* balanceLabel = nullptr;
    Inventory* inventory = nullptr;
    Farm* farm = nullptr;
    HarvestPricing* pricing = nullptr;
    Tutorial* tutorial = nullptr;
    // Set by the Make functions and not by Start. After another Start they have to be made again
    // before use.
    Shop* seedShop = nullptr;
    ShopGadget* gadgetShop = nullptr;
};

}  // namespace game::test

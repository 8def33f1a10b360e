/*
 * Checks how a seller speaks a line letter by letter, opens a page when a greeting ends, and
 * prices or buys harvested vegetables. MakeSeller builds a seller together with its speech
 * objects, and Hold puts an item into the player's hand. The tests then call the seller directly
 * or click its buttons, step game time, and read back the shown text, open pages, wallet,
 * inventory and played sounds. Start comes before a seller is built in every test, and the shared
 * reveal and speak pointers are null until MakeSeller has run.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "EconomyFixture.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/SeedData.h"
#include "game/economy/SeedSeller.h"
#include "game/economy/VegetableSeller.h"
#include "game/ui/AnimateText.h"
#include "game/ui/AnimatedTextReveal.h"

namespace game::test {
namespace {

constexpr const char* kSalePage = "VegetableSellerInterface";

// The sale page's four buttons; a test wires those it presses.
struct SaleButtons {
    // A button left null is handed to the seller as null, so a test that calls the seller directly
    // can pass an empty SaleButtons.
    eng::Button* priceHeld = nullptr;
    eng::Button* priceAll = nullptr;
    eng::Button* sellHeld = nullptr;
    eng::Button* sellAll = nullptr;
};

// Adds seller builders and small probes to the economy fixture. The probes read the pointers
// stored by the latest MakeSeller call, so a test that built two sellers would see only the second
// one's speech.
class SellerTest : public EconomyFixture {
protected:
    // Builds a seller of the given type with a child object that speaks and a separate label on
    // the HUD. It overwrites reveal and speak. An empty configure is skipped; otherwise it
    // receives the seller once its speech is attached.
    template <class Seller>
    Seller* MakeSeller(const std::string& name, FadeMode mode, std::function<void(Seller&)> configure = {}) {
        Seller* seller = nullptr;
        // The objects are wired inside one Load callback, with configure last, so a test's own
        // references are in place before Load returns.
        scene->Load([&] {
            eng::GameObject* o = scene->CreateObject(name);
            seller = o->AddComponent<Seller>();
            eng::GameObject* speech = scene->CreateObject("Speech", o);
            reveal = speech->AddComponent<AnimatedTextReveal>();
            reveal->label = scene->CreateObject(name + "Line", hud)->AddComponent<eng::Label>();
            speak = speech->AddComponent<AnimateText>();
            speak->interaction = seller;
            speak->animatedTextReveal = reveal;
            // One line in three languages, ordered Russian, English, Turkish. The tests here leave
            // the language alone and expect the second entry, "Hi".
            speak->linesLanguage = {{"Привет", "Hi", "Merhaba"}};
            speak->fadeMode = mode;
            seller->_animateText = speak;
            if (configure) configure(*seller);
        });
        return seller;
    }

    VegetableSeller* MakeVegetableSeller() { return MakeVegetableSeller(SaleButtons{}); }
    // The lambda captures buttons by reference, which is sound because MakeSeller runs it before
    // returning. The spoken texts are assigned afterwards, so they are in place only once this
    // function returns, before a test can ask for a price.
    VegetableSeller* MakeVegetableSeller(SaleButtons buttons) {
        auto* seller =
            MakeSeller<VegetableSeller>("VegetableSeller", FadeMode::FadeInAndOut, [&](VegetableSeller& s) {
                s._findPriceActiveItemButton = buttons.priceHeld;
                s._findPriceInventoryButton = buttons.priceAll;
                s._sellActiveItemButton = buttons.sellHeld;
                s._sellAllItemsButton = buttons.sellAll;
            });
        seller->_findpriceInventory = {"Всё стоит", "All your harvest is worth", "Hepsi"};
        seller->_findPriceActiveItem = {"Это стоит", "This is worth", "Bu"};
        seller->_itCantBeSold = {"Нельзя", "I can't buy that.", "Olmaz"};
        seller->_handEmpty = {"Пусто", "Your hands are empty.", "Boş"};
        seller->_inventoryEmpty = {"Нечего", "You have nothing to sell.", "Yok"};
        return seller;
    }

    // Puts `record` into the hand (and, when asked, into the inventory).
    void Hold(ItemDataPtr record, bool inInventory = true) {
        // A row as long as the game's; a record not in the inventory is held from its last slot.
        inventory->SetSlotCount(9);
        // Index 8 is the last of the nine slots. It is used when the record is not added here, and
        // in that mode the record may be null, which gives a selected but empty slot.
        size_t slot = 8;
        if (inInventory) {
            inventory->AddItem(record, false);
            // The hand holds the inventory's own record, which may be a copy of the one given.
            ItemDataPtr own;
            // An exact pointer match wins wherever it stands in the list; failing that, the first
            // record with the same itemId is taken. This copes with an inventory that keeps the
            // given record and with one that stores a copy.
            for (const auto& r : inventory->items)
                if (r == record || (!own && r->itemId == record->itemId)) own = r;
            record = own;
            // The slot number is the record's position in the inventory list, so the hand and the
            // inventory refer to the same entry. The position must stay below 9, the slot count
            // set above.
            slot = static_cast<size_t>(std::find(inventory->items.begin(), inventory->items.end(), own) -
                                       inventory->items.begin());
        }
        inventory->row[slot].itemData = record;
        inventory->currentSlot = static_cast<int32_t>(slot);
    }

    // Makes a carrot whose price follows 25 x (weight + 1): weight 0 gives 25, weight 1 gives 50
    // and weight 4 gives 125.
    static HarvestedVegetablePtr Carrot(float weight) {
        auto h = std::make_shared<HarvestedVegetable>();
        h->itemId = kCarrot;
        h->weight = weight;
        h->isNull = false;
        return h;
    }

    bool PageOpen(const std::string& name) const {
        const auto open = pageManager->OpenPageNames();
        return std::find(open.begin(), open.end(), name) != open.end();
    }
    // True when the line has letters and they share this alpha. The empty check matters because
    // all_of is true for an empty range, so a line with no letters would otherwise pass for both
    // 255 and 0.
    bool AllAlpha(uint8_t alpha) const {
        const auto& a = reveal->alphas();
        return !a.empty() && std::all_of(a.begin(), a.end(), [&](uint8_t v) { return v == alpha; });
    }

    // Both pointers are borrowed from the scene, which holds the components, and are replaced by
    // the next MakeSeller call.
    AnimatedTextReveal* reveal = nullptr;
    AnimateText* speak = nullptr;
};

TEST_F(SellerTest, GreetingOpensTheShopOnceFadedInAndBeforeFadingOut) {
    Start();
    auto* seller = MakeSeller<SeedSeller>("SeedSeller", FadeMode::FadeInAndOut);
    Frames(1);
    // Dropping earlier events means the sounds counted below come from the greeting alone.
    null->ClearEvents();
    seller->Action();
    EXPECT_TRUE(speak->isAnimating);
    EXPECT_EQ(speak->ShownText(), "Hi");
    EXPECT_FALSE(AllAlpha(255));
    int frames = 0;
    int fadedIn = -1;
    // The cap of 1000 steps of 0.01 s stops the loop after ten seconds of game time if the page
    // fails to open; the assertion after the loop then reports it.
    while (!PageOpen("Shop") && frames < 1000) {
        scene->Step(0.01);
        ++frames;
        // Only the first fully opaque frame is recorded, so it can be compared with the later
        // frame in which the page opens.
        if (fadedIn < 0 && AllAlpha(255)) fadedIn = frames;
    }
    ASSERT_TRUE(PageOpen("Shop"));
    EXPECT_TRUE(AllAlpha(255));
    EXPECT_TRUE(speak->isAnimating);
    // Two characters, 25 alpha a pass, one more character each pass: the last reaches 255 on the
    // twelfth pass and the fade ends at the start of the next, 0.07 s later.
    ASSERT_GE(fadedIn, 0);
    // A letter needs eleven passes, since 10 x 25 = 250 is still short of 255. The second letter
    // starts one pass late and so finishes on the twelfth, eleven intervals after the first: 0.77
    // s. The page follows at 0.84 s. The 0.02 s tolerance covers the step size.
    EXPECT_NEAR(fadedIn * 0.01, 11 * 0.07, 0.02);
    EXPECT_NEAR(frames * 0.01, 12 * 0.07, 0.02);
    EXPECT_GE(Plays("write"), 3u);

    // Fading out must not close the page again, so the line is gone while the shop stays open.
    Run(3.0);
    EXPECT_TRUE(AllAlpha(0));
    EXPECT_FALSE(speak->isAnimating);
    EXPECT_TRUE(PageOpen("Shop"));
}

TEST_F(SellerTest, FadeInOnlyGreetingNeverOpensThePageButASpokenTextDoes) {
    Start();
    auto* seller = MakeSeller<SeedSeller>("SeedSeller", FadeMode::FadeIn);
    Frames(1);
    seller->Action();
    Run(3.0);
    // With FadeIn alone the greeting stays on screen fully opaque, and its end opens nothing.
    EXPECT_TRUE(AllAlpha(255));
    EXPECT_FALSE(speak->isAnimating);
    EXPECT_FALSE(PageOpen("Shop"));

    // Same seller and same fade mode, but the text now comes through SetText, and the end of this
    // line does open the page.
    speak->SetText("Bye");
    Run(3.0);
    EXPECT_TRUE(PageOpen("Shop"));
    EXPECT_FALSE(speak->isAnimating);

    // A line with nothing to show ends at once.
    pageManager->CloseAllPages();
    speak->SetText(" ");
    // No time is stepped between SetText and this check, so the page has to open within the call
    // itself.
    EXPECT_TRUE(PageOpen("Shop"));
}

TEST_F(SellerTest, NewLineCutsOffTheGreetingBeforeItOpensThePage) {
    Start();
    auto* seller = MakeSeller<SeedSeller>("SeedSeller", FadeMode::FadeInAndOut);
    Frames(1);
    seller->Action();
    // The greeting would open the page at about 0.84 s, so leaving at 0.3 s falls in the middle of
    // the fade in.
    Run(0.3);
    seller->Exit();
    EXPECT_EQ(speak->ShownText(), "");
    // Waiting well past the normal opening time proves that the interrupted greeting leaves no
    // pending opening behind.
    Run(3.0);
    EXPECT_FALSE(PageOpen("Shop"));

    pageManager->OpenPageByName("ShopGadget");
    // Exit also closes a page that is already open, here one that this seller's greeting does not
    // open.
    seller->Exit();
    EXPECT_TRUE(pageManager->OpenPageNames().empty());
}

TEST_F(SellerTest, SellingTheHeldVegetablePaysTheSpokenPriceAndLeavesThePageClosed) {
    Start(20);
    auto* seller = MakeVegetableSeller();
    Frames(1);
    Hold(Carrot(4.f));  // 25 x (4 + 1) x 1 = 125
    pageManager->OpenPageByName(kSalePage);
    null->ClearEvents();

    // Asking the price only speaks; the balance checked after the sale rises by 125 once, from 20
    // to 145.
    seller->FindPriceActiveItem();
    EXPECT_EQ(speak->ShownText(), "This is worth 125$");

    seller->SellActiveItem();
    EXPECT_EQ(speak->ShownText(), "This is worth 125$");
    EXPECT_EQ(wallet->Balance(), 145);
    // The wallet shows the balance in memory, while Stored shows the written document, so this
    // proves that the sale was saved as well.
    EXPECT_EQ(Stored()["playerData"]["coins"], 145);
    EXPECT_TRUE(Owned<HarvestedVegetable>().empty());
    EXPECT_EQ(Plays("money"), 1u);
    EXPECT_FALSE(PageOpen(kSalePage));

    // The sweep is still running at this point, so letters can differ in alpha and the amount may
    // be split over several runs.
    Run(1.5);
    // The amount keeps its colour while the line sweeps in.
    const eng::Color yellow = *eng::Color::FromName("yellow");
    std::string digits;
    for (const auto& run : reveal->label->Runs()) {
        if (run.text.find_first_of("0123456789") == std::string::npos) continue;
        // The whole run is appended, not just its digits. The final comparison with "125"
        // therefore also fails if a neighbouring letter or the dollar sign shares a run with the
        // amount.
        digits += run.text;
        // Alpha is forced to 1 on the run's colour, so the comparison ignores how far the fade has
        // come.
        EXPECT_EQ(run.color.WithAlpha(1.f), yellow) << run.text;
    }
    EXPECT_EQ(digits, "125");
    Run(3.0);
    EXPECT_FALSE(PageOpen(kSalePage)) << "the line has ended; the sale page stays closed";
    seller->Action();
    Run(3.0);
    EXPECT_TRUE(PageOpen(kSalePage)) << "talking to the seller again opens it";
}

TEST_F(SellerTest, WholeHarvestIsPricedAndSoldTogether) {
    Start(0);
    auto* seller = MakeVegetableSeller();
    Frames(1);
    inventory->AddItem(Carrot(0.f), false);  // 25
    inventory->AddItem(Carrot(1.f), false);  // 50
    pageManager->OpenPageByName(kSalePage);
    // The spoken total is the sum over both carrots, 25 + 50 = 75, and the sale must then pay that
    // same amount.
    seller->FindPriceInventory();
    EXPECT_EQ(speak->ShownText(), "All your harvest is worth 75$");
    seller->SellAllItems();
    EXPECT_EQ(wallet->Balance(), 75);
    EXPECT_TRUE(Owned<HarvestedVegetable>().empty());
    EXPECT_FALSE(PageOpen(kSalePage));
}

TEST_F(SellerTest, NothingWorthSellingKeepsThePageOpen) {
    Start(0);
    auto* seller = MakeVegetableSeller();
    Frames(1);
    pageManager->OpenPageByName(kSalePage);
    null->ClearEvents();
    seller->SellAllItems();
    EXPECT_EQ(speak->ShownText(), "You have nothing to sell.");
    // A sale that pays nothing leaves the page open, unlike the paid sales above, which close it.
    EXPECT_TRUE(PageOpen(kSalePage));
    EXPECT_EQ(Plays("money"), 0u);

    // A worthless held vegetable is still taken away, silently.
    auto worthless = Carrot(0.f);
    // The record is still a HarvestedVegetable, so it passes as a harvest, but its id leads to a
    // price of zero.
    worthless->itemId = kCarrotSeeds;  // no sale price
    Hold(worthless);
    seller->SellActiveItem();
    EXPECT_EQ(speak->ShownText(), "You have nothing to sell.");
    EXPECT_TRUE(Owned<HarvestedVegetable>().empty());
    EXPECT_TRUE(PageOpen(kSalePage));
    EXPECT_EQ(Plays("money"), 0u);
}

// Tells an unselected slot from a selected slot that holds nothing: the first gets the empty-hand
// line, the second the same refusal as an item that is not a harvest. Neither pricing nor selling
// may change the inventory or the balance.
TEST_F(SellerTest, OnlyAHeldHarvestCanBePricedOrSold) {
    struct Case {
        const char* name;
        ItemDataPtr held;
        // False leaves the hand as Start set it up; true selects the last slot, even when held is
        // null.
        bool slot;
        const char* line;
    };
    auto seeds = std::make_shared<SeedData>();
    seeds->itemId = kCarrotSeeds;
    seeds->isNull = false;
    const Case cases[] = {
        {"no slot", nullptr, false, "Your hands are empty."},
        {"empty slot", nullptr, true, "I can't buy that."},
        {"seeds", seeds, true, "I can't buy that."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(0);
        auto* seller = MakeVegetableSeller();
        Frames(1);
        // The seeds go into the inventory first, so the size comparison below starts at one and
        // would notice if the refused sale took them away.
        if (c.held) inventory->AddItem(c.held, false);
        if (c.slot) Hold(c.held, false);
        const size_t before = inventory->items.size();
        seller->FindPriceActiveItem();
        EXPECT_EQ(speak->ShownText(), c.line);
        seller->SellActiveItem();
        EXPECT_EQ(speak->ShownText(), c.line);
        EXPECT_EQ(inventory->items.size(), before);
        EXPECT_EQ(wallet->Balance(), 0);
    }
}

TEST_F(SellerTest, SaleButtonsRunTheSellerOperations) {
    Start(0);
    SaleButtons buttons;
    // The buttons are created in an earlier Load because the seller takes their pointers while it
    // is being configured.
    scene->Load([&] {
        buttons.priceHeld = scene->CreateObject("PriceHeld", hud)->AddComponent<eng::Button>();
        buttons.priceAll = scene->CreateObject("PriceAll", hud)->AddComponent<eng::Button>();
        buttons.sellHeld = scene->CreateObject("SellHeld", hud)->AddComponent<eng::Button>();
        buttons.sellAll = scene->CreateObject("SellAll", hud)->AddComponent<eng::Button>();
    });
    // The returned seller is not needed, since from here on the operations are reached only
    // through clicks.
    MakeVegetableSeller(buttons);
    Frames(1);
    Hold(Carrot(4.f));                       // 125
    inventory->AddItem(Carrot(0.f), false);  // 25

    // Each button runs its own operation: pricing pays nothing, selling the hand leaves the rest.
    ASSERT_TRUE(buttons.priceHeld->Click());
    EXPECT_EQ(speak->ShownText(), "This is worth 125$");
    ASSERT_TRUE(buttons.priceAll->Click());
    EXPECT_EQ(speak->ShownText(), "All your harvest is worth 150$");
    EXPECT_EQ(wallet->Balance(), 0);
    ASSERT_TRUE(buttons.sellHeld->Click());
    EXPECT_EQ(wallet->Balance(), 125);
    // Selling the hand removes just the heavy carrot. Both carrots share an itemId, so this also
    // shows that the sale picks the held record and not everything of that kind.
    EXPECT_EQ(Owned<HarvestedVegetable>().size(), 1u);
    ASSERT_TRUE(buttons.sellAll->Click());
    // The remaining carrot adds its 25 to the 125 already paid.
    EXPECT_EQ(wallet->Balance(), 150);
    EXPECT_TRUE(Owned<HarvestedVegetable>().empty());
    ASSERT_TRUE(buttons.sellAll->Click());
    EXPECT_EQ(speak->ShownText(), "You have nothing to sell.");
}

}  // namespace
}  // namespace game::test

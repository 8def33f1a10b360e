/*
 * Checks the seed and gadget shops: how a row rolls its stock, what a purchase changes, and how
 * the countdown restocks and is saved. The tests build a shop through the fixture, force its rolls
 * by queuing random numbers, and compare the row's amount and texts with the wallet, the inventory
 * and the save. Queued numbers must be in place before the roll that is to use them. Amounts set
 * by hand come after the first frames, because a row also rolls at its own start. Save is the copy
 * in memory, while Stored reads the written document.
 */
#include <set>
#include <string>

#include "EconomyFixture.h"
#include "engine/ui/FloatingText.h"
#include "game/core/SeedData.h"

namespace game::test {
namespace {

class ShopTest : public EconomyFixture {};

// One forced roll: the float draw is compared with the chance, and a win takes its amount from the
// integer draw. A lost roll leaves the default stock of 3.
struct RollCase {
    const char* name;
    float chance;
    float draw;
    // A lost roll is given no integer, since its amount does not come from a draw.
    int queuedInt;  // -1: none
    int32_t amount;
};

TEST_F(ShopTest, SeedRollStartsFromTheDefaultAndWinsWithDrawsUpToTheChance) {
    const RollCase cases[] = {
        {"lost roll keeps the default", 50.f, 50.5f, -1, 3},
        {"draw equal to the chance wins", 50.f, 50.f, 4, 4},
        {"chance 0 wins on a draw of exactly 0", 0.f, 0.f, 2, 2},
        {"chance 0 loses on anything above", 0.f, 0.001f, -1, 3},
        {"the upper bound is never reached", 100.f, 0.f, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SeedEntry()->chanceAppearingInShop = c.chance;
        FarmProduct* row = MakeSeedShop();
        // Clears leftovers so that the draws queued next are the ones SetData reads.
        eng::Random::ClearQueue();
        eng::Random::QueueFloat(c.draw);
        if (c.queuedInt >= 0) eng::Random::QueueInt(c.queuedInt);
        row->SetData();
        // In the last case a queued 5 comes out as 4, the largest amount a seed row can roll.
        EXPECT_EQ(row->amount, c.amount);
        EXPECT_EQ(row->_stock->text(), "X" + std::to_string(c.amount));
    }
}

TEST_F(ShopTest, WinningSeedRollsStayInsideTheRange) {
    Start();
    // A chance of 100 makes every roll a win, so the default cannot slip in as a lost roll.
    SeedEntry()->chanceAppearingInShop = 100.f;
    FarmProduct* row = MakeSeedShop();
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) {
        row->SetData();
        seen.insert(row->amount);
    }
    // Comparing the whole set checks both ends of the range and that no value inside it is
    // skipped. With even odds, the probability that 300 rolls miss one of the three amounts is
    // about 3 x (2/3)^300, which is negligible.
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
}

TEST_F(ShopTest, GadgetRollStartsFromNothing) {
    Start();
    GadgetProduct* row = MakeGadgetShop();
    eng::Random::QueueFloat(50.5f);
    row->SetData();
    // A lost gadget roll gives 0 and a sold-out row, where a lost seed roll would still give 3.
    // The draws of 50.5 and 50 sit on either side of the winning limit.
    EXPECT_EQ(row->amount, 0);
    EXPECT_EQ(row->PriceText(), "Sold out");
    eng::Random::QueueFloat(50.f);
    eng::Random::QueueInt(3);
    row->SetData();
    EXPECT_EQ(row->amount, 3);
    EXPECT_EQ(row->PriceText(), "100$");
}

TEST_F(ShopTest, BuyingTheLastSeedSellsOutTheRow) {
    Start(100);
    FarmProduct* row = MakeSeedShop();
    Frames(2);
    // The amount is set by hand, so UpdateUI has to be called for the button and texts to follow
    // it.
    row->amount = 1;
    row->UpdateUI();
    null->ClearEvents();
    const int writes = saves->writeCount();

    ASSERT_TRUE(row->_buyButton->Click());
    EXPECT_EQ(row->amount, 0);
    EXPECT_EQ(wallet->Balance(), 100 - kSeedPrice);
    EXPECT_EQ(row->PriceText(), "Sold out");
    // The balance of 60 would still cover the price of 40, so the colour comes from the empty
    // stock and not from a lack of money.
    EXPECT_EQ(row->_price->color(), Hex(kUnaffordable));
    EXPECT_EQ(row->_stock->text(), "X0");
    EXPECT_FALSE(row->_buyButton->interactable) << "a sold-out cart is drawn as disabled";
    EXPECT_EQ(Plays("buy"), 1u);
    ASSERT_EQ(Owned<SeedData>().size(), 1u);
    auto bought = Owned<SeedData>()[0];
    EXPECT_EQ(bought->itemId, kCarrotSeeds);
    EXPECT_EQ(bought->amount, 1);
    EXPECT_FALSE(bought->isNull);
    // The inventory's save carried the lowered balance; the stock copy waits for the next write.
    EXPECT_GT(saves->writeCount(), writes);
    EXPECT_EQ(Stored()["playerData"]["coins"], 100 - kSeedPrice);
    // The stock and the countdown are copied into the save in memory as part of the purchase,
    // without waiting for the regular copy.
    EXPECT_EQ(saves->Save.playerData.purchased.amountsSeed[0], 0);
    EXPECT_EQ(saves->Save.playerData.purchased.defaultShopTimer, seedShop->currentTime);

    // Calling Buy directly goes around the disabled button and shows that the row itself refuses
    // when its stock is 0: no charge, no second seed, no sound.
    row->Buy();
    EXPECT_EQ(wallet->Balance(), 100 - kSeedPrice);
    EXPECT_EQ(OwnedOf(kCarrotSeeds), 1u);
    EXPECT_EQ(Plays("buy"), 1u);
}

TEST_F(ShopTest, BuyingWithoutFundsChangesNothing) {
    // One coin short of the price, the closest balance that must be refused.
    Start(kSeedPrice - 1);
    FarmProduct* row = MakeSeedShop();
    Frames(2);
    row->amount = 2;
    row->UpdateUI();
    row->Buy();
    EXPECT_EQ(row->amount, 2);
    EXPECT_EQ(wallet->Balance(), kSeedPrice - 1);
    EXPECT_EQ(OwnedOf(kCarrotSeeds), 0u);
    EXPECT_EQ(message->shownText(), "You don't have enough funds!");
}

TEST_F(ShopTest, GadgetPurchaseGivesBuyAmountUnits) {
    Start(250);
    GadgetProduct* row = MakeGadgetShop();
    Frames(2);
    row->amount = 2;
    row->Buy();
    EXPECT_EQ(wallet->Balance(), 250 - kSprinklerPrice);
    // OwnedOf counts records, not units: one purchase adds a single record whose amount is 2.
    ASSERT_EQ(OwnedOf(kSprinkler), 1u);
    for (const auto& record : inventory->items) {
        if (record->itemId == kSprinkler) {
            EXPECT_EQ(record->amount, 2);
        }
    }
    // The shop's stock falls by one per purchase, from 2 to 1, however many units the buyer
    // receives.
    EXPECT_EQ(saves->Save.playerData.purchased.amountsGadgets[0], 1);
}

TEST_F(ShopTest, FirstCarrotSeedAdvancesTheTutorialOnlyAtItsFirstStep) {
    // State 0 moves on to 1, while state 2 must stay as it is, so a later purchase cannot set the
    // tutorial back.
    for (int state : {0, 2}) {
        SCOPED_TRACE(state);
        Start(100);
        saves->Save.playerData.trainingState = state;
        FarmProduct* row = MakeSeedShop();
        Frames(2);
        row->amount = 5;
        row->Buy();
        EXPECT_EQ(saves->Save.playerData.trainingState, state == 0 ? 1 : 2);
    }
}

TEST_F(ShopTest, TimerShowsMinutesAndSeconds) {
    // Fractions of a second are cut off, so 59.9 shows 00:59. Minutes do not roll over into hours:
    // 3600 s shows 60:00. For 125.5 s the split is 2 x 60 + 5, shown as 02:05.
    const std::pair<float, const char*> cases[] = {
        {60.f, "T 01:00"}, {59.9f, "T 00:59"}, {3600.f, "T 60:00"}, {0.f, "T 00:00"}, {125.5f, "T 02:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ShopBase::FormatTimer("T", seconds), text) << seconds;
}

TEST_F(ShopTest, CountdownRunningOutRestocksInThatSameFrame) {
    Start(100);
    FarmProduct* row = MakeSeedShop(1.f);
    eng::Random::QueueFloat(100.f);  // the shop's first roll loses: default stock 3
    eng::Random::QueueFloat(100.f);  // and so does the row's own roll at its start
    Frames(1);
    ASSERT_EQ(row->amount, 3);
    EXPECT_NEAR(seedShop->currentTime, 1.f, 0.02f);
    null->ClearEvents();

    // This winning roll waits in the queue until the countdown runs out; 4 differs from the
    // default 3, so a restock cannot be mistaken for the old stock.
    eng::Random::QueueFloat(0.f);
    eng::Random::QueueInt(4);
    Run(0.5, 0.1);
    // About half a second is left and is cut to 00:00, so the text reaches zero before the restock
    // happens and the stock must still be 3.
    EXPECT_EQ(seedShop->TimerText(), "Restock in 00:00");
    EXPECT_EQ(row->amount, 3);
    // Selling the row out by hand disables its button, so the restock has to switch it back on.
    row->amount = 0;
    row->UpdateUI();
    ASSERT_FALSE(row->_buyButton->interactable);
    Run(0.6, 0.1);  // passes zero within one of these frames
    EXPECT_EQ(row->amount, 4);
    EXPECT_TRUE(row->_buyButton->interactable) << "a restocked cart can be pressed again";
    EXPECT_EQ(Plays("ding"), 1u);
    EXPECT_TRUE(seedShop->isRunning);
    // The countdown has already started again from one second and lost at most about one 0.1 s
    // frame.
    EXPECT_GT(seedShop->currentTime, 0.8f);
    const auto notices_ = notices->GetComponentsInChildren<eng::FloatingText>();
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0]->GetComponent<eng::Label>()->text(), "Your Seed shop stock has been reset!");
}

TEST_F(ShopTest, RestockNoticeFollowsTheLanguage) {
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"en", {"Your Seed shop stock has been reset!", "Your Gadgets shop stock has been reset!"}},
        {"tr", {"Tohum dukkani stokunuz sifirlandi!", "Gadget magazanizin stogu sifirlandi!"}},
        {"ru", {"Ассортимент магазина семян обновился!", "Магазин гаджетов обновился!"}},
        {"de", {"", ""}},
    };
    for (const auto& [language, texts] : cases) {
        SCOPED_TRACE(language);
        Start();
        MakeSeedShop();
        MakeGadgetShop();
        Frames(1);
        // The language is changed after the shops are built, so the notice must look it up when
        // the timer finishes.
        Session::Of(*scene).language = language;
        seedShop->TimerFinished();
        gadgetShop->TimerFinished();
        std::vector<std::string> shown;
        for (auto* notice : notices->GetComponentsInChildren<eng::FloatingText>())
            shown.push_back(notice->GetComponent<eng::Label>()->text());
        if (std::string(texts.first).empty()) {
            // A language without a text produces no notice object at all, not an empty one.
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{texts.first, texts.second}));
        }
    }
}

TEST_F(ShopTest, StockAndCountdownAreCopiedEveryFiveSecondsAndRestored) {
    Start();
    FarmProduct* seedRow = MakeSeedShop(60.f);
    GadgetProduct* gadgetRow = MakeGadgetShop(60.f);
    Frames(1);
    // Rolled seed stock lies between 2 and 4, so a 7 found after the restart can only have come
    // from the save.
    seedRow->amount = 7;
    gadgetRow->amount = 2;
    Run(4.9, 0.1);
    // At 4.9 s the copy is not yet due; the next 0.2 s carries the time past five seconds.
    EXPECT_EQ(saves->Save.playerData.purchased.amountsSeed[0], 0);
    Run(0.2, 0.1);
    // This refers into the current save, so it is read only before the second Start below.
    const auto& bought = saves->Save.playerData.purchased;
    EXPECT_EQ(bought.amountsSeed[0], 7);
    EXPECT_EQ(bought.amountsGadgets[0], 2);
    EXPECT_NEAR(bought.defaultShopTimer, 55.f, 0.2f);
    EXPECT_NEAR(bought.gadgetsShopTimer, 55.f, 0.2f);
    // The regular copy changes only the save in memory; this writes it out for the new start to
    // read.
    ASSERT_TRUE(saves->SaveProgress());

    // A new start resumes from the copy without rolling the seed row.
    Start();
    eng::Random::ClearQueue();
    eng::Random::QueueFloat(0.f);  // the gadget row rolls at its start whatever was saved
    eng::Random::QueueInt(1);
    seedRow = MakeSeedShop(60.f);
    gadgetRow = MakeGadgetShop(60.f);
    Frames(1);
    EXPECT_EQ(seedRow->amount, 7);
    EXPECT_EQ(seedRow->_stock->text(), "X7");
    EXPECT_NEAR(seedShop->currentTime, 55.f, 0.2f);
    EXPECT_NEAR(gadgetShop->currentTime, 55.f, 0.2f);
    // The gadget countdown is restored but its stock is not: the saved 2 gives way to the rolled
    // 1.
    EXPECT_EQ(gadgetRow->amount, 1);
}

TEST_F(ShopTest, SavedTimerOfZeroMeansNoSavedStock) {
    Start();
    saves->Save.playerData.purchased.defaultShopTimer = 0.f;
    // The saved 9 must be ignored because the timer beside it is 0; the row ends up with the
    // default 3 and a full period.
    saves->Save.playerData.purchased.amountsSeed[0] = 9;
    eng::Random::QueueFloat(100.f);  // the shop's roll
    eng::Random::QueueFloat(100.f);  // the row's own roll at its start
    FarmProduct* row = MakeSeedShop(30.f);
    Frames(1);
    EXPECT_EQ(row->amount, 3);
    EXPECT_NEAR(seedShop->currentTime, 30.f, 0.02f);
    // One frame has already passed, so slightly less than 30 s is left and the display cuts it to
    // 29.
    EXPECT_EQ(seedShop->TimerText(), "Restock in 00:29");
}

TEST_F(ShopTest, SavedTimerLongerThanAPeriodIsHeldToIt) {
    Start();
    saves->Save.playerData.purchased.defaultShopTimer = 1e30f;
    MakeSeedShop(60.f);
    Frames(1);
    EXPECT_LE(seedShop->currentTime, 60.f);
}

}  // namespace
}  // namespace game::test

/*
 * Checks the wallet: when spending is allowed, when a change is written to the document, and how
 * the balance label, refusal message, shop prices and reward pop-up follow. The tests start the
 * world with a chosen balance, change it through SubstractionBalance or AddBalance, and read the
 * results back at once. Spending changes only the save in memory and leaves writing to the buyer,
 * while earning writes immediately.
 */
#include <climits>
#include <string>

#include "EconomyFixture.h"

namespace game::test {
namespace {

class WalletTest : public EconomyFixture {};

// One attempt to spend: the starting balance, the amount asked for, whether it is paid, and the
// balance afterwards, which equals the starting one when refused.
struct SpendCase {
    const char* name;
    int32_t balance;
    int32_t amount;
    bool paid;
    int32_t after;
};

TEST_F(WalletTest, SpendingTakesTheAmountOnlyWhenTheBalanceCoversIt) {
    const SpendCase cases[] = {
        {"whole balance", 20, 20, true, 0},
        {"zero", 20, 0, true, 20},
        {"zero from nothing", 0, 0, true, 0},
        {"one too many", 20, 21, false, 20},
        {"a negative balance cannot pay zero", -1, 0, false, -1},
        {"a huge amount cannot wrap the check", -10, INT32_MAX, false, -10},
    };
    // The last case guards against checking by subtraction: -10 - 2147483647 does not fit in 32
    // bits and would wrap to a large positive number, making the payment look affordable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.balance);
        Frames(1);
        const int writes = saves->writeCount();
        // Empties the message first, so a paid case can expect no text and a refused case must
        // have set its own.
        message->ShowMessage("");
        EXPECT_EQ(wallet->SubstractionBalance(c.amount, ValueType::Coin), c.paid);
        EXPECT_EQ(wallet->Balance(), c.after);
        // Spending never writes the document itself; the buyer does.
        EXPECT_EQ(saves->writeCount(), writes);
        EXPECT_EQ(message->shownText(), c.paid ? "" : "You don't have enough funds!");
        EXPECT_EQ(balanceLabel->text(), std::to_string(c.after) + "$");
    }
}

TEST_F(WalletTest, RefusalSpeaksTheCurrentLanguageAndIsSilentForOthers) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "У вас недостаточно денег!"},
        {"en", "You don't have enough funds!"},
        {"tr", "Yeterli paraniz yok!"},
        {"de", ""},
    };
    for (const auto& [language, text] : cases) {
        SCOPED_TRACE(language);
        Start(5);
        Session::Of(*scene).language = language;
        null->ClearEvents();
        EXPECT_FALSE(wallet->SubstractionBalance(6, ValueType::Coin));
        EXPECT_EQ(message->shownText(), text);
        // The sound goes with the text: a language without a message is refused in silence, yet
        // the payment still fails.
        EXPECT_EQ(Plays("error"), std::string(text).empty() ? 0u : 1u);
        EXPECT_EQ(wallet->Balance(), 5);
    }
}

TEST_F(WalletTest, EarningWritesTheDocumentAtOnceAndStopsAtTheMaximum) {
    Start(1234);
    Frames(1);
    EXPECT_EQ(balanceLabel->text(), "1234$");
    wallet->AddBalance(66, ValueType::Coin);
    EXPECT_EQ(balanceLabel->text(), "1300$");
    EXPECT_EQ(Stored()["playerData"]["coins"], 1300);

    // The balance is set behind the wallet's back, five below the maximum. Adding 10 must stop at
    // the maximum instead of wrapping to a negative number.
    saves->Save.playerData.coins = INT32_MAX - 5;
    wallet->AddBalance(10, ValueType::Coin);
    EXPECT_EQ(wallet->Balance(), INT32_MAX);
    EXPECT_EQ(balanceLabel->text(), "2147483647$");
    EXPECT_EQ(Stored()["playerData"]["coins"], INT32_MAX);
}

TEST_F(WalletTest, BalanceChangesRecolourSeedAndGadgetPricesAtOnce) {
    Start(kSprinklerPrice);
    FarmProduct* seedRow = MakeSeedShop();
    GadgetProduct* gadgetRow = MakeGadgetShop();
    Frames(2);
    // Both rows need stock, because a sold-out row shows the unaffordable colour whatever the
    // balance is.
    seedRow->amount = 3;
    gadgetRow->amount = 2;
    seedRow->UpdateUI();
    gadgetRow->UpdateUI();
    EXPECT_EQ(seedRow->_price->color(), Hex(kAffordable));
    EXPECT_EQ(gadgetRow->_price->color(), Hex(kAffordable));
    EXPECT_EQ(seedRow->PriceText(), "40$");
    EXPECT_EQ(gadgetRow->PriceText(), "100$");

    // Spends 100 - 40 + 1 = 61 and leaves 39, one below the seed price. No frame is run and
    // UpdateUI is not called, so the balance change itself has to recolour both rows.
    ASSERT_TRUE(wallet->SubstractionBalance(kSprinklerPrice - kSeedPrice + 1, ValueType::Coin));
    EXPECT_EQ(seedRow->_price->color(), Hex(kUnaffordable));
    EXPECT_EQ(gadgetRow->_price->color(), Hex(kUnaffordable));

    // Now 40, exactly the seed price, which counts as affordable; the gadget at 100 stays out of
    // reach.
    wallet->AddBalance(1, ValueType::Coin);
    EXPECT_EQ(seedRow->_price->color(), Hex(kAffordable));
    EXPECT_EQ(gadgetRow->_price->color(), Hex(kUnaffordable));
    wallet->AddBalance(kSprinklerPrice, ValueType::Coin);
    EXPECT_EQ(gadgetRow->_price->color(), Hex(kAffordable)) << "never red while it can be bought";
}

TEST_F(WalletTest, MoneyPopUpShowsTheAmountAndHidesItself) {
    Start();
    MoneyRewardView* view = nullptr;
    eng::Label* value = nullptr;
    scene->Load([&] {
        eng::GameObject* o = scene->CreateObject("Reward", hud);
        view = o->AddComponent<MoneyRewardView>();
        eng::GameObject* v = scene->CreateObject("Value", o);
        value = v->AddComponent<eng::Label>();
        view->_value = value;
        // The value starts hidden, so its being active after SetData is the work of the view.
        v->SetActive(false);
    });
    view->SetData(250);
    EXPECT_TRUE(value->gameObject().activeSelf());
    EXPECT_EQ(value->text(), "<color=white>+</color><color=green>250</color>😁");
    // The colour tags belong to the markup and must not appear in the text the player reads.
    EXPECT_EQ(value->plainText(), "+250😁");
    Run(1.3);  // it shows for 1.5 s of game time
    EXPECT_TRUE(value->gameObject().activeSelf());
    // The total is now 1.7 s, past the 1.5 s display time.
    Run(0.4);
    EXPECT_FALSE(value->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test

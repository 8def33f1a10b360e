/*
 * Gives the console a command that sets the wallet and read-only states that describe the wallet,
 * shops, sellers and daily calendar as JSON or plain text. Every handler looks up the running
 * session or scene when it is called and keeps no pointer between calls, so it also answers when
 * no game is running. The helpers turn shop rows and sellers into JSON arrays, and the
 * registration functions wrap them in named states.
 */
#include "game/economy/EconomyConsole.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/economy/DailyReward.h"
#include "game/economy/GadgetSeller.h"
#include "game/economy/SeedSeller.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/economy/ValueSystem.h"
#include "game/economy/VegetableSeller.h"
#include "game/persistence/Saves.h"
#include "game/ui/AnimateText.h"

namespace game {

namespace {

// An indent of -1 gives compact output on one line. The replace handler substitutes invalid UTF-8
// in names or texts, where the default handler would throw.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

eng::CommandResult Coins(const eng::CommandArgs& args) {
    if (args.size() != 1) return eng::CommandResult::BadUsage();
    const auto wanted = eng::CommandArgs::ParseInteger(args[0]);
    // The parsed value is range-checked before use, so the target fits a 32-bit balance.
    if (!wanted || *wanted < 0 || *wanted > std::numeric_limits<int32_t>::max())
        return eng::CommandResult::Error("expected a whole number of coins from 0 to 2147483647");
    Session* session = Session::Stepped();
    ValueSystem* wallet = session ? session->Get<ValueSystem>() : nullptr;
    if (!wallet) return eng::CommandResult::Error("the wallet is not running");
    // Through the earning operation, so the label, the seed prices and the save all follow.
    int64_t delta = *wanted - int64_t{wallet->Balance()};
    // AddBalance is fed 32-bit steps, while the difference can be wider: going from -10 to
    // 2147483647 needs 2147483657, added as 2147483647 and then 10. The body runs at least once,
    // so asking for the present balance still passes a change of 0 through the wallet.
    do {
        const auto step = static_cast<int32_t>(std::clamp<int64_t>(delta, std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max()));
        wallet->AddBalance(step, ValueType::Coin);
        delta -= step;
    } while (delta != 0);
    return eng::CommandResult::Ok();
}

// Empty references are skipped, so an array index need not match the row's index in the shop. A
// row whose item can't be found stays in the list with itemId -1.
template <class Row>
nlohmann::json Rows(const std::vector<eng::Ref<Row>>& rows) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& ref : rows) {
        const Row* row = ref.get();
        if (!row) continue;
        const Item* item = row->ProductItem();
        out.push_back(
            {{"itemId", item ? item->id : -1}, {"amount", row->amount}, {"price", row->PriceText()}});
    }
    return out;
}

// A missing shop becomes JSON null, which tells it apart from a shop with an empty rows array.
nlohmann::json ShopState(const ShopBase* shop, nlohmann::json rows) {
    if (!shop) return nullptr;
    return {{"rows", std::move(rows)},
            {"timer", {{"text", shop->TimerText()}, {"seconds", shop->currentTime}}}};
}

// Appends to the caller's array so that several seller types can share one list. A seller without
// a text widget reports an empty line.
template <class Seller>
void AddSellers(const eng::Scene& scene, nlohmann::json& out) {
    for (const Seller* seller : scene.FindObjectsOfType<Seller>(true)) {
        const AnimateText* text = seller->_animateText.get();
        out.push_back(
            {{"name", seller->gameObject().name()}, {"line", text ? text->ShownText() : std::string()}});
    }
}

}  // namespace

void RegisterEconomyConsole(eng::Console& console) {
    console.Register("coins", "coins N", Coins);
    console.RegisterState("live", "coins", [] {
        // With no running session the state reads 0 rather than failing.
        const Session* session = Session::Stepped();
        return std::to_string(session ? ValueSystem::Balance(*session) : 0);
    });
    console.RegisterState("live", "seedShop", [] {
        const Session* session = Session::Stepped();
        const Shop* shop = session ? session->Get<Shop>() : nullptr;
        return Dump(ShopState(shop, shop ? Rows(shop->farmProducts) : nlohmann::json()));
    });
    console.RegisterState("live", "gadgetShop", [] {
        const Session* session = Session::Stepped();
        const ShopGadget* shop = session ? session->Get<ShopGadget>() : nullptr;
        return Dump(ShopState(shop, shop ? Rows(shop->gadgetProducts) : nlohmann::json()));
    });
    console.RegisterState("live", "sellers", [] {
        nlohmann::json sellers = nlohmann::json::array();
        if (const eng::Scene* scene = eng::Scene::Current()) {
            // The list is grouped by type in this order: seed, gadget, then vegetable sellers.
            AddSellers<SeedSeller>(*scene, sellers);
            AddSellers<GadgetSeller>(*scene, sellers);
            AddSellers<VegetableSeller>(*scene, sellers);
        }
        return Dump(sellers);
    });
}

void RegisterDailyRewardConsole(eng::Console& console) {
    console.RegisterState("live", "dailyReward", [] {
        nlohmann::json out = nlohmann::json::object();
        Session* session = Session::Stepped();
        const Saves* saves = session ? session->Get<Saves>() : nullptr;
        // Without a save there is nothing to describe, and the state is an empty object.
        if (!saves) return out.dump();
        const auto& player = saves->Save.playerData;
        auto* calendar = session->Get<DailyReward>();
        // The live calendar is preferred because its day may already be one ahead of the saved
        // one; the saved day serves when no calendar is attached.
        out["currentDay"] = calendar ? calendar->currentDay : player.currentDay;
        nlohmann::json days = nlohmann::json::array();
        for (int i = 0; i < DailyReward::kDays; ++i) {
            // Days are shown as 1 to 7, while the flags and CanAcceptReward use 0 to 6. Without a
            // calendar no day is claimable.
            days.push_back({{"day", i + 1},
                            {"claimed", bool(player.rewardGiveDays[i])},
                            {"claimable", calendar && calendar->CanAcceptReward(i)}});
        }
        out["days"] = days;
        return out.dump();
    });
}

}  // namespace game

/*
 * Lets a developer change and inspect the running inventory from the console. Both commands check
 * their arguments before they touch the model, then go through the same Inventory calls as play,
 * so the row, the hand and the save follow by themselves. The live state reads that model and the
 * view's caption and returns them as JSON text. The session is looked up again on every call, so
 * nothing here outlives a scene.
 */
#include "game/inventory/InventoryConsole.h"

#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/ItemsManager.h"
#include "game/core/SeedData.h"
#include "game/core/Session.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryView.h"

namespace game {

namespace {

// Stack size of a give without an amount.
constexpr int64_t kGiveAmount = 10;

std::string Dump(const nlohmann::json& value) {
    // An indent of -1 keeps the text on one line; the replace handler substitutes bytes that are
    // not valid UTF-8, where the default would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Describe(const ItemData& data) {
    nlohmann::json out = nlohmann::json::object();
    if (const auto* harvested = dynamic_cast<const HarvestedVegetable*>(&data)) {
        out["kind"] = "harvest";
        out["itemId"] = data.itemId;
        out["amount"] = data.amount;
        out["weight"] = harvested->weight;
        out["isGold"] = harvested->isGold;
        out["isRainbow"] = harvested->isRainbow;
        return out;
    }
    out["kind"] = dynamic_cast<const SeedData*>(&data) ? "seed" : "default";
    out["itemId"] = data.itemId;
    out["amount"] = data.amount;
    return out;
}

Inventory* SteppedInventory() {
    Session* session = Session::Stepped();
    return session ? session->Get<Inventory>() : nullptr;
}

eng::CommandResult GiveCommand(const eng::CommandArgs& args) {
    if (args.empty() || args.size() > 2) return eng::CommandResult::BadUsage();
    Inventory* inventory = SteppedInventory();
    if (!inventory) return eng::CommandResult::Error("no inventory in the scene");
    const auto id = eng::CommandArgs::ParseInteger(args[0]);
    const ItemsManager* catalogue = Session::Stepped() ? Session::Stepped()->Get<ItemsManager>() : nullptr;
    // The range is tested before the cast to int, so 4294967297 is refused instead of wrapping to
    // 1. A missing catalogue gives the same error as an unknown id.
    if (!id || *id < 0 || *id > INT32_MAX || !catalogue || !catalogue->GetItemById(static_cast<int>(*id)))
        return eng::CommandResult::Error(fmt::format("no catalogue item with id '{}'", args[0]));
    int64_t amount = kGiveAmount;
    if (args.size() == 2) {
        const auto given = eng::CommandArgs::ParseInteger(args[1]);
        if (!given || *given < 1 || *given > INT32_MAX)
            return eng::CommandResult::Error(
                fmt::format("amount must be a whole number from 1, not '{}'", args[1]));
        amount = *given;
    }
    // The developer's give: a default stack of that id, whatever kind the catalogue entry is.
    auto data = std::make_shared<ItemData>();
    data->itemId = static_cast<int32_t>(*id);
    data->amount = static_cast<int32_t>(amount);
    data->isNull = false;
    // Saved at once and not limited by capacity, since AddItem never refuses. Default stacks do
    // not merge, so giving the same id twice without an amount leaves two stacks of 10.
    inventory->AddItem(data, true);
    return eng::CommandResult::Ok();
}

eng::CommandResult SelectCommand(const eng::CommandArgs& args) {
    if (args.size() != 1) return eng::CommandResult::BadUsage();
    Inventory* inventory = SteppedInventory();
    if (!inventory) return eng::CommandResult::Error("no inventory in the scene");
    const auto key = eng::CommandArgs::ParseInteger(args[0]);
    if (!key || *key < 1 || *key > InventoryView::kSlotKeys)
        return eng::CommandResult::Error(
            fmt::format("slot key must be 1 to {}, not '{}'", InventoryView::kSlotKeys, args[0]));
    // Keys count from 1 and slots from 0, so key 3 is slot 2. Selecting the held slot again
    // empties the hand, as the key does in play.
    inventory->SelectSlot(static_cast<int32_t>(*key - 1));
    return eng::CommandResult::Ok();
}

nlohmann::json LiveState() {
    nlohmann::json state = nlohmann::json::object();
    nlohmann::json items = nlohmann::json::array();
    Inventory* inventory = SteppedInventory();
    if (inventory) {
        for (const auto& entry : inventory->items) {
            if (entry) items.push_back(Describe(*entry));
        }
    }
    state["items"] = std::move(items);
    const QuickSlot* current = inventory ? inventory->Held() : nullptr;
    state["selectedSlot"] = current ? current->slotId : -1;
    // A selected slot without a stack still reports its slotId, but held is then JSON null, as it
    // is when nothing is selected.
    state["held"] = current && current->itemData ? Describe(*current->itemData) : nlohmann::json();
    const Session* session = Session::Stepped();
    const InventoryView* view = session ? session->Get<InventoryView>() : nullptr;
    state["caption"] = view ? view->CaptionText() : std::string();
    return state;
}

}  // namespace

void RegisterInventoryConsole(eng::Console& console) {
    console.Register("give", "give ID [AMOUNT]", GiveCommand);
    console.Register("select", "select N", SelectCommand);
    console.RegisterState("live", "inventory", [] { return Dump(LiveState()); });
}

}  // namespace game

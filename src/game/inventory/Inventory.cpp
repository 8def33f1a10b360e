#include "game/inventory/Inventory.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/SeedData.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"
#include "game/persistence/Saves.h"
#include "game/ui/Message.h"

namespace game {

namespace {

// Default stacks first, then seeds, then harvest.
int KindRank(const ItemData& data) {
    if (dynamic_cast<const SeedData*>(&data)) return 1;
    if (dynamic_cast<const HarvestedVegetable*>(&data)) return 2;
    return 0;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// A whole 32-bit number with optional blanks around it and an optional sign; nothing else.
std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

eng::GameObject* FindDescendant(eng::GameObject& root, std::string_view name) {
    for (eng::GameObject* child : root.children()) {
        if (!child->alive()) continue;
        if (child->name() == name) return child;
        if (eng::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// --- lifecycle

void Inventory::OnCreate() {
    Session& session = Session::Of(*this);
    if (Inventory* first = session.Get<Inventory>(); first && first != this) {
        duplicate_ = true;
        scene().Destroy(&gameObject());
        return;
    }
    session.Attach(*this);
    items.clear();
    FillTextsFromTable();
    Wire(_openButton, openListener_, [this] { OpenInventory(true); });
    Wire(_closeButton, closeListener_, [this] { OpenInventory(false); });
    Wire(_giveButton, giveListener_, [this] { Give(); });
}

void Inventory::OnStart() {
    if (duplicate_) return;
    LoadInventory();
    needUpdateInventory = true;
}

void Inventory::OnTick() {
    if (duplicate_) return;
    for (int i = 0; i < kSlotKeys; ++i) {
        const auto main = static_cast<eng::Key>(static_cast<int>(eng::Key::Alpha1) + i);
        const auto keypad = static_cast<eng::Key>(static_cast<int>(eng::Key::Keypad1) + i);
        if (eng::Input::GetKeyDown(main) || eng::Input::GetKeyDown(keypad)) {
            SelectSlot(i);
            return;
        }
    }
    // A gamepad's shoulders step through the quick slots that are shown, wrapping round.
    const int step = eng::Input::GetKeyDown(eng::Key::GamepadRightShoulder)  ? 1
                     : eng::Input::GetKeyDown(eng::Key::GamepadLeftShoulder) ? -1
                                                                             : 0;
    if (step != 0) StepSlot(step);
}

void Inventory::StepSlot(int step) {
    std::vector<int32_t> shown;
    int current = -1;
    for (const auto& ref : slots) {
        const Slot* slot = ref.get();
        if (!slot || !slot->gameObject().activeSelf()) continue;
        if (slot == currentSlot.get()) current = static_cast<int>(shown.size());
        shown.push_back(slot->slotId);
    }
    if (shown.empty()) return;
    const int n = static_cast<int>(shown.size());
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n;
    // Selecting the held slot again would empty the hand; one shown slot stays held.
    if (next == current) return;
    SelectSlot(shown[static_cast<size_t>(next)]);
}

void Inventory::OnDestroy() {
    Unwire(_openButton, openListener_);
    Unwire(_closeButton, closeListener_);
    Unwire(_giveButton, giveListener_);
    Session::Of(*this).Detach(*this);
}

void Inventory::FillTextsFromTable() {
    // Texts not authored on the object come from the game's text table, so they are kept in one place.
    const auto fill = [&texts = Session::Of(*this).texts](LanguageDirectory& text, const std::string& key) {
        if (text == LanguageDirectory{} && texts.Has(key)) text = texts.Get(key);
    };
    fill(_inventoryFull, "inventory.full");
    fill(_notEnoughSpace, "inventory.notEnoughSpace");
    if (!rareNames.empty()) return;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<RareType>>([&](auto rarity) {
        std::string key = std::string("rarity.") + rarity.name;
        key[7] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[7])));
        LanguageDirectory name;
        fill(name, key);
        rareNames.push_back(std::move(name));
    });
}

void Inventory::Wire(eng::Ref<eng::Button>& button, eng::ListenerId& id, std::function<void()> action) {
    if (eng::Button* b = button.get()) id = b->onClick.Add(std::move(action));
}

void Inventory::Unwire(eng::Ref<eng::Button>& button, eng::ListenerId& id) {
    if (eng::Button* b = button.get(); b && id) b->onClick.Remove(id);
    id = 0;
}

// --- static façades

// --- the list

void Inventory::AddItem(const ItemDataPtr& newItem, bool needSave) {
    if (!newItem || newItem->isNull) return;

    ItemDataPtr entry = newItem;
    if (const auto* seed = dynamic_cast<const SeedData*>(newItem.get())) {
        entry = std::make_shared<SeedData>(*seed);
    } else if (const auto* harvested = dynamic_cast<const HarvestedVegetable*>(newItem.get())) {
        entry = std::make_shared<HarvestedVegetable>(*harvested);
        eng::Log::Info("Add Harvest: {} / {}", BoolText(harvested->isGold), BoolText(harvested->isRainbow));
    }
    const int rank = KindRank(*entry);
    eng::Log::Info("Inventory: add {} {}",
                   rank == 1   ? "SeedData"
                   : rank == 2 ? "HarvestedVegetable"
                               : "ItemData",
                   entry->itemId);

    if (rank == 1) {
        auto same = std::find_if(items.begin(), items.end(), [&](const ItemDataPtr& e) {
            return e && !e->isNull && e->itemId == entry->itemId && dynamic_cast<const SeedData*>(e.get());
        });
        if (same != items.end()) {
            (*same)->amount += entry->amount;
            eng::Log::Info("Inventory: seeds {} now {}", entry->itemId, (*same)->amount);
        } else {
            items.push_back(entry);
            eng::Log::Info("Inventory: new seed stack {}", entry->itemId);
        }
    } else if (rank == 2) {
        items.push_back(entry);
        eng::Log::Info("Inventory: harvest of {:.2f} kg",
                       static_cast<const HarvestedVegetable&>(*entry).weight);
    } else {
        items.push_back(entry);
    }

    if (!inventoryOpen) needUpdateInventory = true;
    if (needSave) SaveInventory();
    SortingInventory();
}

void Inventory::AddNewSeed(int32_t id, int32_t amount) {
    auto seed = std::make_shared<SeedData>();
    seed->itemId = id;
    seed->amount = amount;
    seed->isNull = false;
    seed->isSeed = true;
    AddItem(seed, true);
}

void Inventory::RemoveEntry(const ItemDataPtr& itemData) {
    auto it = std::find(items.begin(), items.end(), itemData);
    if (it != items.end()) items.erase(it);
}

void Inventory::DeselectCurrent() {
    if (Slot* current = currentSlot.get()) SelectSlot(current->slotId);
}

void Inventory::SubstractionItem(const ItemDataPtr& itemData) {
    if (!itemData) return;
    if (itemData->amount > 1) {
        --itemData->amount;
    } else {
        RemoveEntry(itemData);
        DeselectCurrent();
    }
    SortingInventory();
    SaveInventory();
}

void Inventory::RemoveItem(const ItemDataPtr& itemData, bool updateInventory) {
    if (!itemData) return;
    eng::Log::Info("Inventory: remove {}", itemData->itemId);
    RemoveEntry(itemData);
    // Any removal empties the hand, whichever entry went.
    DeselectCurrent();
    if (updateInventory) {
        SaveInventory();
        SortingInventory();
    }
}

void Inventory::SortingInventory() {
    std::vector<ItemDataPtr> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ItemDataPtr& a, const ItemDataPtr& b) {
        const int ra = KindRank(*a);
        const int rb = KindRank(*b);
        if (ra != rb) return ra < rb;
        if (ra != 2) return false;
        return static_cast<const HarvestedVegetable&>(*a).weight >
               static_cast<const HarvestedVegetable&>(*b).weight;
    });
    items = std::move(sorted);
    UpdateSlots(items);
}

void Inventory::UpdateSlots(const std::vector<ItemDataPtr>& list) {
    if (slots.empty()) return;
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i].get();
        if (!slot) continue;
        if (i < list.size()) {
            slot->gameObject().SetActive(true);
            slot->SetData(list[i]);
        } else {
            slot->Clear();
            slot->gameObject().SetActive(list.empty() && i == 0);
        }
    }
}

void Inventory::SaveInventory() {
    Saves* saves = Session::Of(*this).Get<Saves>();
    if (saves) {
        save::Inventory& record = saves->Save.inventory;
        record.defaultItem.clear();
        record.harvestedVegetables.clear();
        record.seeds.clear();
        for (const ItemDataPtr& entry : items) {
            if (!entry || entry->isNull) continue;
            if (const auto* harvested = dynamic_cast<const HarvestedVegetable*>(entry.get())) {
                record.harvestedVegetables.push_back(std::make_shared<HarvestedVegetable>(*harvested));
            } else if (const auto* seed = dynamic_cast<const SeedData*>(entry.get())) {
                record.seeds.push_back(std::make_shared<SeedData>(*seed));
            } else {
                record.defaultItem.push_back(entry);
            }
        }
    }
    if (needUpdateInventory && inventoryOpen) UpdateInventory();
    if (saves) saves->SaveProgress();
}

void Inventory::LoadInventory() {
    items.clear();
    if (const Saves* saves = Session::Of(*this).Get<Saves>()) {
        const save::Inventory& record = saves->Save.inventory;
        for (const auto& seed : record.seeds) {
            if (seed && !seed->isNull) items.push_back(std::make_shared<SeedData>(*seed));
        }
        for (const auto& harvested : record.harvestedVegetables) {
            if (harvested && !harvested->isNull)
                items.push_back(std::make_shared<HarvestedVegetable>(*harvested));
        }
        // Default stacks stay shared with the document, so a changed amount shows there at once.
        for (const auto& item : record.defaultItem) {
            if (item && !item->isNull) items.push_back(item);
        }
    }
    SortingInventory();
}

bool Inventory::CheckInventoryFull() {
    if (items.size() < kCapacity) return false;
    if (auto* line = Session::Of(*this).Get<Message>())
        line->ShowMessage(Session::Of(*this).ReadLanguageDirectory(_inventoryFull));
    return true;
}

bool Inventory::CheckFreeSlots(int32_t count) {
    if (static_cast<int64_t>(items.size()) + count <= static_cast<int64_t>(kCapacity)) return true;
    if (auto* line = Session::Of(*this).Get<Message>())
        line->ShowMessage(Session::Of(*this).ReadLanguageDirectory(_notEnoughSpace));
    return false;
}

// --- rarity

std::string Inventory::GetRareName(RareType rareType) const {
    const auto index = static_cast<size_t>(rareType);
    if (static_cast<int32_t>(rareType) < 0 || index >= rareNames.size()) return {};
    return Session::Of(*this).ReadLanguageDirectory(rareNames[index]);
}

eng::Color Inventory::GetRareColor(RareType rareType) const {
    const auto index = static_cast<size_t>(rareType);
    if (static_cast<int32_t>(rareType) < 0 || index >= rareColors.size()) return eng::Color::White();
    return rareColors[index];
}

ItemType Inventory::DefineTypeItem(const Item* item) {
    if (!item) return ItemType::Default;
    if (dynamic_cast<const Seed*>(item)) return ItemType::Seed;
    if (dynamic_cast<const Vegetable*>(item)) return ItemType::Vegetable;
    if (dynamic_cast<const SprinklerItem*>(item)) return ItemType::Sprinkler;
    return ItemType::Default;
}

// --- the debug give

void Inventory::Give() {
    eng::Log::Info("Debug: Give");
    eng::TextField* field = _inputField.get();
    if (!field) return;
    const std::optional<int32_t> id = ParseWholeNumber(field->text());
    if (!id) return;
    eng::Log::Info("Give: {}", *id);
    GiveItem(*id, kGiveAmount);
    field->SetText("");
}

void Inventory::GiveItem(int32_t itemId, int32_t amount) {
    auto data = std::make_shared<ItemData>();
    data->itemId = itemId;
    data->amount = amount;
    data->isNull = false;
    AddItem(data, true);
}

// --- the player

eng::GameObject* Inventory::Hand() const {
    eng::GameObject* character = player.get();
    return character ? FindDescendant(*character, "hand") : nullptr;
}

eng::Animator* Inventory::PlayerAnimator() const {
    eng::GameObject* character = player.get();
    return character ? character->GetComponentInChildren<eng::Animator>(true) : nullptr;
}

}  // namespace game

/*
 * Turns the seller's four sale buttons into spoken answers and sales. Each operation first gets a
 * price from the session's HarvestPricing, then speaks a line, and a sell operation then hands the
 * goods over. Ending a spoken line leads to DialogEnd, which opens the sale page unless a paid
 * sale has just set keepClosed_. Session services are looked up at each use and may be absent, in
 * which case that step is skipped or the price counts as 0.
 */
#include "game/economy/VegetableSeller.h"

#include <memory>
#include <utility>

#include "game/audio/UISound.h"
#include "game/core/Session.h"
#include "game/economy/HarvestPricing.h"
#include "game/inventory/Inventory.h"
#include "game/ui/PageManager.h"

namespace game {

namespace {
constexpr const char* kSalePage = "VegetableSellerInterface";

void PaidSale(const eng::Component& seller) {
    if (auto* sound = Session::Of(seller).Get<UISound>()) sound->PlayGetMoney(false);
    if (auto* pages = Session::Of(seller).Get<PageManager>()) pages->ClosePageByName(kSalePage);
}
}  // namespace

// The index into listeners_ pairs each button with its id; OnDestroy must use the same pairs, or a
// button would be asked to remove another button's listener.
void VegetableSeller::OnCreate() {
    Wire(_findPriceActiveItemButton, listeners_[0], &VegetableSeller::FindPriceActiveItem);
    Wire(_findPriceInventoryButton, listeners_[1], &VegetableSeller::FindPriceInventory);
    Wire(_sellActiveItemButton, listeners_[2], &VegetableSeller::SellActiveItem);
    Wire(_sellAllItemsButton, listeners_[3], &VegetableSeller::SellAllItems);
}

void VegetableSeller::OnDestroy() {
    Unwire(_findPriceActiveItemButton, listeners_[0]);
    Unwire(_findPriceInventoryButton, listeners_[1]);
    Unwire(_sellActiveItemButton, listeners_[2]);
    Unwire(_sellAllItemsButton, listeners_[3]);
}

// The listener captures this, so it must be removed before the seller goes away. Without a button
// the id stays 0, which Unwire reads as nothing to remove.
void VegetableSeller::Wire(eng::Ref<eng::Button>& button, eng::ListenerId& id,
                           void (VegetableSeller::*op)()) {
    if (eng::Button* b = button.get()) id = b->onClick.Add([this, op] { (this->*op)(); });
}

void VegetableSeller::Unwire(eng::Ref<eng::Button>& button, eng::ListenerId& id) {
    if (eng::Button* b = button.get(); b && id) b->onClick.Remove(id);
    id = 0;
}

void VegetableSeller::Action() {
    // A flag left over from an earlier paid sale would keep the page shut after this greeting, so
    // it is cleared before the dialog starts.
    keepClosed_ = false;
    if (AnimateText* text = _animateText.get()) text->StartDialog(0);
}

void VegetableSeller::Exit() {
    if (AnimateText* text = _animateText.get()) text->StopDialog();
    if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->CloseAllPages();
}

void VegetableSeller::DialogEnd() {
    // Reads and clears the flag in one step, so one paid sale suppresses one opening. After a mere
    // price question the flag is false and the page is opened again.
    if (std::exchange(keepClosed_, false)) return;
    if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName(kSalePage);
}

std::string VegetableSeller::PriceLine(const std::string& label, int32_t amount) {
    return label + " <color=yellow>" + std::to_string(amount) + "</color>$";
}

void VegetableSeller::Speak(const std::string& text) {
    if (AnimateText* animate = _animateText.get()) animate->SetText(text);
}

// Null means the refusal has already been spoken, so callers just return. A missing inventory
// counts as an empty hand; a held item of another kind fails the cast and gets the cannot-be-sold
// line.
HarvestedVegetablePtr VegetableSeller::HeldHarvest() {
    const Inventory* inventory = Session::Of(*this).Get<Inventory>();
    const QuickSlot* slot = inventory ? inventory->Held() : nullptr;
    if (!slot) {
        Speak(Session::Of(*this).ReadLanguageDirectory(_handEmpty));
        return nullptr;
    }
    auto harvest = std::dynamic_pointer_cast<HarvestedVegetable>(slot->itemData);
    if (!harvest) Speak(Session::Of(*this).ReadLanguageDirectory(_itCantBeSold));
    return harvest;
}

HarvestPricing* VegetableSeller::Pricing() const {
    return Session::Of(*this).Get<HarvestPricing>();
}

int32_t VegetableSeller::PriceOf(const HarvestedVegetablePtr& harvest) const {
    const HarvestPricing* pricing = Pricing();
    return pricing ? pricing->GetPriceHarvest(harvest) : 0;
}

int32_t VegetableSeller::PriceOfAll() const {
    const HarvestPricing* pricing = Pricing();
    return pricing ? pricing->GetPriceAllHarvests() : 0;
}

void VegetableSeller::FindPriceActiveItem() {
    const HarvestedVegetablePtr harvest = HeldHarvest();
    if (!harvest) return;
    Speak(PriceLine(Session::Of(*this).ReadLanguageDirectory(_findPriceActiveItem), PriceOf(harvest)));
}

// The whole-harvest lines carry the whole-harvest label.
void VegetableSeller::FindPriceInventory() {
    // A total of 0 covers both an empty harvest and missing pricing; both get the inventory-empty
    // line.
    const int32_t total = PriceOfAll();
    Speak(total < 1 ? Session::Of(*this).ReadLanguageDirectory(_inventoryEmpty)
                    : PriceLine(Session::Of(*this).ReadLanguageDirectory(_findpriceInventory), total));
}

void VegetableSeller::SellActiveItem() {
    const HarvestedVegetablePtr harvest = HeldHarvest();
    if (!harvest) return;
    // Priced and spoken before the sale, so the amount said is the amount paid.
    const int32_t price = PriceOf(harvest);
    Speak(price < 1 ? Session::Of(*this).ReadLanguageDirectory(_inventoryEmpty)
                    : PriceLine(Session::Of(*this).ReadLanguageDirectory(_findPriceActiveItem), price));
    if (HarvestPricing* pricing = Pricing()) pricing->SellHarvest(harvest, true);
    // Only a price of at least 1 plays the money sound, closes the page and keeps it closed when
    // the line ends.
    if (price >= 1) {
        PaidSale(*this);
        keepClosed_ = true;
    }
}

void VegetableSeller::SellAllItems() {
    // The total has to be taken before SellAllHarvest, because afterwards it would no longer
    // describe what was sold; the same number decides below whether the sale counts as paid.
    const int32_t total = PriceOfAll();
    Speak(total < 1 ? Session::Of(*this).ReadLanguageDirectory(_inventoryEmpty)
                    : PriceLine(Session::Of(*this).ReadLanguageDirectory(_findpriceInventory), total));
    if (HarvestPricing* pricing = Pricing()) pricing->SellAllHarvest();
    if (total >= 1) {
        PaidSale(*this);
        keepClosed_ = true;
    }
}

}  // namespace game

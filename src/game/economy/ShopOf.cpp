/*
 * Implements loading, saving and rolling once for both shops. Self provides the row list and the
 * save fields, and rows match saved stock by index. InitializationShop reads what SaveShop wrote,
 * while a restock goes through RollAllRows. The bodies live here, so each shop kind needs an
 * explicit instantiation at the end.
 */
#include "game/economy/ShopOf.h"

#include "game/core/Session.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/persistence/Saves.h"

namespace game {

template <class Self, class Row>
void ShopOf<Self, Row>::OnCreate() {
    // Attached as the concrete shop type, the one ValueSystem asks for with Get<Shop> and
    // Get<ShopGadget>.
    Session::Of(*this).Attach(static_cast<Self&>(*this));
}

template <class Self, class Row>
void ShopOf<Self, Row>::OnDestroy() {
    Session::Of(*this).Detach(static_cast<Self&>(*this));
}

template <class Self, class Row>
void ShopOf<Self, Row>::InitializationShop() {
    Session& session = Session::Of(*this);
    Saves* saves = session.Get<Saves>();
    save::Purchased* saved = saves ? &saves->Save.playerData.purchased : nullptr;
    // A saved timer of 0 counts as nothing saved and leads to a fresh roll.
    if (saved && Self::SavedTimer(*saved) > 0.f) {
        // A saved countdown longer than a whole period cannot come from this shop; keep it in range.
        currentTime = std::min(Self::SavedTimer(*saved), initialTime);
        const auto& stock = Self::SavedStock(*saved);
        auto& all = rows();
        for (size_t i = 0; i < all.size(); ++i) {
            Row* row = all[i].get();
            // An empty row reference still uses up its index, so the rows after it keep their own
            // stock entries.
            if (!row) continue;
            if (i < stock.size()) {
                row->amount = stock[i];
                row->UpdateUI();
            } else {
                row->SetData();  // no saved stock for this row
            }
        }
        return;
    }
    RollAllRows();
    currentTime = initialTime;
    UpdateTimerDisplay();
    isRunning = true;
}

template <class Self, class Row>
void ShopOf<Self, Row>::SaveShop() {
    Session& session = Session::Of(*this);
    Saves* saves = session.Get<Saves>();
    if (!saves) return;
    save::Purchased& saved = saves->Save.playerData.purchased;
    Self::SavedTimer(saved) = currentTime;
    auto& stock = Self::SavedStock(saved);
    auto& all = rows();
    // Stops at the shorter of the two lists. Rows beyond the saved stock are not stored, and
    // InitializationShop rolls them anew.
    for (size_t i = 0; i < all.size() && i < stock.size(); ++i) {
        if (const Row* row = all[i].get()) stock[i] = row->amount;
    }
}

template <class Self, class Row>
void ShopOf<Self, Row>::UpdatePriceColor() {
    for (const auto& ref : rows()) {
        if (Row* row = ref.get()) row->CheckPriceColor();
    }
}

template <class Self, class Row>
void ShopOf<Self, Row>::RollAllRows() {
    for (const auto& ref : rows()) {
        if (Row* row = ref.get()) row->SetData();
    }
}

// These match the extern template declarations in Shop.h and ShopGadget.h; without them the shops'
// member functions would be unresolved at link time.
template class ShopOf<Shop, FarmProduct>;
template class ShopOf<ShopGadget, GadgetProduct>;

}  // namespace game

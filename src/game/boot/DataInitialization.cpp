/*
 * Runs the start-up steps in a fixed order, skipping those whose reference is unset.
 */
#include "game/boot/DataInitialization.h"

#include "game/core/ItemsManager.h"
#include "game/economy/ValueSystem.h"

namespace game {

void DataInitialization::OnEnable() {
    // OnEnable can come again when the object is reactivated; the flag keeps that from repeating
    // the sequence.
    if (done_) return;
    done_ = true;
    Initialization();
}

void DataInitialization::Initialization() {
    if (auto* settings = _settings.get()) settings->InitializationSettings();
    if (auto* wallet = _valuySystem.get()) wallet->InitializationBalance();
    if (auto* items = _itemsManager.get()) items->InitializationItems();
    if (auto* players = _playersManager.get()) {
        // The list must be filled before the bots draw names from it.
        players->ReadNames();
        players->InitializationAllPlayers();
    }
}

}  // namespace game

/*
 * Starts the greeting on use, silences it on leaving, and opens the shop page from DialogEnd; a
 * missing animator is skipped.
 */
#include "game/economy/GadgetSeller.h"

#include "game/ui/PageManager.h"

namespace game {

void GadgetSeller::Action() {
    if (AnimateText* text = _animateText.get()) text->StartDialog(0);
}

void GadgetSeller::Exit() {
    if (AnimateText* text = _animateText.get()) text->StopDialog();
    PageManager::CloseAllPages();
}

void GadgetSeller::DialogEnd() {
    PageManager::OpenPageByName("ShopGadget");
}

}  // namespace game

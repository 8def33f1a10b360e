/*
 * Starts the greeting on use, silences it on leaving, and opens the shop page from DialogEnd; a
 * missing animator is skipped.
 */
#include "game/economy/SeedSeller.h"

#include "game/ui/PageManager.h"

namespace game {

void SeedSeller::Action() {
    if (AnimateText* text = _animateText.get()) text->StartDialog(0);
}

void SeedSeller::Exit() {
    if (AnimateText* text = _animateText.get()) text->StopDialog();
    PageManager::CloseAllPages();
}

void SeedSeller::DialogEnd() {
    PageManager::OpenPageByName("Shop");
}

}  // namespace game

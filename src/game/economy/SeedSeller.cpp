/*
 * Action starts the greeting, DialogEnd opens the shop page, and Exit stops the greeting and
 * closes all pages; a missing text or page manager skips its step.
 */
#include "game/economy/SeedSeller.h"

#include "game/core/Session.h"
#include "game/ui/PageManager.h"

namespace game {

void SeedSeller::Action() {
    if (AnimateText* text = _animateText.get()) text->StartDialog(0);
}

void SeedSeller::Exit() {
    if (AnimateText* text = _animateText.get()) text->StopDialog();
    if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->CloseAllPages();
}

void SeedSeller::DialogEnd() {
    if (auto* pages = Session::Of(*this).Get<PageManager>()) pages->OpenPageByName("Shop");
}

}  // namespace game

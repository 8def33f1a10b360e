/*
 * Shows a gained amount and hides it after a delay. SetData may be called again while the pop-up
 * is still visible; the text is replaced and the wait starts over.
 */
#include "game/economy/MoneyRewardView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/UTF.h"

namespace game {

void MoneyRewardView::OnCreate() {
    _animator = GetComponent<eng::Animator>();
}

void MoneyRewardView::SetData(int value) {
    eng::Label* label = _value.get();
    if (label) label->gameObject().SetActive(true);
    if (_animator) _animator->SetTrigger("Show");
    std::string emoji = "😁";
    if (UTF::manager) emoji = UTF::manager->TextToSprite(emoji);
    if (label)
        label->SetText("<color=white>+</color><color=green>" + std::to_string(value) + "</color>" + emoji);
    // Drops the wait of an earlier call. Otherwise a second amount shown 1 s after the first would
    // be hidden after only 0.5 s.
    StopAllRoutines();
    StartRoutine(HideLater());
}

void MoneyRewardView::HideText() {
    if (eng::Label* label = _value.get()) label->gameObject().SetActive(false);
}

eng::Routine MoneyRewardView::HideLater() {
    co_await eng::GameSeconds{kShowSeconds};
    if (_animator) _animator->SetTrigger("Hide");
}

}  // namespace game

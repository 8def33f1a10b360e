/*
 * Shows a reward amount and takes it away after a delay. SetData fills the label and starts
 * HideLater, which either triggers the hide animation, whose end event calls HideText, or calls
 * HideText itself.
 */
#include "game/economy/MoneyRewardView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/UTF.h"

namespace game {

void MoneyRewardView::OnCreate() {
    _animator = GetComponent<eng::Animator>();
    // AnimatesHiding is true only when _animator is set, so neither this call nor the trigger in
    // HideLater checks the pointer again.
    if (AnimatesHiding()) _animator->On(kHideEndedEvent, [this] { HideText(); });
}

bool MoneyRewardView::AnimatesHiding() const {
    const eng::AnimatorController* controller = _animator ? _animator->controller() : nullptr;
    if (!controller) return false;
    for (const auto& e : controller->events) {
        if (e.name == kHideEndedEvent) return true;
    }
    return false;
}

void MoneyRewardView::SetData(int value) {
    eng::Label* label = _value.get();
    if (label) label->gameObject().SetActive(true);
    if (_animator) _animator->SetTrigger("Show");
    std::string emoji = "😁";
    emoji = UTF::TextToSprite(emoji);
    if (label)
        label->SetText("<color=white>+</color><color=green>" + std::to_string(value) + "</color>" + emoji);
    // Ends the countdown of an earlier reward: a second one 1 s after the first keeps the label up
    // until 2.5 s, not 1.5 s.
    StopAllRoutines();
    StartRoutine(HideLater());
}

void MoneyRewardView::HideText() {
    if (eng::Label* label = _value.get()) label->gameObject().SetActive(false);
}

eng::Routine MoneyRewardView::HideLater() {
    co_await eng::GameSeconds{kShowSeconds};
    if (AnimatesHiding())
        _animator->SetTrigger("Hide");
    else
        HideText();
}

}  // namespace game

#include "game/economy/DailyRewardView.h"

#include "engine/core/GameObject.h"

namespace game {

void DailyRewardView::OnCreate() {
    button = GetComponent<eng::Button>();
}

void DailyRewardView::UpdateView(bool canAcceptReward, bool isAcceptReward) {
    // The calendar draws its page before the page was ever shown (and so before OnCreate ran here).
    if (!button) button = GetComponent<eng::Button>();
    const bool claimable = canAcceptReward && !isAcceptReward;
    if (button) button->interactable = claimable;
    if (mainImage) mainImage->SetColor(claimable ? _canAcceptColor : _defaultColor);
    if (_isAcceptReward) _isAcceptReward->SetActive(isAcceptReward);
    for (auto& o : _offObjectWithAccept) {
        if (o) o->SetActive(!isAcceptReward);
    }
}

}  // namespace game

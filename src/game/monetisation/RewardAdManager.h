#pragma once
// The two rewarded reset buttons, one in each shop page, and the reward: a watched ad restocks the
// shop of its placement at once. The buttons are shown exactly when the remote flag allows ads.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "services/ads/AdMediation.h"

namespace game {

class RewardAdManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> _seedResetButton;
    eng::Ref<eng::GameObject> _gadgetResetButton;

    void ShowAdResetSeedShop();
    void ShowAdResetGadgetShop();
    void OnRewarded(const services::AdInfo& adInfo);
    void UpdateButtonState(bool value);
    void InstanceOnRemoteConfigFetched();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(RewardAdManager, (eng::Component), (_seedResetButton, _gadgetResetButton), (), ())

private:
    void BindButton(const eng::Ref<eng::GameObject>& object, void (RewardAdManager::*action)());

    eng::ListenerId remoteListener_ = 0;
    eng::ListenerId rewardListener_ = 0;
};

}  // namespace game

/*
 * Ties the two shop reset buttons to rewarded ads. A click asks AdManager for an ad under a
 * placement, and the success event brings back a record whose placement picks the shop to reset.
 * The fetched no_ads flag decides whether the buttons are active. The reward listener lasts from
 * enable to disable, the configuration listener from creation to destruction.
 */
#include "game/monetisation/RewardAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/Session.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopGadget.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/AdReports.h"
#include "game/monetisation/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace game {

// The member pointer lets both buttons share this code. An empty reference is passed over
// silently, while an object without a Button is logged as an error.
void RewardAdManager::BindButton(const eng::Ref<eng::GameObject>& object, void (RewardAdManager::*action)()) {
    eng::GameObject* o = object.get();
    eng::Button* button = o ? o->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        if (o) eng::Log::Error("{}: a reset button needs a Button", o->path());
        return;
    }
    eng::Ref<RewardAdManager> self(this);
    button->onClick.Add([self, action] {
        if (RewardAdManager* m = self.get()) (m->*action)();
    });
}

void RewardAdManager::OnCreate() {
    // The event is not replayed here, so the RemoteConfigManager has to be attached before this
    // runs and its fetch must not have finished yet; otherwise the buttons keep the state the
    // scene gave them.
    if (RemoteConfigManager* remote = Session::Of(*this).Get<RemoteConfigManager>()) {
        eng::Ref<RewardAdManager> self(this);
        remoteListener_ = remote->RemoteConfigFetched.Add([self] {
            if (RewardAdManager* m = self.get()) m->InstanceOnRemoteConfigFetched();
        });
    }
    BindButton(_seedResetButton, &RewardAdManager::ShowAdResetSeedShop);
    BindButton(_gadgetResetButton, &RewardAdManager::ShowAdResetGadgetShop);
}

void RewardAdManager::OnDestroy() {
    // The manager may already have left the session, and an id of zero means nothing was
    // subscribed; in both cases there is nothing to remove.
    if (RemoteConfigManager* remote = Session::Of(*this).Get<RemoteConfigManager>();
        remote && remoteListener_)
        remote->RemoteConfigFetched.Remove(remoteListener_);
    remoteListener_ = 0;
}

void RewardAdManager::OnEnable() {
    AdManager* manager = Session::Of(*this).Get<AdManager>();
    if (!manager) return;
    eng::Ref<RewardAdManager> self(this);
    // Rewards are acted on only while this component is enabled.
    rewardListener_ = manager->OnRewardedAdSuccess.Add([self](const services::AdInfo& info) {
        if (RewardAdManager* m = self.get()) m->OnRewarded(info);
    });
}

void RewardAdManager::OnDisable() {
    if (AdManager* manager = Session::Of(*this).Get<AdManager>(); manager && rewardListener_)
        manager->OnRewardedAdSuccess.Remove(rewardListener_);
    rewardListener_ = 0;
}

// Only requests the ad. The shop is untouched until OnRewarded runs, so an ad that earns no reward
// resets nothing.
void RewardAdManager::ShowAdResetSeedShop() {
    if (AdManager* manager = Session::Of(*this).Get<AdManager>())
        manager->ShowRewarded(AdManager::RewardPlacement::ResetSeedShop);
}

void RewardAdManager::ShowAdResetGadgetShop() {
    if (AdManager* manager = Session::Of(*this).Get<AdManager>())
        manager->ShowRewarded(AdManager::RewardPlacement::ResetGadgetShop);
}

void RewardAdManager::OnRewarded(const services::AdInfo& adInfo) {
    // The record carries its placement as text, so it is compared with the name AdManager gives
    // the same enumerator. A placement that matches neither branch resets no shop and sends no
    // report; only the log line remains.
    if (adInfo.placement == AdManager::PlacementName(AdManager::RewardPlacement::ResetSeedShop)) {
        // A session without this shop skips the reset but still sends the success report.
        if (auto* shop = Session::Of(*this).Get<Shop>()) shop->TimerFinished();
        AdManager::Report(Session::Of(*this), "video_ads_success",
                          AdReportText("rewarded", "ad_reset_seed_shop"));
    } else if (adInfo.placement == AdManager::PlacementName(AdManager::RewardPlacement::ResetGadgetShop)) {
        if (auto* shop = Session::Of(*this).Get<ShopGadget>()) shop->TimerFinished();
        AdManager::Report(Session::Of(*this), "video_ads_success",
                          AdReportText("rewarded", "ad_reset_gadget_shop"));
    }
    eng::Log::Info("[Rewarded] Reward success");
}

void RewardAdManager::UpdateButtonState(bool value) {
    if (eng::GameObject* b = _seedResetButton.get()) b->SetActive(value);
    if (eng::GameObject* b = _gadgetResetButton.get()) b->SetActive(value);
}

void RewardAdManager::InstanceOnRemoteConfigFetched() {
    const services::RemoteConfig* remote = Session::Of(*this).services.remoteConfig;
    // A missing service counts as no_ads. The flag is then inverted for the buttons: no_ads true
    // gives SetActive(false), and false shows both.
    const bool noAds = remote ? remote->GetBool("no_ads") : true;
    UpdateButtonState(!noAds);
}

}  // namespace game

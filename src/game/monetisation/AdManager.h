#pragma once
// The advertisements: talks to the ad mediation SDK, owns its callbacks and reports every step of an
// ad's life to the event analytics service. One per application; a second one removes itself.
// Besides what the SDK asks, a failed load is retried after a growing delay, a rewarded ad that
// cannot be shown says so on the message line, and an interstitial that is not shown lets the timer
// go on (OnInterstitialAdNotShown).
#include <map>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "services/ads/AdMediation.h"

namespace game {

class InterstitialTimer;
class RewardAdManager;
class Session;

// The SDK and the event service are the session's (start-up hands them in).
class AdManager : public eng::Component {
public:
    enum class RewardPlacement { ResetSeedShop = 0, ResetGadgetShop = 1 };
    static const char* PlacementName(RewardPlacement placement);

    static constexpr float kRewardFailReportCooldown = 60.f;
    static constexpr float kFirstLoadRetrySeconds = 2.f;
    static constexpr float kMaxLoadRetrySeconds = 64.f;
    static constexpr const char* kInterstitialPlacement = "ad_inter";

    // Configuration (the scene's content): the SDK key and the unit ids of the three kinds.
    std::string sdkKey;
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;
    eng::Ref<InterstitialTimer> interstitialTimer;
    eng::Ref<RewardAdManager> rewardAdManager;
    eng::Ref<eng::Label> _adAlert;
    // The page the countdown stands on (the ad's kind above it); without one the label alone shows.
    eng::Ref<eng::GameObject> _adAlertPage;

    eng::UiEvent<const services::AdInfo&> OnRewardedAdSuccess;
    eng::UiEvent<const services::AdInfo&> OnInterstitialAdClosed;
    eng::UiEvent<> OnInterstitialAdNotShown;

    std::map<std::string, std::string> reportRewards{{"ResetSeedShop", "ad_reset_seed_shop"},
                                                     {"ResetGadgetShop", "ad_reset_gadget_shop"}};
    float rewardFailReportCD = 0.f;
    // "clicked", "watched", "failed" or empty; shared by both kinds.
    std::string result;

    void ShowRewarded(RewardPlacement rewardPlacement);
    void LoadRewarded();
    eng::Routine ShowInterstitial();
    void StartShowInterstitial();
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowBanner();
    void LoadBanner();
    void ShowMediationDebugger();
    void InstanceOnRemoteConfigFetched();
    void RegisterCallbacks();

    // The report name of a placement, or the placement's own name for one the game does not know.
    std::string ReportName(const std::string& placement) const;
    // Sends one report to the session's event service (nothing without one).
    static void Report(const Session& session, const std::string& name, const std::string& json);

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(AdManager, (eng::Component),
                         (sdkKey, rewardedAdUnitId, interstitialAdUnitId, bannerAdUnitId, interstitialTimer,
                          rewardAdManager, _adAlert, _adAlertPage),
                         (), ())

private:
    // The session's mediation SDK; null without one.
    services::AdMediation* sdk() const;
    eng::Routine RetryLoad(bool rewarded, float delay);
    void SetInterstitialTimerActive(bool active);
    void ShowAlert(bool shown);

    eng::ListenerId remoteListener_ = 0;
    float rewardedRetry_ = 0.f;
    float interstitialRetry_ = 0.f;
    bool registered_ = false;
};

}  // namespace game

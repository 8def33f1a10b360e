#pragma once
// The ad mediation SDK as the game uses it: a key, a start with a ready event, rewarded and
// interstitial ads (load, ready test, show), a banner, the mediation debugger, and the events of every
// ad with its unit identifier and ad-info record. A provider raises every event on the main thread.
#include <string>

#include "services/ads/AdEvent.h"

namespace services {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "REWARDED", "INTER", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

using UnitEvent = AdEvent<const std::string&, const AdInfo&>;
using UnitErrorEvent = AdEvent<const std::string&, const AdError&, const AdInfo&>;
using UnitLoadFailedEvent = AdEvent<const std::string&, const AdError&>;
using UnitRewardEvent = AdEvent<const std::string&, const AdReward&, const AdInfo&>;

struct RewardedAdEvents {
    UnitEvent loaded;
    UnitLoadFailedEvent loadFailed;
    UnitEvent displayed;
    UnitEvent hidden;
    UnitErrorEvent displayFailed;
    UnitEvent clicked;
    UnitRewardEvent rewardReceived;
    UnitEvent revenuePaid;
};

struct InterstitialAdEvents {
    UnitEvent loaded;
    UnitLoadFailedEvent loadFailed;
    UnitEvent displayed;
    UnitEvent hidden;
    UnitErrorEvent displayFailed;
    UnitEvent clicked;
    UnitEvent revenuePaid;
};

struct BannerAdEvents {
    UnitEvent loaded;
    UnitLoadFailedEvent loadFailed;
    UnitEvent clicked;
    UnitEvent collapsed;
    UnitEvent expanded;
    UnitEvent revenuePaid;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void SetSdkKey(std::string key) = 0;
    // Starts the SDK; `sdkInitialized` is raised once it is ready (never, if the key is refused).
    virtual void InitializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;

    AdEvent<> sdkInitialized;
    RewardedAdEvents rewarded;
    InterstitialAdEvents interstitial;
    BannerAdEvents banner;
};

}  // namespace services

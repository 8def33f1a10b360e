#pragma once
// The local ad provider: a house-ad network that really runs. After a start delay it reports ready;
// a load fills after a delay, or fails for a configurable share of loads; a show fails for a share
// of shows, otherwise the ad is on screen (shownAd()) until it is closed, which works only once its
// close countdown has run; a rewarded ad grants its reward only when it was watched to the end.
// Every impression is paid at the configured revenue. Time moves only through Update, and every
// event is raised from Update, on the caller's (main) thread: the events of a call (a show, a close,
// a click) come at the next Update, as an SDK's do, never inside the call.
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "services/ads/AdMediation.h"
#include "services/ads/HouseAdSettings.h"

namespace services {

class HouseAdNetwork : public AdMediation {
public:
    enum class Format { Rewarded, Interstitial, Banner };

    // Time is summed from frame steps; a hair under a mark counts as reaching it.
    static constexpr double kTimeEpsilon = 1e-6;

    // The ad on screen.
    struct ShownAd {
        Format format = Format::Interstitial;
        std::string adUnitId;
        std::string placement;
        HouseAdCreative creative;
        double length = 0.0;
        double closeAfter = 0.0;
        double elapsed = 0.0;
        int clicks = 0;

        bool canClose() const { return elapsed + kTimeEpsilon >= closeAfter; }
        bool watchedToEnd() const { return elapsed + kTimeEpsilon >= length; }
        double secondsLeft() const { return length > elapsed ? length - elapsed : 0.0; }
        double secondsUntilClose() const { return closeAfter > elapsed ? closeAfter - elapsed : 0.0; }
    };

    // `uniform01` draws in [0, 1) for the fail shares; none gives a generator of its own.
    explicit HouseAdNetwork(HouseAdSettings settings, std::function<double()> uniform01 = {});

    void SetSdkKey(std::string key) override;
    void InitializeSdk() override;
    bool isInitialized() const override { return initialized_; }

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void LoadBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void ShowMediationDebugger() override;

    // Moves the provider's time on by `seconds`: the start, the loads and the ad on screen.
    void Update(double seconds);
    // With it, an ad closes by itself when it has played to its end (nobody is there to close it).
    void SetCloseAtEnd(bool on) { closeAtEnd_ = on; }

    const std::optional<ShownAd>& shownAd() const { return shown_; }
    // The close button of the ad on screen: false (nothing happens) before its countdown has run.
    bool CloseShownAd();
    // The ad's own button; false when no ad is on screen.
    bool ClickShownAd();

    struct BannerState {
        BannerPosition position = BannerPosition::BottomCenter;
        bool loaded = false;
        bool loading = false;
        double loadLeft = 0.0;
        bool visible = false;
        bool paid = false;  // this load's impression has been paid
    };
    const std::map<std::string, BannerState>& banners() const { return banners_; }
    // A press on a shown banner: clicked, then the house page opens and closes (expanded, collapsed).
    bool ClickBanner(const std::string& adUnitId);

    // What the mediation debugger shows; empty until it is opened.
    const std::string& debuggerText() const { return debuggerText_; }
    // Why the start was refused, if it was.
    const std::string& error() const { return error_; }
    const HouseAdSettings& settings() const { return settings_; }

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Idle;
        double loadLeft = 0.0;
    };

    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }
    bool Draw(double share);
    AdInfo Info(Format format, const std::string& adUnitId, const std::string& placement,
                double revenue) const;
    const HouseAdFormatSettings& FormatSettings(Format format) const;
    void Load(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void FinishLoads(double seconds);
    HouseAdCreative NextCreative();

    HouseAdSettings settings_;
    std::function<double()> uniform01_;
    std::mt19937 ownGenerator_;
    std::string sdkKey_;
    bool starting_ = false;
    double startLeft_ = 0.0;
    bool initialized_ = false;
    bool closeAtEnd_ = false;
    std::map<std::string, Unit> rewardedUnits_, interstitialUnits_;
    std::map<std::string, BannerState> banners_;
    std::optional<ShownAd> shown_;
    std::vector<std::function<void()>> posted_;
    size_t nextCreative_ = 0;
    std::string debuggerText_;
    std::string error_;
};

}  // namespace services

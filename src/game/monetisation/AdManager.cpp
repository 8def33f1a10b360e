/*
 * Loads, shows and reloads rewarded and interstitial ads through the session's mediation SDK, and
 * turns the SDK's events into analytics reports and the manager's own events. OnCreate claims the
 * session's single manager place and listens for the remote configuration; OnStart wires the SDK,
 * whose initialised event starts the first loads. After an ad closes or fails to display, its
 * handler requests the next one, while failed loads go through RetryLoad. The handlers share
 * `result`, which carries a click or failure from one event to a later report.
 */
#include "game/monetisation/AdManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/Session.h"
#include "game/monetisation/AdReports.h"
#include "game/monetisation/AdRevenueReporter.h"
#include "game/monetisation/InterstitialTimer.h"
#include "game/monetisation/RemoteConfigManager.h"
#include "game/monetisation/RewardAdManager.h"
#include "game/ui/Message.h"
#include "services/analytics/EventAnalytics.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace game {

using services::AdError;
using services::AdInfo;
using services::AdReward;

const char* AdManager::PlacementName(RewardPlacement placement) {
    // These strings are also the keys of reportRewards, so a new placement needs an entry in both.
    // A value outside the enum falls through to the empty string.
    switch (placement) {
        case RewardPlacement::ResetSeedShop:
            return "ResetSeedShop";
        case RewardPlacement::ResetGadgetShop:
            return "ResetGadgetShop";
    }
    return "";
}

void AdManager::OnCreate() {
    Session& session = Session::Of(*this);
    // The first one in a scene stays; a second removes itself.
    if (const AdManager* first = session.Get<AdManager>(); first && first != this) {
        // The duplicate returns before Attach, so the session keeps pointing at the first manager.
        // OnStart and OnDestroy compare themselves with the session's manager for the same reason:
        // a duplicate must neither wire the SDK nor detach the first one.
        scene().Destroy(&gameObject());
        return;
    }
    session.Attach(*this);
    rewardFailReportCD = 0.f;
    if (RemoteConfigManager* remote = Session::Of(*this).Get<RemoteConfigManager>()) {
        // The listener holds a Ref instead of `this`, so a call that arrives after the manager is
        // gone finds null and does nothing.
        eng::Ref<AdManager> self(this);
        remoteListener_ = remote->RemoteConfigFetched.Add([self] {
            if (AdManager* m = self.get()) m->InstanceOnRemoteConfigFetched();
        });
    } else {
        eng::Log::Warning("ads: there is no remote configuration manager; the remote flag will not be read");
    }
}

void AdManager::OnDestroy() {
    Session& session = Session::Of(*this);
    if (session.Get<AdManager>() != this) return;
    session.Detach(*this);
    if (RemoteConfigManager* remote = Session::Of(*this).Get<RemoteConfigManager>();
        remote && remoteListener_)
        remote->RemoteConfigFetched.Remove(remoteListener_);
    remoteListener_ = 0;
}

void AdManager::OnStart() {
    if (Session::Of(*this).Get<AdManager>() != this) return;
    if (services::AdMediation* ads = sdk(); !ads) {
        eng::Log::Warning("ads: the host gives no ad mediation SDK; no ads will be shown");
    } else {
        eng::Ref<AdManager> self(this);
        // Added before InitializeSdk, so an initialisation that finishes during that call is still
        // heard.
        ads->sdkInitialized.Add([self] {
            AdManager* m = self.get();
            if (!m) return;
            eng::Log::Info("ads: the mediation SDK is initialised");
            m->LoadRewarded();
            m->LoadInterstitial();
        });
        ads->SetSdkKey(sdkKey);
        ads->InitializeSdk();
        RegisterCallbacks();
    }
    // Runs whether or not there is an SDK, so the reward manager's object becomes active even
    // where no ads can be shown.
    if (RewardAdManager* rewards = rewardAdManager.get()) rewards->gameObject().SetActive(true);
}

void AdManager::OnTick() {
    rewardFailReportCD -= eng::Time::deltaTime();
}

std::string AdManager::ReportName(const std::string& placement) const {
    const auto it = reportRewards.find(placement);
    return it != reportRewards.end() ? it->second : placement;
}

void AdManager::Report(const Session& session, const std::string& name, const std::string& json) {
    // Reports made before the service is activated are dropped here, not queued.
    services::EventAnalytics* analytics = session.services.events;
    if (analytics && analytics->activated()) analytics->ReportEvent(name, json);
}

services::AdMediation* AdManager::sdk() const {
    return Session::Of(*this).services.ads;
}

void AdManager::ShowRewarded(RewardPlacement rewardPlacement) {
    // The SDK gets the placement's own name and hands it back in AdInfo, where the handlers
    // translate it with ReportName. Reports sent from here and from the handlers therefore carry
    // the same name, such as "ad_reset_seed_shop" for "ResetSeedShop".
    const std::string placement = PlacementName(rewardPlacement);
    const std::string report = ReportName(placement);
    if (services::AdMediation* ads = sdk(); ads && ads->IsRewardedAdReady(rewardedAdUnitId)) {
        ads->ShowRewardedAd(rewardedAdUnitId, placement);
        // This "success" says that an ad was available and requested. Whether it started or was
        // watched is reported later by the displayed, displayFailed and rewardReceived handlers.
        Report(Session::Of(*this), "video_ads_available", AdReportText("reward", report, "success"));
        return;
    }
    eng::Log::Warning("[Rewarded] Reward is not ready!");
    if (auto* line = Session::Of(*this).Get<Message>())
        line->ShowMessage(Session::Of(*this).ReadText("ads.rewardedNotReady"));
    // The message appears on every failed attempt, but the report is limited by a cooldown that
    // OnTick counts down past zero. Attempts at 0, 10 and 61 seconds send two reports: the first
    // sets 60, the second finds 50 left, and the third finds -1.
    if (rewardFailReportCD < 0.f) {
        Report(Session::Of(*this), "video_ads_available", AdReportText("reward", report, "not_available"));
        rewardFailReportCD = kRewardFailReportCooldown;
    }
}

void AdManager::LoadRewarded() {
    if (services::AdMediation* ads = sdk()) ads->LoadRewardedAd(rewardedAdUnitId);
}

void AdManager::LoadInterstitial() {
    if (services::AdMediation* ads = sdk()) ads->LoadInterstitial(interstitialAdUnitId);
}

bool AdManager::IsInterstitialReady() const {
    const services::AdMediation* ads = sdk();
    return ads && ads->IsInterstitialReady(interstitialAdUnitId);
}

void AdManager::StartShowInterstitial() {
    StartRoutine(ShowInterstitial());
}

void AdManager::ShowAlert(bool shown) {
    if (eng::Label* alert = _adAlert.get()) alert->gameObject().SetActive(shown);
    if (eng::GameObject* page = _adAlertPage.get()) page->SetActive(shown);
}

// Counts 3, 2, 1 with one game second for each, then hides the alert and asks for the ad. Callers
// start it through StartShowInterstitial, which runs it as a routine of this component.
eng::Routine AdManager::ShowInterstitial() {
    for (int n = 3; n >= 1; --n) {
        // The pattern comes from the text table at run time, hence fmt::runtime. It must be a
        // valid fmt pattern whose argument is the one integer `n`.
        if (eng::Label* alert = _adAlert.get())
            alert->SetText(fmt::format(fmt::runtime(Session::Of(*this).ReadText("ads.startsIn")), n));
        ShowAlert(true);
        co_await eng::GameSeconds{1.f};
    }
    ShowAlert(false);
    // Readiness is tested after the countdown, so an ad that finishes loading during those three
    // seconds still counts. IsInterstitialReady is true only with an SDK, which is why sdk() is
    // used without a null check in this branch.
    if (IsInterstitialReady()) {
        sdk()->ShowInterstitial(interstitialAdUnitId);
    } else {
        eng::Log::Warning("[Interstitial] Warning");
        OnInterstitialAdNotShown.Invoke();
    }
}

void AdManager::ShowBanner() {
    services::AdMediation* ads = sdk();
    if (!ads) return;
    ads->CreateBanner(bannerAdUnitId, services::BannerPosition::BottomCenter);
    ads->ShowBanner(bannerAdUnitId);
    eng::Log::Info("Banner Showing");
}

void AdManager::LoadBanner() {
    if (services::AdMediation* ads = sdk()) ads->LoadBanner(bannerAdUnitId);
}

void AdManager::ShowMediationDebugger() {
    if (services::AdMediation* ads = sdk()) ads->ShowMediationDebugger();
}

void AdManager::SetInterstitialTimerActive(bool active) {
    if (InterstitialTimer* timer = interstitialTimer.get()) timer->gameObject().SetActive(active);
}

void AdManager::InstanceOnRemoteConfigFetched() {
    const services::RemoteConfig* remote = Session::Of(*this).services.remoteConfig;
    // Without a remote configuration service ads count as switched off, so the timer's object is
    // deactivated. The flag governs the interstitial timer alone; rewarded ads do not consult it.
    const bool noAds = remote ? remote->GetBool("no_ads") : true;
    SetInterstitialTimerActive(!noAds);
}

eng::Routine AdManager::RetryLoad(bool rewarded, float delay) {
    // Waits in real seconds, unlike the countdown, which uses game seconds. It makes a single
    // attempt; another failure schedules the next one from the loadFailed handler.
    co_await eng::RealSeconds{delay};
    if (rewarded)
        LoadRewarded();
    else
        LoadInterstitial();
}

void AdManager::RegisterCallbacks() {
    services::AdMediation* ads = sdk();
    // A second registration would double every report and reload, so the flag lets the handlers be
    // added once. Without an SDK the flag stays clear, and a later call can still register.
    if (!ads || registered_) return;
    registered_ = true;
    // Handlers outlive nothing: each one checks that the manager is still there.
    eng::Ref<AdManager> self(this);
    // Adapts a body to an SDK event: the listener resolves the Ref, then passes the live manager
    // first and the event's own arguments after it. Each body must therefore take AdManager&
    // followed by that event's parameters.
    auto on = [self](auto body) {
        return [self, body](auto&&... args) {
            if (AdManager* m = self.get()) body(*m, args...);
        };
    };

    auto& rewarded = ads->rewarded;
    rewarded.displayed.Add(on([](AdManager& m, const std::string&, const AdInfo& info) {
        eng::Log::Info("[Rewarded] displayed: {}", info.placement);
        Report(Session::Of(m), "video_ads_start",
               AdReportText("reward", m.ReportName(info.placement), "start"));
    }));
    rewarded.rewardReceived.Add(
        on([](AdManager& m, const std::string&, const AdReward& reward, const AdInfo& info) {
            eng::Log::Info("[Rewarded] reward received: {} {}", reward.amount, reward.label);
            // A click seen earlier is kept as "clicked"; an empty result or a "failed" left by an
            // earlier ad becomes "watched".
            if (m.result != "clicked") m.result = "watched";
            Report(Session::Of(m), "video_ads_watch",
                   AdReportText("reward", m.ReportName(info.placement), m.result));
            // Listeners run before `result` is cleared, so they can still read how the ad ended.
            m.OnRewardedAdSuccess.Invoke(info);
            m.result.clear();
        }));
    rewarded.displayFailed.Add(
        on([](AdManager& m, const std::string&, const AdError& error, const AdInfo& info) {
            eng::Log::Error("[Rewarded] display failed: {}", error.message);
            Report(Session::Of(m), "video_ads_start",
                   AdReportText("reward", m.ReportName(info.placement), "fail"));
            m.result = "failed";
            if (auto* line = Session::Of(m).Get<Message>())
                line->ShowMessage(Session::Of(m).ReadText("ads.rewardedFailed"));
            m.LoadRewarded();
        }));
    rewarded.clicked.Add(on([](AdManager& m, const std::string&, const AdInfo&) { m.result = "clicked"; }));
    rewarded.rewardReceived.Add(on([](AdManager&, const std::string&, const AdReward& reward, const AdInfo&) {
        eng::Log::Info("[Rewarded] reward: {} x {}", reward.label, reward.amount);
    }));
    // Revenue goes straight to AdRevenueReporter with the session's services, so the activation
    // check in Report does not apply on this path.
    rewarded.revenuePaid.Add(on([](AdManager& m, const std::string& unit, const AdInfo& info) {
        eng::Log::Info("[Rewarded] revenue paid: {} USD", info.revenue);
        AdRevenueReporter::OnAdRevenuePaidEvent(Session::Of(m).services, unit, info);
    }));
    // Closing only requests the next ad; the reward itself is granted from rewardReceived.
    rewarded.hidden.Add(on([](AdManager& m, const std::string&, const AdInfo&) {
        eng::Log::Info("[Rewarded] hidden");
        m.LoadRewarded();
    }));
    rewarded.loaded.Add(on([](AdManager& m, const std::string&, const AdInfo&) { m.rewardedRetry_ = 0.f; }));
    rewarded.loadFailed.Add(on([](AdManager& m, const std::string&, const AdError& error) {
        // Zero means no failure since the last successful load. Repeated failures wait 2, 4, 8,
        // 16, 32 and then 64 seconds, staying at 64 until the loaded handler resets the delay to
        // zero.
        m.rewardedRetry_ = m.rewardedRetry_ > 0.f ? std::min(m.rewardedRetry_ * 2.f, kMaxLoadRetrySeconds)
                                                  : kFirstLoadRetrySeconds;
        eng::Log::Error("[Rewarded] load failed: {}; retrying in {} s", error.message, m.rewardedRetry_);
        m.StartRoutine(m.RetryLoad(true, m.rewardedRetry_));
    }));

    auto& inter = ads->interstitial;
    // An interstitial has no reward event, so closing it settles the result. Two reports follow:
    // "video_ads_watch" with the result before the listeners run, and "video_ads_success" without
    // one after `result` is cleared.
    inter.hidden.Add(on([](AdManager& m, const std::string&, const AdInfo& info) {
        eng::Log::Info("[Interstitial] hidden");
        if (m.result != "clicked") m.result = "watched";
        m.LoadInterstitial();
        Report(Session::Of(m), "video_ads_watch",
               AdReportText("interstitial", kInterstitialPlacement, m.result));
        m.OnInterstitialAdClosed.Invoke(info);
        m.result.clear();
        Report(Session::Of(m), "video_ads_success", AdReportText("interstitial", kInterstitialPlacement));
    }));
    inter.displayFailed.Add(on([](AdManager& m, const std::string&, const AdError& error, const AdInfo&) {
        eng::Log::Error("[Interstitial] display failed: {}", error.message);
        Report(Session::Of(m), "video_ads_start",
               AdReportText("interstitial", kInterstitialPlacement, "failed"));
        m.result = "failed";
        m.LoadInterstitial();
        // Raises the same event as a countdown that ends without a ready ad, so listeners handle
        // both cases alike.
        m.OnInterstitialAdNotShown.Invoke();
    }));
    inter.displayed.Add(on([](AdManager& m, const std::string&, const AdInfo&) {
        eng::Log::Info("[Interstitial] displayed");
        Report(Session::Of(m), "video_ads_start",
               AdReportText("interstitial", kInterstitialPlacement, "start"));
    }));
    inter.clicked.Add(on([](AdManager& m, const std::string&, const AdInfo&) {
        eng::Log::Info("[Interstitial] clicked");
        m.result = "clicked";
    }));
    inter.revenuePaid.Add(on([](AdManager& m, const std::string& unit, const AdInfo& info) {
        eng::Log::Info("[Interstitial] revenue paid: {} USD", info.revenue);
        AdRevenueReporter::OnAdRevenuePaidEvent(Session::Of(m).services, unit, info);
    }));
    inter.loaded.Add(on([](AdManager& m, const std::string&, const AdInfo&) { m.interstitialRetry_ = 0.f; }));
    inter.loadFailed.Add(on([](AdManager& m, const std::string&, const AdError& error) {
        // Doubles like the rewarded delay but is kept separately, so failures of one kind do not
        // lengthen the wait of the other.
        m.interstitialRetry_ = m.interstitialRetry_ > 0.f
                                   ? std::min(m.interstitialRetry_ * 2.f, kMaxLoadRetrySeconds)
                                   : kFirstLoadRetrySeconds;
        eng::Log::Error("[Interstitial] load failed: {}; retrying in {} s", error.message,
                        m.interstitialRetry_);
        m.StartRoutine(m.RetryLoad(false, m.interstitialRetry_));
    }));

    // Banner events are only logged, apart from revenue, which is passed on as for the other
    // kinds. A failed banner load schedules no retry here, as RetryLoad knows only rewarded and
    // interstitial ads.
    auto& banner = ads->banner;
    banner.clicked.Add(
        on([](AdManager&, const std::string&, const AdInfo&) { eng::Log::Info("[Banner] clicked"); }));
    banner.collapsed.Add(
        on([](AdManager&, const std::string&, const AdInfo&) { eng::Log::Info("[Banner] collapsed"); }));
    banner.expanded.Add(
        on([](AdManager&, const std::string&, const AdInfo&) { eng::Log::Info("[Banner] expanded"); }));
    banner.loaded.Add(
        on([](AdManager&, const std::string&, const AdInfo&) { eng::Log::Info("[Banner] loaded"); }));
    banner.loadFailed.Add(on([](AdManager&, const std::string&, const AdError& error) {
        eng::Log::Error("[Banner] OnAdLoadFailedEvent{}", error.message);
    }));
    banner.revenuePaid.Add(on([](AdManager& m, const std::string& unit, const AdInfo& info) {
        eng::Log::Info("[Banner] revenue paid: {} USD", info.revenue);
        AdRevenueReporter::OnAdRevenuePaidEvent(Session::Of(m).services, unit, info);
    }));
}

}  // namespace game

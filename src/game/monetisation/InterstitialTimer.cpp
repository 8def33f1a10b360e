/*
 * Counts down frame by frame and asks the ad manager for an interstitial when the time is up. From
 * that request until the manager reports the ad closed or not shown, isAdShowing holds both
 * countdowns still; either report starts a full interval. Listeners are added on enable and
 * removed on disable, so each enabling starts afresh.
 */
#include "game/monetisation/InterstitialTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Session.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/AdReports.h"

namespace game {

void InterstitialTimer::OnEnable() {
    // Zero lets the first failed attempt report at once.
    callBackTimer = 0.f;
    timer = interval;
    isAdShowing = false;
    AdManager* manager = Session::Of(*this).Get<AdManager>();
    if (!manager) return;
    eng::Ref<InterstitialTimer> self(this);
    closedListener_ = manager->OnInterstitialAdClosed.Add([self](const services::AdInfo& info) {
        if (InterstitialTimer* t = self.get()) t->OnAdClosed(info);
    });
    notShownListener_ = manager->OnInterstitialAdNotShown.Add([self] {
        if (InterstitialTimer* t = self.get()) t->OnAdNotShown();
    });
}

void InterstitialTimer::OnDisable() {
    if (AdManager* manager = Session::Of(*this).Get<AdManager>()) {
        manager->OnInterstitialAdClosed.Remove(closedListener_);
        manager->OnInterstitialAdNotShown.Remove(notShownListener_);
    }
    closedListener_ = notShownListener_ = 0;
}

void InterstitialTimer::OnTick() {
    if (isAdShowing) return;
    timer -= eng::Time::deltaTime();
    callBackTimer -= eng::Time::deltaTime();
    if (timer <= 0.f) TryShowInterstitial();
}

void InterstitialTimer::TryShowInterstitial() {
    AdManager* manager = Session::Of(*this).Get<AdManager>();
    if (manager && manager->IsInterstitialReady()) {
        // The flag goes up before the call. If the manager reports "not shown" from inside it, the
        // handler's reset then stands instead of being overwritten.
        isAdShowing = true;
        manager->StartShowInterstitial();
        AdManager::Report(Session::Of(*this), "video_ads_available",
                          AdReportText("interstitial", AdManager::kInterstitialPlacement, "success"));
        return;
    }
    eng::Log::Info("[Interstitial] no interstitial is ready; trying again in {} s", kRetrySeconds);
    TrySendFailReport();
    timer = kRetrySeconds;
}

void InterstitialTimer::TrySendFailReport() {
    // After a report callBackTimer is 60, so retries about 5 s apart stay silent until roughly the
    // twelfth, which reports again.
    if (callBackTimer > 0.f) return;
    AdManager::Report(Session::Of(*this), "video_ads_available",
                      AdReportText("interstitial", AdManager::kInterstitialPlacement, "not_available"));
    callBackTimer = kFailReportCooldown;
}

void InterstitialTimer::OnAdClosed(const services::AdInfo& /*adInfo*/) {
    eng::Log::Info("[Interstitial] closed; the next one in {} s", interval);
    isAdShowing = false;
    timer = interval;
}

// Without this reset OnTick would keep returning early, and no further attempt would be made until
// the component was enabled again.
void InterstitialTimer::OnAdNotShown() {
    eng::Log::Info("[Interstitial] not shown; the next attempt in {} s", interval);
    isAdShowing = false;
    timer = interval;
}

}  // namespace game

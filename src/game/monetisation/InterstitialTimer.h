#pragma once
// The cadence of interstitials, running only while its object is active (the remote flag switches
// it): the first attempt `interval` seconds after it is enabled, the next `interval` after each close;
// an attempt with no ad ready retries every 5 s with at most one "not available" report a minute. An
// interstitial that is not shown after all (it failed to display, or none was ready when the
// countdown ended) starts the next `interval` rather than stopping the timer for the rest of the run.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "services/ads/AdMediation.h"

namespace game {

class InterstitialTimer : public eng::Component {
public:
    static constexpr float kRetrySeconds = 5.f;
    static constexpr float kFailReportCooldown = 60.f;

    float interval = 60.f;
    float timer = 0.f;
    float callBackTimer = 0.f;
    bool isAdShowing = false;

    void TryShowInterstitial();
    void TrySendFailReport();
    void OnAdClosed(const services::AdInfo& adInfo);

    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(InterstitialTimer, (eng::Component), (interval), (), ())

private:
    void OnAdNotShown();

    eng::ListenerId closedListener_ = 0;
    eng::ListenerId notShownListener_ = 0;
};

}  // namespace game

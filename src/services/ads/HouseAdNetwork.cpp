/*
 * Plays the part of an ad mediation SDK inside the process: timers advanced by Update stand for
 * the start, the loads and the length of a shown ad, and random draws decide which loads and
 * displays fail. Calls change the state at once but post their events, which the next Update
 * raises, so a caller does not get a handler run inside its own call. A key and InitializeSdk come
 * first, since loads fail until the start delay has run out. Rewarded and interstitial ads share
 * one screen slot, while banners keep their own state by unit.
 */
#include "services/ads/HouseAdNetwork.h"

#include <utility>
#include <vector>

#include "services/ads/SdkKey.h"

namespace services {

namespace {

// Error codes in the ranges mediation SDKs use, so a reader of the log recognises them.
constexpr int kNoFill = 204;
constexpr int kNotStarted = -1;
constexpr int kNotReady = -24;
constexpr int kAnotherAdShowing = -23;
constexpr int kDisplayFailed = -4205;

const char* FormatName(HouseAdNetwork::Format format) {
    switch (format) {
        case HouseAdNetwork::Format::Rewarded:
            return "REWARDED";
        case HouseAdNetwork::Format::Interstitial:
            return "INTER";
        case HouseAdNetwork::Format::Banner:
            return "BANNER";
    }
    return "";
}

// Keeps only the last four characters: "abcdefgh" becomes "****efgh". A key of four or fewer is
// masked whole, since its tail would be all of it.
std::string Masked(const std::string& key) {
    if (key.size() <= 4) return std::string(key.size(), '*');
    return std::string(key.size() - 4, '*') + key.substr(key.size() - 4);
}

// Ready wins over loading, so a banner that is loaded and being refreshed reads "ready".
const char* StateName(int loading, bool ready) {
    return ready ? "ready" : loading ? "loading" : "idle";
}

}  // namespace

// An empty uniform01 is replaced by a draw from the object's own generator. That fallback captures
// this, so it is tied to the address of this object.
HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, std::function<double()> uniform01)
    : settings_(std::move(settings)),
      uniform01_(std::move(uniform01)),
      ownGenerator_(std::random_device{}()) {
    if (!uniform01_) {
        uniform01_ = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(ownGenerator_); };
    }
}

void HouseAdNetwork::SetSdkKey(std::string key) {
    sdkKey_ = std::move(key);
}

void HouseAdNetwork::InitializeSdk() {
    // A repeated call neither restarts the delay nor leads to a second sdkInitialized.
    if (initialized_ || starting_) return;
    // A refused key leaves starting_ false, so Update has no start to finish; setting another key
    // and calling again can still succeed.
    if (!IsSdkKey(sdkKey_)) {
        error_ = "the SDK key is not an 86-character key of letters, digits, '-' and '_'";
        return;
    }
    error_.clear();
    starting_ = true;
    startLeft_ = settings_.initDelay;
}

// True with probability share. The ends are settled without a draw, so 0 never happens and 1
// always does, and neither uses up a random number; a share of 0.25 is true for draws below 0.25.
bool HouseAdNetwork::Draw(double share) {
    if (share <= 0.0) return false;
    if (share >= 1.0) return true;
    return uniform01_() < share;
}

const HouseAdFormatSettings& HouseAdNetwork::FormatSettings(Format format) const {
    switch (format) {
        case Format::Rewarded:
            return settings_.rewarded;
        case Format::Interstitial:
            return settings_.interstitial;
        case Format::Banner:
            break;
    }
    return settings_.banner;
}

AdInfo HouseAdNetwork::Info(Format format, const std::string& adUnitId, const std::string& placement,
                            double revenue) const {
    return AdInfo{adUnitId, FormatName(format), settings_.networkName, placement, revenue};
}

// Serves rewarded and interstitial units only; banners have their own path in LoadBanner. The
// result comes later as an event, from FinishLoads or, before the start, from the posted failure.
void HouseAdNetwork::Load(Format format, const std::string& adUnitId) {
    if (!initialized_) {
        auto* failed = format == Format::Rewarded ? &rewarded.loadFailed : &interstitial.loadFailed;
        Post([failed, adUnitId] {
            failed->Raise(adUnitId, AdError{kNotStarted, "the SDK has not started"});
        });
        return;
    }
    Unit& unit = (format == Format::Rewarded ? rewardedUnits_ : interstitialUnits_)[adUnitId];
    // A unit that is loading or ready is left alone, so asking twice neither restarts its delay
    // nor raises a second loaded event.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    unit.loadLeft = settings_.loadDelay;
}

// Looks up with find because indexing would add an entry; a unit that was never loaded is simply
// not ready.
bool HouseAdNetwork::IsReady(Format format, const std::string& adUnitId) const {
    const auto& units = format == Format::Rewarded ? rewardedUnits_ : interstitialUnits_;
    const auto it = units.find(adUnitId);
    return it != units.end() && it->second.state == UnitState::Ready;
}

void HouseAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, adUnitId);
}
bool HouseAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(Format::Rewarded, adUnitId);
}
void HouseAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(Format::Rewarded, adUnitId, placement);
}
void HouseAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, adUnitId);
}
bool HouseAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(Format::Interstitial, adUnitId);
}
void HouseAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    Show(Format::Interstitial, adUnitId, "");
}

// Goes through the creatives in turn: with three of them, counter values 2, 3, 4 give entries 2,
// 0, 1. The empty check also keeps the modulo from dividing by zero.
HouseAdCreative HouseAdNetwork::NextCreative() {
    if (settings_.creatives.empty()) return {};
    return settings_.creatives[nextCreative_++ % settings_.creatives.size()];
}

void HouseAdNetwork::Show(Format format, const std::string& adUnitId, const std::string& placement) {
    const bool isRewarded = format == Format::Rewarded;
    const UnitErrorEvent* failed = isRewarded ? &rewarded.displayFailed : &interstitial.displayFailed;
    const HouseAdFormatSettings& f = FormatSettings(format);
    const AdInfo info = Info(format, adUnitId, placement, f.revenue);
    // The references captured here are used only while Show runs. The posted function holds
    // copies, because it runs after Show has returned.
    auto fail = [&](int code, const char* message) {
        Post([failed, adUnitId, info, error = AdError{code, message}] {
            failed->Raise(adUnitId, error, info);
        });
    };
    // Both refusals come before the unit is used up, so an ad that is ready stays ready when
    // another one is on screen.
    if (shown_) return fail(kAnotherAdShowing, "another ad is on screen");
    if (!IsReady(format, adUnitId)) return fail(kNotReady, "the ad is not ready");
    // A shown ad is used up, whether or not it displays.
    (isRewarded ? rewardedUnits_ : interstitialUnits_)[adUnitId].state = UnitState::Idle;
    if (Draw(settings_.displayFailShare)) return fail(kDisplayFailed, "the ad could not be displayed");
    // The slot is taken now, not when the displayed event is raised, so a second Show before the
    // next Update is already refused.
    shown_ = ShownAd{format, adUnitId, placement, NextCreative(), f.length, f.closeAfter, 0.0, 0};
    const UnitEvent* displayed = isRewarded ? &rewarded.displayed : &interstitial.displayed;
    const UnitEvent* paid = isRewarded ? &rewarded.revenuePaid : &interstitial.revenuePaid;
    // One posted function raises both, which keeps the revenue directly behind the display.
    Post([displayed, paid, adUnitId, info] {
        displayed->Raise(adUnitId, info);
        paid->Raise(adUnitId, info);
    });
}

// Does nothing and returns false when no ad is shown or the ad may not be closed yet.
bool HouseAdNetwork::CloseShownAd() {
    if (!shown_ || !shown_->canClose()) return false;
    // The record is moved out and the slot emptied before the event is posted, so a handler of the
    // hidden event can show the next ad.
    const ShownAd ad = std::move(*shown_);
    shown_.reset();
    const AdInfo info = Info(ad.format, ad.adUnitId, ad.placement, FormatSettings(ad.format).revenue);
    if (ad.format == Format::Rewarded) {
        // Whether the reward is due is settled at closing; an ad closed early only raises hidden.
        // The reward goes first, so a handler of hidden can already count on it.
        const bool reward = ad.watchedToEnd();
        Post([this, ad, info, reward] {
            if (reward)
                rewarded.rewardReceived.Raise(ad.adUnitId,
                                              AdReward{settings_.rewardLabel, settings_.rewardAmount}, info);
            rewarded.hidden.Raise(ad.adUnitId, info);
        });
    } else {
        Post([this, ad, info] { interstitial.hidden.Raise(ad.adUnitId, info); });
    }
    return true;
}

// Clicks are counted on the shown ad, which stays on screen; each one posts its own clicked event.
bool HouseAdNetwork::ClickShownAd() {
    if (!shown_) return false;
    ++shown_->clicks;
    const ShownAd& ad = *shown_;
    const AdInfo info = Info(ad.format, ad.adUnitId, ad.placement, FormatSettings(ad.format).revenue);
    const UnitEvent* clicked = ad.format == Format::Rewarded ? &rewarded.clicked : &interstitial.clicked;
    Post([clicked, unit = ad.adUnitId, info] { clicked->Raise(unit, info); });
    return true;
}

// Calling this again for a known unit moves its banner and asks for a new load, but keeps its
// visibility. Before the start the entry is still made and only the load fails, so LoadBanner has
// to be called again later.
void HouseAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    BannerState& b = banners_[adUnitId];
    b.position = position;
    LoadBanner(adUnitId);
}

void HouseAdNetwork::LoadBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;  // a banner is created before it is loaded
    if (!initialized_) {
        Post([this, adUnitId] {
            banner.loadFailed.Raise(adUnitId, AdError{kNotStarted, "the SDK has not started"});
        });
        return;
    }
    BannerState& b = it->second;
    if (b.loading) return;
    // The loaded flag is not cleared, so a banner that is already there can still be shown and
    // clicked during a refresh.
    b.loading = true;
    b.loadLeft = settings_.loadDelay;
}

void HouseAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    BannerState& b = it->second;
    b.visible = true;
    // Each loaded banner pays once: show, hide and show again raises one revenue event, until a
    // new load clears the flag. If nothing is loaded yet, FinishLoads pays when the load arrives.
    if (b.loaded && !b.paid) {
        b.paid = true;
        Post([this, adUnitId, info = Info(Format::Banner, adUnitId, "", settings_.banner.revenue)] {
            banner.revenuePaid.Raise(adUnitId, info);
        });
    }
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId) {
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

void HouseAdNetwork::ShowMediationDebugger() {
    std::string text = "Mediation debugger: network " + settings_.networkName + ", SDK key " +
                       Masked(sdkKey_) + ", " +
                       (initialized_ ? "started"
                        : starting_  ? "starting"
                                     : "not started");
    for (const auto& [id, unit] : rewardedUnits_)
        text += "\nrewarded " + id + ": " +
                StateName(unit.state == UnitState::Loading, unit.state == UnitState::Ready);
    for (const auto& [id, unit] : interstitialUnits_) {
        text += "\ninterstitial " + id + ": " +
                StateName(unit.state == UnitState::Loading, unit.state == UnitState::Ready);
    }
    for (const auto& [id, b] : banners_) {
        text +=
            "\nbanner " + id + ": " + StateName(b.loading, b.loaded) + (b.visible ? ", shown" : ", hidden");
    }
    debuggerText_ = std::move(text);
}

// Advances every running load and settles those whose delay is over by a draw against the fail
// share.
void HouseAdNetwork::FinishLoads(double seconds) {
    // Events are raised after the walk: a handler may start another load.
    std::vector<std::function<void()>> events;
    for (Format format : {Format::Rewarded, Format::Interstitial}) {
        auto& units = format == Format::Rewarded ? rewardedUnits_ : interstitialUnits_;
        auto& ev = format == Format::Rewarded ? rewarded.loaded : interstitial.loaded;
        auto& failed = format == Format::Rewarded ? rewarded.loadFailed : interstitial.loadFailed;
        for (auto& [id, unit] : units) {
            if (unit.state != UnitState::Loading) continue;
            unit.loadLeft -= seconds;
            // With a delay of 0.5 and updates of 0.2, the remainder goes 0.3, 0.1, -0.1 and the
            // load ends on the third. The epsilon keeps a rounding remainder from costing one more
            // update.
            if (unit.loadLeft > kTimeEpsilon) continue;
            const std::string unitId = id;
            if (Draw(settings_.loadFailShare)) {
                unit.state = UnitState::Idle;
                // Capturing failed by reference is valid beyond this pass, because it refers to a
                // member event and not to a local object.
                events.push_back([&failed, unitId] { failed.Raise(unitId, AdError{kNoFill, "no fill"}); });
            } else {
                unit.state = UnitState::Ready;
                const AdInfo info = Info(format, unitId, "", FormatSettings(format).revenue);
                events.push_back([&ev, unitId, info] { ev.Raise(unitId, info); });
            }
        }
    }
    for (auto& [id, b] : banners_) {
        if (!b.loading) continue;
        b.loadLeft -= seconds;
        if (b.loadLeft > kTimeEpsilon) continue;
        b.loading = false;
        const std::string unitId = id;
        if (Draw(settings_.loadFailShare)) {
            events.push_back([this, unitId] {
                banner.loadFailed.Raise(unitId, AdError{kNoFill, "no fill"});
            });
            // A failed refresh leaves loaded and paid as they were, so the earlier banner stays in
            // use and is not paid again.
            continue;
        }
        b.loaded = true;
        b.paid = false;
        const AdInfo info = Info(Format::Banner, unitId, "", settings_.banner.revenue);
        events.push_back([this, unitId, info] { banner.loaded.Raise(unitId, info); });
        // A banner shown before its load finished earns here, right after its loaded event; a
        // hidden one waits for ShowBanner.
        if (b.visible) {
            b.paid = true;
            events.push_back([this, unitId, info] { banner.revenuePaid.Raise(unitId, info); });
        }
    }
    for (auto& e : events) e();
}

// Takes the seconds since the last call and drives everything that happens over time. The order is
// posted events, loads, the shown ad, then the start.
void HouseAdNetwork::Update(double seconds) {
    // The events of the calls since the last update; a handler may make further calls (posted anew).
    auto posted = std::move(posted_);
    // The queue is emptied before any handler runs, so what handlers post waits for the next
    // Update and cannot keep this loop going.
    posted_.clear();
    for (auto& event : posted) event();
    // Loads first, so a load started by a handler below waits its whole delay.
    FinishLoads(seconds);
    if (shown_) {
        shown_->elapsed += seconds;
        // Closing still goes through canClose, and the events it posts are raised in the next
        // Update.
        if (closeAtEnd_ && shown_->watchedToEnd()) CloseShownAd();
    }
    if (starting_) {
        startLeft_ -= seconds;
        if (startLeft_ <= kTimeEpsilon) {
            // Both flags change before the event, so a handler that loads an ad at once finds the
            // SDK started.
            starting_ = false;
            initialized_ = true;
            sdkInitialized.Raise();
        }
    }
}

// Only a banner that is both visible and loaded can be clicked. The click also stands for opening
// and closing it, so expanded and collapsed follow in the same posted function.
bool HouseAdNetwork::ClickBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || !it->second.visible || !it->second.loaded) return false;
    Post([this, adUnitId, info = Info(Format::Banner, adUnitId, "", settings_.banner.revenue)] {
        banner.clicked.Raise(adUnitId, info);
        banner.expanded.Raise(adUnitId, info);
        banner.collapsed.Raise(adUnitId, info);
    });
    return true;
}

}  // namespace services

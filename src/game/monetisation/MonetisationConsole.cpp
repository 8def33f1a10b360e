/*
 * Gives the console a command that acts on the shown ad or the interstitial timer, and a state
 * entry that describes the ads as JSON. Both find the session through the scene at the time of the
 * call, so they see its current services and components. The helpers for the state return JSON
 * null when their object is absent, which keeps the set of keys the same.
 */
#include "game/monetisation/MonetisationConsole.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "game/core/Session.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/InterstitialTimer.h"
#include "game/monetisation/RemoteConfigManager.h"
#include "game/monetisation/RewardAdManager.h"
#include "services/ads/HouseAdNetwork.h"

namespace game {

namespace {

using services::HouseAdNetwork;

const char* FormatName(HouseAdNetwork::Format f) {
    switch (f) {
        case HouseAdNetwork::Format::Rewarded:
            return "rewarded";
        case HouseAdNetwork::Format::Interstitial:
            return "interstitial";
        case HouseAdNetwork::Format::Banner:
            return "banner";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

eng::CommandResult Ad(const Session& session, const eng::CommandArgs& args) {
    if (args.size() != 1 || (args[0] != "close" && args[0] != "click" && args[0] != "soon"))
        return eng::CommandResult::BadUsage();
    // Handled ahead of the shown-ad check because it works on the timer and needs no ad on screen.
    if (args[0] == "soon") {
        // The interstitial's wait runs out now: its countdown starts on the next frame.
        const AdManager* m = session.Get<AdManager>();
        InterstitialTimer* t = m ? m->interstitialTimer.get() : nullptr;
        // An inactive timer does not tick, and OnEnable would replace the zero with the full
        // interval, so the command is refused instead of being lost.
        if (!t || !t->gameObject().activeInHierarchy())
            return eng::CommandResult::Error("interstitials are off");
        // While an interstitial is showing, OnTick ignores this zero and the close overwrites it
        // with the interval.
        t->timer = 0.f;
        return eng::CommandResult::Ok();
    }
    HouseAdNetwork* net = session.services.houseAds;
    if (!net || !net->shownAd()) return eng::CommandResult::Error("no ad is on screen");
    if (args[0] == "click") {
        net->ClickShownAd();
        return eng::CommandResult::Ok();
    }
    // A refused close leaves the ad in place, so it can still be asked for the remaining wait. The
    // wait is given to one decimal: 2.34 s reads "2.3 s".
    if (!net->CloseShownAd()) {
        return eng::CommandResult::Error(
            fmt::format("the ad can be closed in {:.1f} s", net->shownAd()->secondsUntilClose()));
    }
    return eng::CommandResult::Ok();
}

nlohmann::ordered_json OnScreen(const Session& session) {
    const HouseAdNetwork* net = session.services.houseAds;
    if (!net || !net->shownAd()) return nullptr;
    const auto& ad = *net->shownAd();
    // A list of pairs that each begin with a string becomes a JSON object, and ordered_json keeps
    // the keys in the order written here.
    return {{"format", FormatName(ad.format)},
            {"placement", ad.placement},
            {"title", ad.creative.title},
            {"secondsLeft", ad.secondsLeft()},
            {"canClose", ad.canClose()},
            {"watchedToEnd", ad.watchedToEnd()},
            {"clicks", ad.clicks}};
}

// The countdown before an interstitial, while it is shown.
nlohmann::ordered_json Countdown(const Session& session) {
    const AdManager* m = session.Get<AdManager>();
    const eng::Label* alert = m ? m->_adAlert.get() : nullptr;
    // Visibility decides: a hidden label gives null whatever text it still holds.
    if (!alert || !alert->gameObject().activeInHierarchy()) return nullptr;
    return alert->plainText();
}

nlohmann::ordered_json Timer(const Session& session) {
    const AdManager* m = session.Get<AdManager>();
    const InterstitialTimer* t = m ? m->interstitialTimer.get() : nullptr;
    if (!t) return nullptr;
    return {{"active", t->gameObject().activeInHierarchy()},
            {"timer", t->timer},
            {"callBackTimer", t->callBackTimer},
            {"isAdShowing", t->isAdShowing}};
}

nlohmann::ordered_json ResetButtons(const Session& session) {
    const AdManager* m = session.Get<AdManager>();
    const RewardAdManager* r = m ? m->rewardAdManager.get() : nullptr;
    if (!r) return nullptr;
    // This reads the button's own flag, the one UpdateButtonState sets, so it can be true while a
    // parent object is inactive.
    auto shown = [](const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); };
    return {{"seedShop", shown(r->_seedResetButton)}, {"gadgetShop", shown(r->_gadgetResetButton)}};
}

}  // namespace

// The callbacks hold the scene by reference, so it has to outlive their use by the console.
void RegisterMonetisationConsole(eng::Console& console, eng::Scene& scene) {
    console.Register("ad", "ad close|click|soon",
                     [&scene](const eng::CommandArgs& args) { return Ad(Session::Of(scene), args); });
    console.RegisterState("live", "ads", [&scene] {
        const Session& session = Session::Of(scene);
        nlohmann::ordered_json out;
        out["onScreen"] = OnScreen(session);
        out["countdown"] = Countdown(session);
        out["interstitialTimer"] = Timer(session);
        out["resetButtons"] = ResetButtons(session);
        const RemoteConfigManager* remote = session.Get<RemoteConfigManager>();
        // There are three outcomes: null until a configuration has been fetched, then true or
        // false.
        out["noAds"] = remote && remote->noAds() ? nlohmann::ordered_json(*remote->noAds()) : nullptr;
        const AdManager* m = session.Get<AdManager>();
        out["result"] = m ? m->result : "";
        out["rewardFailReportCD"] = m ? m->rewardFailReportCD : 0.f;
        // Compact output. Invalid UTF-8, for example in an ad's title, is replaced; the default
        // handler would throw and lose the whole state.
        return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    });
}

}  // namespace game

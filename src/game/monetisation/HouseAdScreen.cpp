/*
 * Advances the house-ad network each frame and mirrors its state into the page, its labels and the
 * banner. The screen keeps no ad state of its own: Refresh works it out again from the network
 * each time. Button presses go to the network alone, and the page disappears when a later Refresh
 * finds no shown ad.
 */
#include "game/monetisation/HouseAdScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Session.h"
#include "services/ads/HouseAdNetwork.h"

namespace game {

services::HouseAdNetwork* HouseAdScreen::network() const {
    return Session::Of(*this).services.houseAds;
}

void HouseAdScreen::OnCreate() {
    // The handlers capture a Ref instead of this and test it on each click, so they do nothing
    // once it no longer resolves.
    eng::Ref<HouseAdScreen> self(this);
    if (eng::Button* close = _closeButton.get()) {
        close->onClick.Add([self] {
            if (services::HouseAdNetwork* network = self ? self->network() : nullptr) network->CloseShownAd();
        });
    }
    if (eng::Button* ad = _adButton.get()) {
        ad->onClick.Add([self] {
            if (services::HouseAdNetwork* network = self ? self->network() : nullptr) network->ClickShownAd();
        });
    }
    Refresh();
}

void HouseAdScreen::OnTick() {
    services::HouseAdNetwork* network = this->network();
    if (!network) return;
    // The network moves on before the refresh, so the countdown and the close button show the
    // state after this frame's time.
    network->Update(eng::Time::unscaledDeltaTime());
    Refresh();
}

std::string HouseAdScreen::CountdownText() const {
    const services::HouseAdNetwork* network = this->network();
    if (!network || !network->shownAd()) return {};
    const auto& ad = *network->shownAd();
    auto seconds = [](double s) {
        // Rounds up, so 4.2 s reads 5 and the count stays at 1 until the wait is over. The epsilon
        // comes off first: a wait of 3 s plus a tiny floating-point excess reads 3, not 4.
        return static_cast<int>(std::ceil(s - services::HouseAdNetwork::kTimeEpsilon));
    };
    // The pattern comes from the text table at run time, hence fmt::runtime; a text with a
    // malformed placeholder throws here instead of failing to compile.
    if (!ad.canClose())
        return fmt::format(fmt::runtime(Session::Of(*this).ReadText("ads.closeIn")),
                           seconds(ad.secondsUntilClose()));
    if (ad.format == services::HouseAdNetwork::Format::Rewarded && !ad.watchedToEnd())
        return fmt::format(fmt::runtime(Session::Of(*this).ReadText("ads.rewardIn")),
                           seconds(ad.secondsLeft()));
    return {};
}

std::string HouseAdScreen::Localised(const std::string& text) const {
    const Session& session = Session::Of(*this);
    return session.texts.Has(text) ? session.ReadText(text) : text;
}

void HouseAdScreen::ReleasePress() {
    // The interface's press ends on the control it began on, before the page covers it, and every
    // held button and key is let go, so neither a click nor a walk carries on into the ad.
    eng::UiSystem& ui = eng::UiSystem::Of(scene());
    if (ui.pointerCaptured()) ui.PointerUp(eng::Input::mousePosition());
    eng::Input::ReleaseAll();
}

void HouseAdScreen::Refresh() {
    const services::HouseAdNetwork* network = this->network();
    const auto* ad = network && network->shownAd() ? &*network->shownAd() : nullptr;
    // Acts only when the page has to change. Letting go of input on every refresh would also drop
    // the press on the ad's own buttons, so it happens once, just before the page appears.
    if (eng::GameObject* page = _page.get(); page && page->activeSelf() != (ad != nullptr)) {
        if (ad) ReleasePress();
        page->SetActive(ad);
    }
    if (ad) {
        if (eng::Label* l = _title.get()) l->SetText(Localised(ad->creative.title));
        if (eng::Label* l = _body.get()) l->SetText(Localised(ad->creative.body));
        if (eng::Label* l = _countdown.get()) l->SetText(CountdownText());
        if (eng::Label* l = _clicked.get())
            l->SetText(ad->clicks > 0
                           ? fmt::format(fmt::runtime(Session::Of(*this).ReadText("ads.clicked")), ad->clicks)
                           : std::string{});
        if (eng::Button* b = _closeButton.get()) b->interactable = ad->canClose();
    }
    bool bannerShown = false;
    if (network) {
        // One banner that is both visible and loaded is enough; a visible one still loading keeps
        // the bar hidden.
        for (const auto& [id, banner] : network->banners())
            bannerShown = bannerShown || (banner.visible && banner.loaded);
    }
    if (eng::GameObject* b = _banner.get(); b && b->activeSelf() != bannerShown) b->SetActive(bannerShown);
}

}  // namespace game

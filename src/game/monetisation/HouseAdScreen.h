#pragma once
// The house-ad network's presence in the game: it runs the network on the frame's real time (an ad
// keeps playing while the game is paused, so its close button always comes) and shows the ad on
// screen as a full-screen page with its title, text, countdown, close button and the ad's own
// button (a press is a click, counted and acknowledged on the card), and the banner at the bottom
// centre while one is shown. A press that was in progress when the ad came up is let go first, on
// what it was pressing, so it never lands on the ad.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace services {
class HouseAdNetwork;
}

namespace game {

// The network is the session's; without one the screen stays hidden.
class HouseAdScreen : public eng::Component {
public:
    eng::Ref<eng::GameObject> _page;
    eng::Ref<eng::Label> _title;
    eng::Ref<eng::Label> _body;
    eng::Ref<eng::Label> _countdown;
    eng::Ref<eng::Button> _closeButton;
    eng::Ref<eng::Button> _adButton;
    eng::Ref<eng::Label> _clicked;
    eng::Ref<eng::GameObject> _banner;

    // A creative's text: the game's text of that key in the player's language, else as it came.
    std::string Localised(const std::string& text) const;
    // The countdown as shown now: until the close button works, then (rewarded) until the reward.
    std::string CountdownText() const;

    void OnCreate() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(HouseAdScreen, (eng::Component),
                         (_page, _title, _body, _countdown, _closeButton, _adButton, _clicked, _banner), (),
                         ())

private:
    services::HouseAdNetwork* network() const;
    void Refresh();
    void ReleasePress();
};

}  // namespace game

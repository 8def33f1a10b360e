#pragma once
// A gamepad reaches the interface: while the help, the pause page or any page is up, the d-pad
// moves a highlighted focus between the buttons a pointer could press there (those on top at their
// centre), and the south button presses the focused one. With nothing open the focus is dropped, so
// the pad plays the game again.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Button;
}  // namespace eng

namespace game {

class GamepadNavigator : public eng::Component {
public:
    // A sideways step counts this many times a step straight along the pressed direction.
    float sidewaysWeight = 2.f;

    void OnTick() override;

    BOOST_DESCRIBE_CLASS(GamepadNavigator, (eng::Component), (sidewaysWeight), (), ())

private:
    bool Active() const;
    // The button nearest to the focused one in `direction` (screen pixels, y up); null when none lies that
    // way.
    eng::Button* Neighbour(eng::Button& from, eng::Vec2 direction) const;
};

}  // namespace game

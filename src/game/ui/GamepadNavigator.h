#pragma once
// A gamepad reaches the interface: while the help, the pause page or any page is up, the d-pad
// moves a highlighted focus between the buttons and sliders a pointer could reach there (those on top
// at their centre), the south button presses the focused button and left and right move a focused
// slider. With nothing open the focus is dropped, so
// the pad plays the game again.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Selectable;
}  // namespace eng

namespace game {

class GamepadNavigator : public eng::Component {
public:
    // A sideways step counts this many times a step straight along the pressed direction.
    float sidewaysWeight = 2.f;
    // The share of a slider's range one d-pad press moves it.
    float sliderStep = 0.1f;

    void OnTick() override;

    BOOST_DESCRIBE_CLASS(GamepadNavigator, (eng::Component), (sidewaysWeight, sliderStep), (), ())

private:
    bool Active() const;
    // The control nearest to the focused one in `direction` (screen pixels, y up); null when none lies that
    // way.
    eng::Selectable* Neighbour(eng::Selectable& from, eng::Vec2 direction) const;
};

}  // namespace game

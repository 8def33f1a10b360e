#pragma once
// Turns the raw input of the mode the game runs in (desktop: keyboard and mouse; touch: the on-screen
// joystick and buttons) into what the character and the camera read: the movement direction, a jump
// request, the run state and whether the screen is clamped for looking around. The real player's
// manager also shows the control set of its mode and hides the other.
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class InputsManager : public eng::Component {
public:
    // x sideways (right positive), y forward; each -1..1 and never normalised.
    eng::Vec2 inputDirection{0.f};
    bool thisRealPlayer = false;
    // Authored, and true while left shift (or the touch run button) is held.
    bool run = false;
    // Stays set until the character handles the jump.
    bool jump = false;
    bool screenClamped = false;

    eng::Ref<eng::GameObject> _desktopController;
    eng::Ref<eng::GameObject> _mobileController;
    std::vector<eng::Ref<eng::GameObject>> _desktopObjectActive;
    std::vector<eng::Ref<eng::GameObject>> _mobileObjectActive;

    void SelectType(bool isDesktop);
    // Desktop: hides and locks the cursor while clamped; shows it, kept inside the window, otherwise.
    void ScreenClamped(bool value);
    // The touch jump button; the argument does not matter.
    void Jump(bool value);
    // The touch run control; changes nothing.
    void Run(bool value);

    void InputDirectionHandler();
    void JumpHandler();
    void RunHandler();

    void OnStart() override;
    void OnTick() override;

private:
    bool _authoredRun = false;

public:
    BOOST_DESCRIBE_CLASS(InputsManager, (eng::Component),
                         (thisRealPlayer, run, _desktopController, _mobileController, _desktopObjectActive,
                          _mobileObjectActive),
                         (), ())
};

}  // namespace game

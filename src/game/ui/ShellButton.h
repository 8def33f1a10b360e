#pragma once
// Binds a button of the scene to a page or pause operation, so the interface controls that open
// pages by reference, pause and resume are plain scene data. Actions: "OpenPage", "ClosePage",
// "CloseAllPages", "Pause", "Resume", "PauseAd", "ResumeAd", "ShowHelp", "HideHelp". With `clickSound` the
// click sound plays.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/Page.h"

namespace eng {
class Button;
}

namespace game {

class ShellButton : public eng::Component {
public:
    std::string action;
    // The page of "OpenPage" and "ClosePage".
    eng::Ref<Page> page;
    bool clickSound = true;

    // Runs the action now (the button's click calls it).
    void Run();

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(ShellButton, (eng::Component), (action, page, clickSound), (), ())

private:
    eng::Ref<eng::Button> button_;
    eng::ListenerId listener_ = 0;
};

}  // namespace game

#pragma once
// The keys of the interface itself: Escape closes the controls help, resumes a paused game, closes
// an open page, or else pauses; F1 shows and hides the controls help, which also comes up by itself
// on the first start (until it has been closed once), once no page is open: a first start's daily
// rewards come first, and the help follows when they are closed. A gamepad's start button acts as
// Escape, its east button as Escape only while something is open.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

class KeyboardShortcuts : public eng::Component {
public:
    static constexpr const char* kHelpSeenKey = "controls_help_seen";

    // The controls help overlay.
    eng::Ref<eng::GameObject> help;

    bool helpShown() const;
    // Hiding it counts as seen.
    void ShowHelp(bool shown);
    void Escape();
    // The help, the pause page or any page is up: a gamepad's back button has something to close.
    bool somethingOpen() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;
    // The first start's help is waiting for the open pages to close.
    bool helpWaiting() const { return helpWaiting_; }

    BOOST_DESCRIBE_CLASS(KeyboardShortcuts, (eng::Component), (help), (), ())

private:
    bool helpWaiting_ = false;
};

}  // namespace game

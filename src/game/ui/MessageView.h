#pragma once
// A text shown and hidden by its animator's "Show" and "Hide" triggers; the end of the hide
// animation calls Hide().
#include <string>

#include <boost/describe/class.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Label.h"

namespace game {

class MessageView : public eng::Component {
public:
    static constexpr const char* ShowTrigger = "Show";
    static constexpr const char* HideTrigger = "Hide";

    // Both fetched from the own object when it is created.
    eng::Ref<eng::Label> _textView;
    eng::Ref<eng::Animator> _animator;

    // Shows the text; with `time` > 0 hides it again after that many seconds.
    void Show(float time);
    void SetMessage(const std::string& text);
    void StartShow();
    void StartHide();
    void Hide();

    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(MessageView, (eng::Component), (), (), ())

private:
    eng::Routine ShowFor(float time);
};

}  // namespace game

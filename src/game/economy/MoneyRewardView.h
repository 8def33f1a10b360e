#pragma once
// A small "+amount" pop-up: shows, and hides itself 1.5 s of game time later. With an animator whose
// controller has a "HideEnded" event, the "Hide" trigger plays the hide animation and its end calls
// HideText; without one the label is hidden at once.
#include <boost/describe/class.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

namespace game {

class MoneyRewardView : public eng::Component {
public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr const char* kHideEndedEvent = "HideEnded";

    eng::Ref<eng::Label> _value;
    // Fetched from the same object when created.
    eng::Animator* _animator = nullptr;

    void SetData(int value);
    void HideText();

    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(MoneyRewardView, (eng::Component), (_value), (), ())

private:
    eng::Routine HideLater();
    bool AnimatesHiding() const;
};

}  // namespace game

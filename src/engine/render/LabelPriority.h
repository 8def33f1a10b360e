#pragma once
// Takes a label over the world into the scene's one rule against overlaps (see LabelLayout): a
// standing world text (a name tag) or an interface element placed over the world (the use prompt,
// a seller's line). Where two shown labels cover each other on screen, the one of lower `priority`
// (of equals, the farther from the camera, then the one shown earlier) fades out over `fadeSeconds`
// and comes back once clear.
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {

class FaderGroup;

class LabelPriority : public Component {
public:
    int32_t priority = 0;
    float fadeSeconds = 0.15f;

    // 1 while shown in full, 0 once it has given way.
    float yieldAlpha() const { return alpha_; }
    // Whether it is giving way to a label above it now.
    bool yielding() const { return yielding_; }
    // The fade the rule made for an interface element (null on a world text).
    const FaderGroup* fader() const;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(LabelPriority, (Component), (priority, fadeSeconds), (), ())

private:
    friend class LabelLayout;
    // Moves the fade one frame towards giving way or showing; at once when it was not shown before.
    void Step(bool yield, bool wasShown, float seconds);

    float alpha_ = 1.f;
    bool yielding_ = false;
    bool shown_ = false;
    uint64_t shownSince_ = 0;  // the rule's frame count when it was last shown
    Ref<FaderGroup> fader_;    // the interface element's own fade, made for this rule
};

}  // namespace eng

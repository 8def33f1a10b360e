#pragma once
// A character's floating name: this object sits `heightOffset` above its target after every tick;
// `label`, an interface text that floats over this object, shows `text` while this object is shown.
// Drawn in the world, the tag shrinks with distance like the character under it; a character
// nearer to the camera than `hideCloserThan` has its tag hidden, so it never fills the screen. Where
// the tag meets the use prompt or a seller's line, the scene's label rule has it give way.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace eng {
class Label;
}

namespace game {

class Nickname : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float heightOffset = 2.f;
    std::string text;
    eng::Ref<eng::Label> label;
    float hideCloserThan = 3.5f;

    // Whether the tag is drawn now (shown, and far enough from the camera).
    bool tagVisible() const;

    void SetText(std::string value);
    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(Nickname, (eng::Component), (target, heightOffset, text, label, hideCloserThan), (),
                         ())

private:
    bool hiddenNear_ = false;
};

}  // namespace game

#pragma once
// A character's floating name: this object sits `heightOffset` above its target after every tick;
// `label`, an interface text that floats over this object, shows `text` while this object is shown.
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

    void SetText(std::string value);
    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(Nickname, (eng::Component), (target, heightOffset, text, label), (), ())
};

}  // namespace game

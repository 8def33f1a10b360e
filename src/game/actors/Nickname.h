#pragma once
// A character's floating name: the label's object sits `heightOffset` above its target after every
// tick, and shows `text`.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class Nickname : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float heightOffset = 2.f;
    std::string text;

    void SetText(std::string value) { text = std::move(value); }
    void OnLateTick() override;

    BOOST_DESCRIBE_CLASS(Nickname, (eng::Component), (target, heightOffset, text), (), ())
};

}  // namespace game

#pragma once
// Counts play time in whole 10-second blocks of game time and writes each block to the document.
#include <boost/describe.hpp>

#include "engine/core/Component.h"

namespace game {

class PlayTime : public eng::Component {
public:
    static constexpr float interval = 10.f;
    float timer = 0.f;

    void OnTick() override;
    void AddTenToVariable();

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(PlayTime, (eng::Component), (), (), ())
};

}  // namespace game

#pragma once
// Counts play time in whole 10-second blocks of game time and writes each block to the document.
#include "engine/core/Component.h"

namespace game {

class PlayTime : public eng::Component {
public:
    static constexpr float interval = 10.f;
    float timer = 0.f;

    void OnTick() override;
    void AddTenToVariable();
};

}  // namespace game

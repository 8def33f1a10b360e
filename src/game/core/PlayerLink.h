#pragma once
// The real player as the subsystems below the characters see it. Whoever owns the players sets these
// while the real player exists and clears them when it goes; until then the slot and the tutorial
// line do without a player.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace game {

struct PlayerLink {
    // Where the real player stands; empty while there is none.
    std::function<std::optional<eng::Vec3>()> position;
    // Lets the player's aim ray pick the world (true), or holds it while the pointer is on a slot.
    std::function<void(bool)> setAimRay;
};

}  // namespace game

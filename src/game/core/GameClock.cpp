#include "game/core/GameClock.h"

#include <chrono>

namespace game {

int64_t GameClock::SystemMilliseconds() {
    // system_clock counts UTC since the epoch; the zone never enters.
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace game

#pragma once
// The game's one absolute clock: Unix milliseconds from the device clock, shifted by the offset that
// --clock-offset and the console's `clock +SECONDS` set. Plants' planting stamps and the daily reward
// calendar are compared across runs with it; everything else counts game time.
#include <cstdint>
#include <optional>

namespace game {

struct GameClock {
    // Milliseconds added to the device clock (testers move time forward with it).
    int64_t offsetMilliseconds = 0;
    // When set, the device clock reads this instead of the system clock: a test's stamps then do not
    // drift with how fast the machine happens to run it.
    std::optional<int64_t> heldDeviceMilliseconds;

    int64_t Now() const { return DeviceMilliseconds() + offsetMilliseconds; }
    // The device clock in Unix milliseconds, the same instant in every time zone.
    int64_t DeviceMilliseconds() const {
        return heldDeviceMilliseconds ? *heldDeviceMilliseconds : SystemMilliseconds();
    }
    // The system clock itself, never held.
    static int64_t SystemMilliseconds();
};

}  // namespace game

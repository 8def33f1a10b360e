#pragma once
// The game's one absolute clock: Unix milliseconds from the device clock, shifted by the offset that
// --clock-offset and the console's `clock +SECONDS` set. Plants' planting stamps and the daily reward
// calendar are compared across runs with it; everything else counts game time.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace services {
class HttpClient;
}

namespace game {

class ServerTime : public eng::Component {
public:
    static inline ServerTime* Instance = nullptr;
    // Milliseconds added to the device clock (testers move time forward with it).
    static inline int64_t offsetMilliseconds = 0;
    // When set, the device clock reads this instead of the system clock: a test's stamps then do not
    // drift with how fast the machine happens to run it.
    static inline std::optional<int64_t> heldDeviceMilliseconds;

    void OnCreate() override;
    void OnDestroy() override;

    int64_t CurrentServerTime() const { return DeviceMilliseconds() + offsetMilliseconds; }
    // The device clock in Unix milliseconds, the same instant in every time zone.
    static int64_t DeviceMilliseconds();

    // The optional time service. Its address comes from the settings (empty: off, the default); its
    // answer is logged and kept in _currentServerTime, which the clock above does not lean on.
    std::string timeUrl;
    static inline services::HttpClient* http = nullptr;
    int64_t _currentServerTime = 0;
    static constexpr const char* timePath = "/api/timezone/Etc/UTC";
    // Its answer is a few short fields; anything longer is refused unread.
    static constexpr size_t kMaxAnswerBytes = 4 * 1024;

    // Repeats for ever: one fetch to its end, then one second of game time.
    eng::Routine RequestTimePeriodically();
    eng::Routine GetServerTime();

public:
    // Nothing authored: the scene only places it.
    BOOST_DESCRIBE_CLASS(ServerTime, (eng::Component), (), (), ())
};

}  // namespace game

#pragma once
// The scene's clock keeper: reads the session's absolute clock (GameClock) and, when a time service is
// configured, asks it for the time now and then.
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class ServerTime : public eng::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    int64_t CurrentServerTime() const;

    // The optional time service. Its address comes from the settings (empty: off, the default); its
    // answer is logged and kept in _currentServerTime, which the clock above does not lean on.
    std::string timeUrl;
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

#include "game/persistence/ServerTime.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/persistence/ServerTimeResponse.h"
#include "services/http/HttpClient.h"

namespace game {

void ServerTime::OnCreate() {
    Instance = this;
}

void ServerTime::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int64_t ServerTime::DeviceMilliseconds() {
    if (heldDeviceMilliseconds) return *heldDeviceMilliseconds;
    // system_clock counts UTC since the epoch; the zone never enters.
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace game

namespace game {

eng::Routine ServerTime::RequestTimePeriodically() {
    for (;;) {
        co_await GetServerTime();
        co_await eng::GameSeconds{1.f};
    }
}

eng::Routine ServerTime::GetServerTime() {
    if (!http || timeUrl.empty()) co_return;
    auto request = http->Get(timeUrl + timePath, kMaxAnswerBytes);
    while (!request->done()) co_await eng::NextFrame{};
    const auto& r = request->response();
    if (!r.ok) {
        eng::Log::Error("Error: {}", r.error);
        co_return;
    }
    eng::Log::Info("Server Time JSON: {}", r.body);
    ServerTimeResponse parsed;
    if (const auto read = eng::serial::FromJson(r.body, parsed); !read) {
        eng::Log::Error("Error: {}", read.error);
        co_return;
    }
    _currentServerTime = parsed.unixtime;
    eng::Log::Info("Parsed Server Time: {}", _currentServerTime);
}

}  // namespace game

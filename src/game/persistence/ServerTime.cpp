/*
 * Fetches the time over HTTP without holding up the game: the request is polled once a frame, and
 * a good answer is parsed and kept in a field. CurrentServerTime does not use that field; it reads
 * the session's clock, so callers get a time whether or not a fetch has succeeded.
 */
#include "game/persistence/ServerTime.h"

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/core/Session.h"
#include "game/persistence/ServerTimeResponse.h"
#include "services/http/HttpClient.h"

namespace game {

void ServerTime::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void ServerTime::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

int64_t ServerTime::CurrentServerTime() const {
    return Session::Of(*this).clock.Now();
}

}  // namespace game

namespace game {

eng::Routine ServerTime::RequestTimePeriodically() {
    for (;;) {
        co_await GetServerTime();
        // This wait also paces the loop when no service is set: GetServerTime then returns at
        // once, and without a pause here the loop could spin without giving up the frame.
        co_await eng::GameSeconds{1.f};
    }
}

eng::Routine ServerTime::GetServerTime() {
    services::HttpClient* http = Session::Of(*this).http;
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
    // Reached only after a good reply that parsed; after a failure the last fetched value stays.
    _currentServerTime = parsed.unixtime;
    eng::Log::Info("Parsed Server Time: {}", _currentServerTime);
}

}  // namespace game

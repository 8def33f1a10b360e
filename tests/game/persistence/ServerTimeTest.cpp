/*
 * Covers two separate things in ServerTime: the millisecond reading of CurrentServerTime(), which
 * follows the system clock plus the session's offset, and the fetch that fills _currentServerTime
 * from a web service. Fetch tests start a local HTTP server, point timeUrl at it, let RunFetch()
 * step the scene until the routine ends, and then check the value and the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/persistence/ServerTime.h"
#include "services/http/HttpClient.h"

using game::ServerTime;

namespace {

// A time service on a free loopback port, answering the way the real one does.
class LocalTimeService {
public:
    LocalTimeService() {
        server.Get(ServerTime::timePath, [this](const httplib::Request&, httplib::Response& res) {
            if (failing) {
                res.status = 500;
                return;
            }
            // unixtime is in whole seconds and matches the datetime beside it. Padding lands just
            // before the closing brace, so it must begin with a comma to keep the JSON valid.
            res.set_content(R"({"abbreviation":"UTC","datetime":"2026-12-23T10:00:00.000+00:00",)"
                            R"("unixtime":1798020000,"utc_offset":"+00:00")" +
                                padding + "}",
                            "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so url() is already right. The wait below
        // makes sure the server is running before a test can end, since the destructor's stop()
        // has to find it running.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalTimeService() {
        // listen_after_bind() returns only once the server is stopped, so joining first would
        // hang.
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Read on the server's side without a lock; tests change it only between fetches.
    bool failing = false;
    std::string padding;  // more fields, to make the answer long
};

class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        game::Session::Of(scene).http = http.get();
        clock = scene.CreateObject("ServerTime")->AddComponent<ServerTime>();
    }
    // Steps frames (with a little real time for the worker) until the fetch has ended.
    void RunFetch() {
        clock->StartRoutine(clock->GetServerTime());
        // Gives up after 500 passes, at least 5 s of real time, so a stuck fetch fails the test
        // instead of hanging it.
        for (int i = 0; i < 500 && scene.runningRoutineCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            scene.Step(1.0 / 60);
        }
        ASSERT_EQ(0u, scene.runningRoutineCount());
    }

    // Declared before the scene and so destroyed after it, because the session holds only a raw
    // pointer to the client.
    std::unique_ptr<services::HttpClient> http = services::MakeHttpClient(2);
    eng::Scene scene;
    ServerTime* clock = nullptr;
};

}  // namespace

TEST_F(ServerTimeTest, ReadsUnixMillisecondsWhateverTheTimeZone) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer; later `old` only tells whether TZ was set
    // at all.
    const std::string saved = old ? old : "";
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        setenv("TZ", zone, 1);
        tzset();
        const int64_t reading = clock->CurrentServerTime();
        const int64_t unixMs = int64_t(std::time(nullptr)) * 1000;
        // std::time drops the fraction of a second, so the reading can be up to 999 ms ahead.
        EXPECT_NEAR(double(unixMs), double(reading), 1500.0) << zone;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ServerTimeTest, OffsetMovesTheClock) {
    const int64_t before = clock->CurrentServerTime();
    game::Session::Of(scene).clock.offsetMilliseconds = 3'600'000;
    const int64_t after = clock->CurrentServerTime();
    EXPECT_NEAR(3'600'000.0, double(after - before), 1000.0);
}

TEST_F(ServerTimeTest, FetchKeepsTheServiceTimeAndLogsIt) {
    LocalTimeService service;
    clock->timeUrl = service.url();
    RunFetch();
    EXPECT_EQ(1798020000, clock->_currentServerTime);
    EXPECT_TRUE(eng::Log::Contains("Server Time JSON: {\"abbreviation\""));
    EXPECT_TRUE(eng::Log::Contains("Parsed Server Time: 1798020000"));
}

TEST_F(ServerTimeTest, FailedFetchLogsAnErrorAndKeepsTheLastValue) {
    LocalTimeService service;
    clock->timeUrl = service.url();
    RunFetch();
    // The first fetch left a non-zero value, so a failure that cleared it would show.
    service.failing = true;
    RunFetch();
    EXPECT_EQ(1798020000, clock->_currentServerTime);
    EXPECT_TRUE(eng::Log::Contains("Error: HTTP status 500", eng::LogLevel::Error));

    clock->timeUrl = "http://127.0.0.1:1";  // nothing listens there
    RunFetch();
    EXPECT_EQ(1798020000, clock->_currentServerTime);
}

TEST_F(ServerTimeTest, AnAnswerLongerThanTheTimeServiceEverSendsIsRefused) {
    LocalTimeService service;
    // The filler alone reaches the limit, so the whole answer exceeds it while staying valid JSON;
    // size is the only ground for refusal.
    service.padding = R"(,"pad":")" + std::string(ServerTime::kMaxAnswerBytes, 'x') + "\"";
    clock->timeUrl = service.url();
    RunFetch();
    EXPECT_EQ(0, clock->_currentServerTime);
    EXPECT_TRUE(eng::Log::Contains("Error: the answer is larger than 4096 bytes", eng::LogLevel::Error));
}

TEST_F(ServerTimeTest, OffByDefault) {
    // No timeUrl is set here, so the routine must end on its own and leave the value at 0.
    RunFetch();
    EXPECT_EQ(0, clock->_currentServerTime);
    EXPECT_FALSE(eng::Log::Contains("Server Time JSON"));
}

/*
 * Follows the no-ads flag from its source to the objects it switches: the interstitial timer and
 * the two reset buttons. Small servers on the loopback address give good, incomplete and broken
 * answers, and each case builds a new scene on one of them. Requests finish on a worker thread, so
 * these tests need real time as well as frames, which Settle provides. The outcome is read from
 * the event count, the active objects and the error lines in the log.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "services/http/HostileServer.h"

namespace game::test {
namespace {

// A remote configuration server on a free loopback port.
class ConfigServer {
public:
    explicit ConfigServer(std::string body) : body_(std::move(body)) {
        server_.Get("/remote.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body_, "application/json");
        });
        // Binding happens before the thread starts, so the port is known to url() as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote.json"; }

private:
    std::string body_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

std::string DeadUrl() {
    // A port the system hands out, closed again at once: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then writes the chosen port
    // back into `addr`.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.json";
}

// Each comparison adds 0 or 1. The count covers the log since it was last cleared.
size_t ErrorLines() {
    size_t n = 0;
    for (const auto& line : eng::Log::Lines()) n += line.level == eng::LogLevel::Error;
    return n;
}

class RemoteChainTest : public AdsFixture {
protected:
    // Frames with a little real time between them, for the worker thread of a request.
    void Settle() {
        // At least 300 times 5 ms, or 1.5 seconds of real time, while the scene moves on 75
        // seconds.
        for (int i = 0; i < 300; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            scene->Step(0.25);
        }
    }
    int fired = 0;
};

TEST_F(RemoteChainTest, TheFetchedFlagSwitchesBothAdSubscribersOrTheChainEndsInOneErrorLine) {
    ConfigServer noAdsFalse(R"({"no_ads": false})");
    ConfigServer noKey(R"({"other": 1})");
    // The length is given because a plain C string would end at the NUL: 17 characters of JSON,
    // the NUL and 7 of garbage make 25.
    ConfigServer nulTail(std::string("{\"no_ads\": false}\0garbage", 25));
    HostileServer endless([](HostileServer::Connection& c) {
        if (!c.Send(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"no_ads\": false, \"pad\": \""))
            return;
        // No Content-Length was sent, so the body lasts as long as the connection. Four chunks of
        // 16 KiB are 65536 bytes, and with the opening text they pass the limit; the loop ends
        // when a send fails.
        while (c.Send(std::string(16 * 1024, ' '))) {
        }
    });
    struct Case {
        const char* name;
        std::string source;
        int fired;
        bool adsOn;
        size_t errors;
        const char* errorText;
    };
    // The second row keeps two things apart: a fetch without the key still succeeds and fires the
    // event, yet ads stay off. The failing rows fire nothing and log exactly one error.
    const Case cases[] = {
        {"no_ads false", noAdsFalse.url(), 1, true, 0, ""},
        {"no key: the default, no ads", noKey.url(), 1, false, 0, ""},
        {"no server", DeadUrl(), 0, false, 1, "UnavailableUnreachable"},
        {"no source configured", "", 0, false, 1, "UnavailableNotConfigured"},
        {"a NUL and garbage after the document", nulTail.url(), 0, false, 1, "NUL"},
        {"a body that never ends", endless.url(), 0, false, 1, "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before Build, so that errors of the previous case are not counted in this one.
        eng::Log::Clear();
        fired = 0;
        Build("", c.source);
        remote->RemoteConfigFetched.Add([this] { ++fired; });
        Settle();
        EXPECT_EQ(c.fired, fired);
        // The timer sits under the Ads object, so its parent has to be active too; the buttons
        // have no parent here, and their own flag is enough.
        EXPECT_EQ(c.adsOn, timer->gameObject().activeInHierarchy());
        EXPECT_EQ(c.adsOn, seedButton->gameObject().activeSelf());
        EXPECT_EQ(c.adsOn, gadgetButton->gameObject().activeSelf());
        EXPECT_EQ(c.errors, ErrorLines());
        // On a mismatch the whole log is printed, to show which errors came or stayed away.
        if (c.errors != ErrorLines()) {
            for (const auto& line : eng::Log::Lines()) ADD_FAILURE() << line.text;
        }
        if (c.errors) {
            EXPECT_TRUE(eng::Log::Contains(c.errorText, eng::LogLevel::Error));
        }
    }
}

TEST_F(RemoteChainTest, AFetchThatFailsLogsTheLineAndCallsNoSubscriber) {
    // The file is there for the check, but it is not a configuration.
    Build("not json");
    remote->RemoteConfigFetched.Add([this] { ++fired; });
    Run(2);
    EXPECT_EQ(0, fired);
    EXPECT_EQ(1u, ErrorLines());
    EXPECT_TRUE(eng::Log::Contains(RemoteConfigManager::kFetchFailedLine, eng::LogLevel::Error));
    // The flag reads false after a failed fetch as well, so it does not show by itself that a
    // configuration arrived; the event does.
    EXPECT_FALSE(remote->noAds());
}

}  // namespace
}  // namespace game::test

/*
 * Runs LocalRemoteConfig and LocalAppServices against real loopback HTTP servers, files and dead
 * addresses. A test starts a ConfigServer with a fixed answer, builds a config on its URL, sets
 * defaults, then waits for Fetch and afterwards Activate before reading values. That order
 * matters, because a fetched value stays invisible until it is activated. The HTTP client belongs
 * to the fixture and is lent to each config as a plain pointer.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/store/TempFolder.h"
#include "services/http/HttpClient.h"
#include "services/remoteconfig/LocalAppServices.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace {

using services::AsyncStatus;
using services::DependencyStatus;
using services::LocalAppServices;
using services::LocalRemoteConfig;
using services::RemoteSource;

// A configuration server on a free loopback port; counts the requests it answers.
class ConfigServer {
public:
    // The port is bound before the thread starts, so url() is right as soon as the constructor
    // returns. The wait for is_running() keeps a test from sending a request, or the destructor
    // from calling stop(), before the server is listening.
    explicit ConfigServer(std::string body, int status = 200, std::string type = "application/json")
        : body_(std::move(body)), status_(status), type_(std::move(type)) {
        server_.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            // Runs on a server thread while the test reads the count from its own, hence the
            // atomic.
            ++hits;
            res.status = status_;
            res.set_content(body_, type_);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        // stop() has to come first: it ends the listening loop, and join() would otherwise wait
        // forever. The join also ensures that no handler still uses the members when they are
        // destroyed.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    std::atomic<int> hits{0};

private:
    std::string body_;
    int status_;
    std::string type_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A loopback address where nothing listens: a port the system gave out and took back.
std::string DeadUrl() {
    // A port the system hands out, closed again at once: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to choose a free one. getsockname then writes the chosen
    // port back into `addr`, where it stays readable after the socket is closed.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.json";
}

// Polls up to 500 times, 10 ms apart, so about 5 seconds at the least before giving up. On a
// timeout it returns whatever status the result has then, and the caller's comparison reports it.
template <class T>
AsyncStatus Wait(services::AsyncResult<T>& r) {
    for (int i = 0; i < 500 && !r.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return r.status();
}

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    // Lives as long as the fixture object, so it outlasts the configs and services that test
    // bodies create on it.
    std::unique_ptr<services::HttpClient> http = services::MakeHttpClient(2);
};

TEST_F(LocalRemoteConfigTest, AValueOfTheWrongKindForAKnownKeyIsIgnoredWithAWarningNamingIt) {
    for (const std::string value : {R"("no")", "0", "{}", "[true]", "null"}) {
        ConfigServer server(R"({"no_ads": )" + value + R"(, "other": 2})");
        // Declared before `config`, whose callback holds a reference to it, so it is destroyed
        // after it.
        std::vector<std::string> warnings;
        LocalRemoteConfig config(RemoteSource::Parse(server.url()), http.get(),
                                 [&](const std::string& w) { warnings.push_back(w); });
        // The boolean default is what makes "no_ads" a known key with a kind. With the value 0,
        // for example, the document is {"no_ads": 0, "other": 2}: the fetch still succeeds, and
        // only "no_ads" draws a warning.
        config.SetDefaults({{"no_ads", false}});
        ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Fetch(0))) << value;
        ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Activate()));
        EXPECT_FALSE(config.GetBool("no_ads")) << value;  // the default answers
        ASSERT_EQ(1u, warnings.size()) << value;          // "other" has no default, so no kind to hold to
        EXPECT_NE(std::string::npos, warnings[0].find("'no_ads'")) << warnings[0];
        EXPECT_NE(std::string::npos, warnings[0].find("not a boolean")) << warnings[0];
    }
}

TEST_F(LocalRemoteConfigTest, ValuesTakeEffectOnlyWhenActivatedAndFallBackToTheDefaults) {
    // "other" holds the text "true" while its default is false, so a loose conversion to boolean
    // would show up as true.
    ConfigServer server(R"({"no_ads": false, "other": "true"})");
    LocalRemoteConfig config(RemoteSource::Parse(server.url()), http.get());
    config.SetDefaults({{"no_ads", true}, {"other", false}});
    EXPECT_TRUE(config.GetBool("no_ads"));
    auto fetch = config.Fetch(0);
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*fetch)) << fetch->error();
    EXPECT_TRUE(config.GetBool("no_ads"));  // fetched, not active yet
    auto activate = config.Activate();
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*activate));
    EXPECT_TRUE(activate->value());
    EXPECT_FALSE(config.GetBool("no_ads"));
    EXPECT_FALSE(config.GetBool("other"));    // a text is not a boolean: the default answers
    EXPECT_FALSE(config.GetBool("missing"));  // no value and no default
}

TEST_F(LocalRemoteConfigTest, ADocumentWithoutTheKeyLeavesTheDefault) {
    ConfigServer server(R"({"unrelated": 1})");
    LocalRemoteConfig config(RemoteSource::Parse(server.url()), http.get());
    // The default is true because a key with neither value nor default reads as false, which would
    // look the same as a false default.
    config.SetDefaults({{"no_ads", true}});
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Fetch(0)));
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Activate()));
    EXPECT_TRUE(config.GetBool("no_ads"));
}

TEST_F(LocalRemoteConfigTest, ACacheExpiryOfZeroGoesToTheServerEveryTime) {
    ConfigServer server(R"({"no_ads": false})");
    LocalRemoteConfig config(RemoteSource::Parse(server.url()), http.get());
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Fetch(0)));
    EXPECT_EQ(3, server.hits.load());
    // Succeeds without a request, since the last fetch is younger than 3600 seconds.
    ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Fetch(3600)));
    EXPECT_EQ(3, server.hits.load());  // a long expiry serves the last fetch
}

TEST_F(LocalRemoteConfigTest, FailedFetchesChangeNothing) {
    ConfigServer broken("oops", 500);
    ConfigServer notObject(R"([true])");
    // The length is given because the text holds a NUL: 17 bytes of valid JSON, the NUL and 7 more
    // make 25. Without it the string would end at the NUL and be an acceptable document.
    ConfigServer nulTail(std::string("{\"no_ads\": false}\0garbage", 25));
    ConfigServer page(R"({"no_ads": false})", 200, "text/html");
    ConfigServer picture(R"({"no_ads": false})", 200, "image/png");
    struct Case {
        std::string source;
        const char* why;
    };
    for (const Case& c :
         std::vector<Case>{{broken.url(), "HTTP status 500"},
                           {notObject.url(), "not a JSON object"},
                           {nulTail.url(), "NUL"},
                           {page.url(), "not JSON"},
                           {picture.url(), "not JSON"},
                           {"http://config.example.org/remote.json", "only allowed on the loopback"},
                           {DeadUrl(), ""},
                           {"", "no remote configuration source"},
                           {"/nonexistent/greenplot/remote.json", "cannot read"}}) {
        LocalRemoteConfig config(RemoteSource::Parse(c.source), http.get());
        // The opposite of the false that several of the refused documents carry, so a value
        // leaking out of a failed fetch would change the answer.
        config.SetDefaults({{"no_ads", true}});
        auto fetch = config.Fetch(0);
        EXPECT_EQ(AsyncStatus::Failed, Wait(*fetch)) << c.source;
        EXPECT_NE(std::string::npos, fetch->error().find(c.why)) << fetch->error();
        // Activating with nothing newly fetched still succeeds; it just leaves the defaults in
        // place.
        ASSERT_EQ(AsyncStatus::Succeeded, Wait(*config.Activate()));
        EXPECT_TRUE(config.GetBool("no_ads")) << c.source;
    }
}

TEST_F(LocalRemoteConfigTest, TheServicesAreAvailableOnlyWhenTheSourceAnswers) {
    TempFolder dir;
    const auto file = dir / "remote.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is checked.
    std::ofstream(file) << "{}";
    ConfigServer server("{}");
    ConfigServer broken("", 503);
    struct Case {
        std::string source;
        DependencyStatus status;
    };
    for (const Case& c :
         std::vector<Case>{{"", DependencyStatus::UnavailableNotConfigured},
                           {file.string(), DependencyStatus::Available},
                           {(dir / "missing.json").string(), DependencyStatus::UnavailableUnreachable},
                           {server.url(), DependencyStatus::Available},
                           {broken.url(), DependencyStatus::Available},  // it answers
                           {DeadUrl(), DependencyStatus::UnavailableUnreachable}}) {
        LocalAppServices app(RemoteSource::Parse(c.source), http.get());
        auto check = app.CheckAndFixDependencies();
        // The check itself succeeds even when the services are unavailable; the verdict is in its
        // value. A 503 counts as available here, although a fetch fails on an error status such as
        // 500.
        ASSERT_EQ(AsyncStatus::Succeeded, Wait(*check)) << c.source;
        EXPECT_EQ(services::ToString(c.status), services::ToString(check->value())) << c.source;
    }
}

}  // namespace

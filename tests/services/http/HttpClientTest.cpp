/*
 * Runs the HTTP client against real servers on the loopback address and checks what it accepts,
 * how it refuses and how long it takes. Plain connections are answered by HostileServer, whose
 * behaviours write raw bytes, and encrypted ones by a small TLS server with certificates made on
 * the spot. Most tests go through Fetch, which starts a request, polls it until done and returns
 * the response with the time it took. The deadline and body limit below are shared, and some
 * expected error texts depend on them.
 */
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/store/TempFolder.h"
#include "services/http/HostileServer.h"
#include "services/http/HttpAddress.h"
#include "services/http/HttpClient.h"
#include "services/http/TestCertificate.h"

namespace {

using Clock = std::chrono::steady_clock;
using services::HttpResponse;

// The cases below expect this number, 65536, in the error text, so the two have to change
// together.
constexpr size_t kLimit = 64 * 1024;
// Long enough that a loaded machine under the sanitizer refuses on what was sent, not on time.
constexpr double kDeadlineSeconds = 2.0;
// Stops after a header line, without the empty line that ends the head, so a test can add headers
// of its own first.
const std::string kJsonHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";

struct Fetched {
    HttpResponse response;
    double seconds;
};

// Blocks the calling thread until the request is done. It has no time limit of its own and relies
// on the client's deadline to end the wait.
Fetched Fetch(services::HttpClient& http, const std::string& url, size_t limit = kLimit) {
    const auto start = Clock::now();
    auto request = http.Get(url, limit);
    while (!request->done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return {request->response(), std::chrono::duration<double>(Clock::now() - start).count()};
}

// Linux reports this value in kilobytes. It is the highest use so far and does not fall when
// memory is freed, so a difference of two readings shows growth beyond the earlier peak.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(HttpAddressTest, PlainHttpOnlyOnTheLoopbackAddress) {
    struct Case {
        const char* url;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"https://config.example.org/remote.json", true},
                                           {"https://config.example.org:8443", true},
                                           {"http://127.0.0.1:8080/config.json", true},
                                           {"http://127.3.2.1/", true},
                                           {"http://localhost:9/x?y=1", true},
                                           {"http://[::1]:9/", true},
                                           {"http://config.example.org/remote.json", false},
                                           {"http://10.0.0.1/", false},
                                           {"http://127.0.0.1@config.example.org/", false},
                                           {"http://127.0.0.1.example.org/", false},
                                           {"https://host:70000/", false},
                                           {"https://host/a path", false},
                                           {"ftp://127.0.0.1/", false},
                                           {"127.0.0.1:80", false}}) {
        std::string error;
        EXPECT_EQ(c.accepted, services::HttpAddress::Parse(c.url, &error).has_value())
            << c.url << ": " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.url;
        }
    }
}

TEST(HttpClientTest, AWellFormedAnswerArrives) {
    HostileServer server([](HostileServer::Connection& c) {
        // Chunk sizes are hexadecimal byte counts: 5 bytes, then 2, then a 0 that ends the body.
        // The client must join the pieces and drop the framing.
        c.Send(kJsonHead + "Transfer-Encoding: chunked\r\n\r\n5\r\n{\"a\":\r\n2\r\n1}\r\n0\r\n\r\n");
    });
    auto http = services::MakeHttpClient(kDeadlineSeconds);
    const Fetched f = Fetch(*http, server.url());
    EXPECT_TRUE(f.response.ok) << f.response.error;
    EXPECT_EQ(200, f.response.status);
    EXPECT_EQ("{\"a\":1}", f.response.body);
}

// Each hostile server is met within the deadline and within the body limit, and nothing of what it
// sent is handed on.
TEST(HttpClientTest, HostileServersEndInAFailureWithinTheLimits) {
    // Four of these blocks make up the 64 KiB body limit, so an endless sender passes it almost at
    // once.
    const std::string block(16 * 1024, ' ');
    // Sends until the client hangs up or the server is being destroyed, as Send then returns
    // false.
    auto forever = [](HostileServer::Connection& c, const std::string& head, const std::string& piece) {
        if (!c.Send(head)) return;
        while (c.Send(piece)) {
        }
    };
    // Sends one byte every 40 ms, so the connection is never idle for long and a limit on silence
    // alone would not end it. The 88 bytes of the trickled body case would need about 3.5 s, well
    // past the 2 s deadline.
    auto trickle = [](HostileServer::Connection& c, const std::string& bytes) {
        for (char ch : bytes)
            if (!c.Send(std::string(1, ch)) || !c.Pause(std::chrono::milliseconds(40))) return;
    };
    struct Case {
        const char* name;
        HostileServer::Behaviour behaviour;
        // A piece of text that has to occur in the response's error, so a case fails if the
        // refusal came for another reason.
        std::string error;
        bool endsBeforeTheDeadline;  // refused on what it sent, not on time
    };
    // The image and web page cases carry {} as their body, which is valid JSON, so the refusal has
    // to come from the content type. The endless chunk announces 100000 in hexadecimal, which is 1
    // MiB. The hung up case promises 100 bytes and closes after 9.
    const std::vector<Case> cases{
        {"endless body", [&](auto& c) { forever(c, kJsonHead + "\r\n{\"pad\": \"", block); },
         "larger than 65536", true},
        {"huge declared body",
         [&](auto& c) { forever(c, kJsonHead + "Content-Length: 1500000000\r\n\r\n", block); },
         "larger than 65536", true},
        {"endless chunk",
         [&](auto& c) { forever(c, kJsonHead + "Transfer-Encoding: chunked\r\n\r\n100000\r\n", block); },
         "larger than 65536", true},
        {"endless header", [&](auto& c) { forever(c, "HTTP/1.1 200 OK\r\nX-Pad: ", block); },
         "header is larger", true},
        {"trickled body",
         [&](auto& c) { trickle(c, kJsonHead + "Content-Length: 17\r\n\r\n{\"no_ads\": false}"); },
         "deadline", false},
        {"trickled header",
         [&](auto& c) { trickle(c, "HTTP/1.1 200 OK\r\nX-Slow: " + std::string(200, 'H')); }, "deadline",
         false},
        {"not http", [](auto& c) { c.Send(std::string(200, 'H')); }, "HTTP/0.9", true},
        {"silent", [](auto& c) { c.Pause(std::chrono::seconds(30)); }, "deadline", false},
        {"image", [](auto& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n\r\n{}"); }, "not JSON",
         true},
        {"web page", [](auto& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n{}"); },
         "not JSON", true},
        {"hung up", [](auto& c) { c.Send(kJsonHead + "Content-Length: 100\r\n\r\n{\"no_ads\""); }, "cut off",
         true},
    };
    // One client serves all the cases, so a failed request must not spoil the next one.
    auto http = services::MakeHttpClient(kDeadlineSeconds);
    const long peakBefore = PeakKilobytes();
    for (const Case& c : cases) {
        // A new server for each case. Its destructor stops the behaviour and joins the thread,
        // which also cuts short the 30 s pause of the silent case.
        HostileServer server(c.behaviour);
        const Fetched f = Fetch(*http, server.url());
        EXPECT_FALSE(f.response.ok) << c.name;
        EXPECT_EQ("", f.response.body) << c.name;
        EXPECT_NE(std::string::npos, f.response.error.find(c.error)) << c.name << ": " << f.response.error;
        EXPECT_LT(f.seconds, kDeadlineSeconds + 0.5) << c.name;
        if (c.endsBeforeTheDeadline) {
            // 1.6 s, clearly before the 2 s deadline, which shows that the refusal did not come
            // from running out of time.
            EXPECT_LT(f.seconds, kDeadlineSeconds * 0.8) << c.name;
        }
    }
    // Reading without a bound would have taken hundreds of megabytes from the endless servers.
    EXPECT_LT(PeakKilobytes() - peakBefore, 64 * 1024);
}

TEST(HttpClientTest, ASilentServerDoesNotHoldTheCaller) {
    HostileServer server([](auto& c) { c.Pause(std::chrono::seconds(30)); }, false);
    auto http = services::MakeHttpClient(kDeadlineSeconds);
    const auto start = Clock::now();
    // Get must return while the request is still running. The server neither reads nor answers, so
    // any waiting inside the call would show in the time measured next.
    auto request = http->Get(server.url(), kLimit);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.1);
    EXPECT_FALSE(request->done());
    while (!request->done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NE(std::string::npos, request->response().error.find("deadline")) << request->response().error;
}

TEST(HttpClientTest, RedirectsAreNotFollowed) {
    // Atomic because the target's server thread counts while the test thread reads. It is declared
    // before the servers so that it outlives their threads.
    std::atomic<int> followed{0};
    // Answers with valid JSON, so a client that did follow the redirect would succeed and be
    // noticed.
    HostileServer target([&](auto& c) {
        ++followed;
        c.Send(kJsonHead + "Content-Length: 2\r\n\r\n{}");
    });
    HostileServer server(
        [&](auto& c) { c.Send("HTTP/1.1 302 Found\r\nLocation: " + target.url() + "\r\n\r\n"); });
    auto http = services::MakeHttpClient(kDeadlineSeconds);
    const Fetched f = Fetch(*http, server.url());
    EXPECT_FALSE(f.response.ok);
    // The status is still reported although the response counts as failed.
    EXPECT_EQ(302, f.response.status);
    EXPECT_NE(std::string::npos, f.response.error.find("redirects are not followed")) << f.response.error;
    EXPECT_EQ(0, followed.load());
}

// A TLS server on the loopback address with a certificate made for the test.
class TlsServer {
public:
    explicit TlsServer(const TestCertificate& certificate) : server_(certificate.cert(), certificate.key()) {
        server_.Get("/config.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"no_ads": false})", "application/json");
        });
        // Binding happens before the thread starts, so the port is known by the time url() can be
        // called. The constructor then waits until the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        // Makes listen_after_bind return, without which the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
};

TEST(HttpClientTest, HttpsNeedsACertificateTheClientTrustsForThatAddress) {
    // Not a test of the deadline: a handshake under the sanitizer on a busy machine may take a while.
    constexpr double kHandshakeSeconds = 10.0;
    TempFolder dir;
    const TestCertificate forTheAddress("IP:127.0.0.1");
    const TestCertificate forAnotherName("DNS:config.example.org");
    forTheAddress.Save(dir / "address.pem");
    forAnotherName.Save(dir / "other.pem");
    TlsServer selfSigned(forTheAddress);
    TlsServer misnamed(forAnotherName);

    // No certificate file is passed here, so nothing vouches for the self-signed certificate. The
    // temporary client lives until the end of the full expression, which is after Fetch has
    // finished.
    const Fetched untrusted = Fetch(*services::MakeHttpClient(kHandshakeSeconds), selfSigned.url());
    EXPECT_FALSE(untrusted.response.ok);
    EXPECT_NE(std::string::npos, untrusted.response.error.find("certificate is not trusted"))
        << untrusted.response.error;

    const Fetched wrongName =
        Fetch(*services::MakeHttpClient(kHandshakeSeconds, (dir / "other.pem").string()), misnamed.url());
    EXPECT_FALSE(wrongName.response.ok);
    EXPECT_NE(std::string::npos, wrongName.response.error.find("certificate is not trusted"))
        << wrongName.response.error;

    // The same server as in the first request, now with its certificate trusted and its address
    // matching. This shows that the earlier refusal came from the missing trust and not from the
    // server.
    const Fetched trusted =
        Fetch(*services::MakeHttpClient(kHandshakeSeconds, (dir / "address.pem").string()), selfSigned.url());
    EXPECT_TRUE(trusted.response.ok) << trusted.response.error;
    EXPECT_EQ(R"({"no_ads": false})", trusted.response.body);
}

}  // namespace

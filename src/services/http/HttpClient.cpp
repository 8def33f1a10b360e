/*
 * Runs each HTTP GET on its own detached thread and hands the caller a request object to poll. Get
 * splits the address into host and path, starts the thread and returns without waiting; the thread
 * fills a response and passes it to Finish, which turns done() true. Caller and thread share the
 * request, and its atomic flag is what orders their access to the response.
 */
#include "services/http/HttpClient.h"

#include <regex>
#include <thread>

#include <httplib.h>

namespace services {

namespace {

class ThreadRequest : public HttpRequest {
public:
    bool done() const override { return done_.load(std::memory_order_acquire); }
    const HttpResponse& response() const override { return response_; }
    void Finish(HttpResponse r) {
        // The response must be stored before the flag. The release here pairs with the acquire in
        // done(), so a caller that sees true also sees the complete response.
        response_ = std::move(r);
        done_.store(true, std::memory_order_release);
    }

private:
    HttpResponse response_;
    std::atomic<bool> done_{false};
};

class HttplibClient : public HttpClient {
public:
    explicit HttplibClient(int timeoutSeconds) : timeout_(timeoutSeconds) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto request = std::make_shared<ThreadRequest>();
        // Group 1 takes the scheme, host and port, group 2 the path with its query; whitespace in
        // either is refused. Being static, the pattern is compiled once.
        static const std::regex form(R"(^(https?://[^/\s]+)(/[^\s]*)?$)");
        std::smatch m;
        if (!std::regex_match(url, m, form)) {
            request->Finish({false, 0, {}, "not an http:// or https:// address: " + url});
            return request;
        }
        const std::string host = m[1];
        const std::string path = m[2].matched ? std::string(m[2]) : "/";
        // Copied to a local so that the lambda does not capture this: the client may be gone while
        // the thread still runs.
        const int timeout = timeout_;
        // Detached on purpose: the request object is shared, so the thread may outlive its caller.
        std::thread([request, host, path, timeout] {
            // https:// verifies the server's certificate against the system's authorities.
            httplib::Client client(host);
            client.enable_server_certificate_verification(true);
            client.set_connection_timeout(timeout);
            client.set_read_timeout(timeout);
            HttpResponse r;
            if (auto res = client.Get(path.c_str())) {
                r.status = res->status;
                r.body = res->body;
                // A 404 keeps its status and body but is not ok. When no answer arrives, status
                // stays 0, which is how LocalAppServices recognises an unreachable address.
                r.ok = res->status >= 200 && res->status < 300;
                if (!r.ok) r.error = "HTTP status " + std::to_string(res->status);
            } else {
                r.error = httplib::to_string(res.error());
            }
            request->Finish(std::move(r));
        }).detach();
        return request;
    }

private:
    int timeout_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(int timeoutSeconds) {
    return std::make_unique<HttplibClient>(timeoutSeconds);
}

}  // namespace services

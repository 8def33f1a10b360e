#include "services/http/HttpClient.h"

#include <signal.h>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "services/http/BoundedGet.h"
#include "services/http/HttpAddress.h"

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

class ThreadedHttpClient : public HttpClient {
public:
    ThreadedHttpClient(double deadlineSeconds, const std::string& extraAuthorityFile)
        : deadline_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(deadlineSeconds))),
          authorities_(extraAuthorityFile) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url, size_t maxBodyBytes) override {
        auto request = std::make_shared<ThreadRequest>();
        std::string error;
        auto address = HttpAddress::Parse(url, &error);
        if (!address) {
            request->Finish({false, 0, {}, error});
            return request;
        }
        const auto deadline = std::chrono::steady_clock::now() + deadline_;
        // Detached on purpose: the request is shared, so the thread may outlive its caller; it ends by
        // the deadline in any case.
        std::thread([request, address = *address, maxBodyBytes, deadline, authorities = authorities_] {
            // A server that hangs up mid-write must fail the write, not end the game.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            request->Finish(BoundedGet(address, maxBodyBytes, deadline, authorities));
        }).detach();
        return request;
    }

private:
    std::chrono::steady_clock::duration deadline_;
    std::string authorities_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(double deadlineSeconds, const std::string& extraAuthorityFile) {
    // libcurl's process-wide set-up, once, before any transfer thread starts. A request may still be on
    // its worker thread when the game quits, so OpenSSL must not tear itself down under it at exit.
    static std::once_flag initialised;
    std::call_once(initialised, [] {
        OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
    return std::make_unique<ThreadedHttpClient>(deadlineSeconds, extraAuthorityFile);
}

}  // namespace services

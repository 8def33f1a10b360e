// The browser build's HTTP client: the page's own fetch, which never blocks the one thread. The
// answer arrives in a callback between frames and is polled like the desktop client's, under the same
// address rules, deadline and body limit (the browser itself checks certificates and redirects).
#include <emscripten/fetch.h>

#include <cstdint>
#include <cstring>

#include "services/http/HttpAddress.h"
#include "services/http/HttpClient.h"

namespace services {

namespace {

class FetchRequest : public HttpRequest {
public:
    explicit FetchRequest(size_t maxBodyBytes) : maxBodyBytes(maxBodyBytes) {}
    const size_t maxBodyBytes;
    bool done() const override { return done_; }
    const HttpResponse& response() const override { return response_; }
    void Finish(HttpResponse r) {
        response_ = std::move(r);
        done_ = true;
    }

private:
    HttpResponse response_;
    bool done_ = false;
};

// The callbacks hold the request alive until the browser answers.
void Answered(emscripten_fetch_t* fetch) {
    auto* kept = static_cast<std::shared_ptr<FetchRequest>*>(fetch->userData);
    HttpResponse r;
    r.status = fetch->status;
    r.ok = fetch->status >= 200 && fetch->status < 300;
    if (r.ok && static_cast<uint64_t>(fetch->numBytes) > (*kept)->maxBodyBytes) {
        r.ok = false;
        r.error = "the answer is larger than " + std::to_string((*kept)->maxBodyBytes) + " bytes";
    } else if (r.ok && fetch->data && fetch->numBytes > 0) {
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    if (!r.ok && r.error.empty()) {
        r.error = fetch->status == 0 ? std::string("no answer (network error, blocked or timed out)")
                                     : "HTTP status " + std::to_string(fetch->status);
    }
    (*kept)->Finish(std::move(r));
    delete kept;
    emscripten_fetch_close(fetch);
}

class BrowserFetchClient : public HttpClient {
public:
    explicit BrowserFetchClient(double deadlineSeconds) : deadlineSeconds_(deadlineSeconds) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url, size_t maxBodyBytes) override {
        auto request = std::make_shared<FetchRequest>(maxBodyBytes);
        std::string error;
        if (!HttpAddress::Parse(url, &error)) {
            request->Finish({false, 0, {}, error});
            return request;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(deadlineSeconds_ * 1000.0);
        attr.onsuccess = Answered;
        attr.onerror = Answered;
        attr.userData = new std::shared_ptr<FetchRequest>(request);
        emscripten_fetch(&attr, url.c_str());
        return request;
    }

private:
    double deadlineSeconds_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(double deadlineSeconds, const std::string&) {
    return std::make_unique<BrowserFetchClient>(deadlineSeconds);
}

}  // namespace services

// The browser build's HTTP client: the page's own fetch, which never blocks the one thread. The
// answer arrives in a callback between frames and is polled like the desktop client's.
#include <emscripten/fetch.h>

#include <cstring>

#include "services/http/HttpClient.h"

namespace services {

namespace {

class FetchRequest : public HttpRequest {
public:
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
    if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (!r.ok) {
        r.error = fetch->status == 0 ? std::string("no answer (network error, blocked or timed out)")
                                     : "HTTP status " + std::to_string(fetch->status);
    }
    (*kept)->Finish(std::move(r));
    delete kept;
    emscripten_fetch_close(fetch);
}

class BrowserFetchClient : public HttpClient {
public:
    explicit BrowserFetchClient(int timeoutSeconds) : timeout_(timeoutSeconds) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto request = std::make_shared<FetchRequest>();
        if (!url.starts_with("http://") && !url.starts_with("https://")) {
            request->Finish({false, 0, {}, "not an http:// or https:// address: " + url});
            return request;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(timeout_) * 1000;
        attr.onsuccess = Answered;
        attr.onerror = Answered;
        attr.userData = new std::shared_ptr<FetchRequest>(request);
        emscripten_fetch(&attr, url.c_str());
        return request;
    }

private:
    int timeout_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(int timeoutSeconds) {
    return std::make_unique<BrowserFetchClient>(timeoutSeconds);
}

}  // namespace services

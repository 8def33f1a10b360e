#pragma once
// HTTP GET for the outside services (time, remote configuration). A request runs on a worker thread;
// its answer is picked up on the main thread by polling the returned request, so game code never blocks
// a frame on the network.
#include <atomic>
#include <memory>
#include <string>

namespace services {

struct HttpResponse {
    bool ok = false;  // a 2xx answer arrived
    int status = 0;   // 0 when no answer arrived at all
    std::string body;
    std::string error;  // why it failed, for the log
};

class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    virtual bool done() const = 0;
    // Valid once done().
    virtual const HttpResponse& response() const = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // `url` is "http://host[:port]/path" or "https://...". A malformed address fails at once (done,
    // with the reason).
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
};

// The client on cpp-httplib; HTTP and HTTPS, with connection and read timeouts of a few seconds.
std::unique_ptr<HttpClient> MakeHttpClient(int timeoutSeconds = 5);

}  // namespace services

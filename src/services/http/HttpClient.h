#pragma once
// HTTP GET for the outside services (time, remote configuration), which answer JSON. A request runs
// on a worker thread; its answer is picked up on the main thread by polling the returned request, so
// game code never blocks a frame on the network. Every request is bounded: it ends by the client's
// deadline and holds no more than the body limit it was given, whatever the server sends.
#include <atomic>
#include <memory>
#include <string>

namespace services {

struct HttpResponse {
    bool ok = false;    // a whole 2xx JSON answer arrived within the limits
    int status = 0;     // 0 when no answer arrived at all
    std::string body;   // empty unless ok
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
    // `url` is "https://..." or, on the loopback address only, "http://...". A refused or malformed
    // address fails at once (done, with the reason). A body larger than `maxBodyBytes` fails.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, size_t maxBodyBytes) = 0;
};

// Every request ends within `deadlineSeconds`. https:// trusts the system's certificate
// authorities, and also those in `extraAuthorityFile` when one is given (local test servers).
std::unique_ptr<HttpClient> MakeHttpClient(double deadlineSeconds = 5.0,
                                           const std::string& extraAuthorityFile = {});

}  // namespace services

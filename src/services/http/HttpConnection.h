#pragma once
// One connection to a server, plain or TLS, where every step (name lookup, connect, handshake, each
// read and write) waits at most until one deadline for the whole exchange, whatever the server
// sends or withholds.
#include <chrono>
#include <string>
#include <string_view>

#include "services/http/HttpAddress.h"

typedef struct ssl_st SSL;

namespace services {

class TlsContext;

class HttpConnection {
public:
    using Clock = std::chrono::steady_clock;

    explicit HttpConnection(Clock::time_point deadline) : deadline_(deadline) {}
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // `tls` is needed for https:// addresses. False with error() on failure.
    bool Open(const HttpAddress& address, const TlsContext* tls);
    bool WriteAll(std::string_view bytes);
    // Bytes read into `buffer`; 0 once the server closed; -1 on failure (error()).
    long Read(char* buffer, size_t size);

    const std::string& error() const { return error_; }

private:
    bool Fail(std::string why);
    // Waits until the socket is ready for `events` (poll flags) or the deadline passes.
    bool WaitFor(short events);
    bool Connect(const HttpAddress& address);
    bool Handshake(const HttpAddress& address, const TlsContext& tls);
    // After an SSL call returned `result`: waits as it asks and answers true to retry.
    bool RetryTls(int result);

    Clock::time_point deadline_;
    int fd_ = -1;
    SSL* ssl_ = nullptr;
    std::string error_;
};

}  // namespace services

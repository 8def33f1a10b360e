#pragma once
// An address the HTTP client may fetch: https:// anywhere (the certificate is checked), plain http://
// only on the loopback address, where tests and local tools serve.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct HttpAddress {
    bool secure = false;
    std::string host;  // a name or a numeric address, without brackets
    uint16_t port = 0;
    std::string target;  // the path and query, "/" at least

    // The address, or why it is refused in `error`.
    static std::optional<HttpAddress> Parse(std::string_view url, std::string* error);
    static bool IsLoopback(std::string_view host);
    // "host:port" as the Host header wants it.
    std::string HostHeader() const;
};

}  // namespace services

/*
 * Splits a URL into its parts or refuses it with a reason, and writes the host back in header
 * form. Parse matches the whole text against one pattern, then checks the port range. Last, it
 * refuses plain http unless IsLoopback accepts the host.
 */
#include "services/http/HttpAddress.h"

#include <arpa/inet.h>

#include <regex>

namespace services {

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url, std::string* error) {
    // No user part ("http://127.0.0.1@elsewhere/"), no spaces or control bytes.
    static const std::regex form(
        R"(^(https?)://(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9._-]+)(:([0-9]{1,5}))?(/[!-~]*)?$)");
    std::cmatch m;
    if (!std::regex_match(url.data(), url.data() + url.size(), m, form)) {
        if (error) *error = "not an http:// or https:// address: " + std::string(url);
        return std::nullopt;
    }
    HttpAddress a;
    a.secure = m[1] == "https";
    a.host = m[2];
    if (a.host.front() == '[') a.host = a.host.substr(1, a.host.size() - 2);
    // Without a port the scheme picks 443 or 80. The pattern allows five digits at most, so stol
    // cannot overflow, and 65536 to 99999 falls to the range check.
    const long port = m[4].matched ? std::stol(m[4]) : (a.secure ? 443 : 80);
    if (port < 1 || port > 65535) {
        if (error) *error = "the port of '" + std::string(url) + "' is out of range";
        return std::nullopt;
    }
    a.port = static_cast<uint16_t>(port);
    a.target = m[5].matched ? std::string(m[5]) : "/";
    if (!a.secure && !IsLoopback(a.host)) {
        if (error)
            *error = "plain http:// is only allowed on the loopback address; use https:// for '" +
                     std::string(url) + "'";
        return std::nullopt;
    }
    return a;
}

bool HttpAddress::IsLoopback(std::string_view host) {
    if (host == "localhost") return true;
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string HttpAddress::HostHeader() const {
    // Parse strips the brackets and its pattern allows no colon in a name, so a colon marks an
    // IPv6 address that needs them back.
    const bool v6 = host.find(':') != std::string::npos;
    const std::string name = v6 ? "[" + host + "]" : host;
    const bool usual = port == (secure ? 443 : 80);
    return usual ? name : name + ":" + std::to_string(port);
}

}  // namespace services

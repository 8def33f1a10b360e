#include "services/http/BoundedGet.h"

#include <array>

#include "services/http/HttpConnection.h"
#include "services/http/HttpResponseParser.h"

namespace services {

HttpResponse BoundedGet(const HttpAddress& address, size_t maxBodyBytes,
                        std::chrono::steady_clock::time_point deadline, const TlsContext* tls) {
    HttpResponse out;
    HttpConnection connection(deadline);
    const std::string request = "GET " + address.target +
                                " HTTP/1.1\r\n"
                                "Host: " +
                                address.HostHeader() +
                                "\r\n"
                                "Accept: application/json\r\n"
                                "Accept-Encoding: identity\r\n"
                                "User-Agent: greenplot\r\n"
                                "Connection: close\r\n\r\n";
    if (!connection.Open(address, tls) || !connection.WriteAll(request)) {
        out.error = connection.error();
        return out;
    }
    HttpResponseParser parser(maxBodyBytes);
    std::array<char, 16 * 1024> buffer;
    while (!parser.done() && !parser.failed()) {
        const long n = connection.Read(buffer.data(), buffer.size());
        if (n < 0) {
            out.status = parser.status();
            out.error = connection.error();
            return out;
        }
        if (n == 0)
            parser.Close();
        else
            parser.Feed({buffer.data(), static_cast<size_t>(n)});
    }
    out.status = parser.status();
    out.ok = parser.done();
    if (out.ok)
        out.body = parser.body();
    else
        out.error = parser.error();
    return out;
}

}  // namespace services

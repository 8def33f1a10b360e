/*
 * Carries bytes to and from one server over a non-blocking socket, with TLS on top when the
 * address is secure. Open resolves the name, tries the addresses in turn and then runs the
 * handshake; WriteAll and Read need an Open that succeeded. Each socket or TLS call that cannot
 * proceed goes through WaitFor, which polls for no longer than the time left until the shared
 * deadline. The first failure is kept in error_, and later ones do not replace it.
 */
#include "services/http/HttpConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include "services/http/TlsContext.h"

namespace services {

namespace {

using Clock = HttpConnection::Clock;

// Rounds down, so with less than 1 ms left the answer is already 0, which callers take as expired.
// The cap keeps the cast to int in range for very distant deadlines.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

bool IsLoopbackAddress(const sockaddr* a) {
    if (a->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
    return a->sa_family == AF_INET6 &&
           IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr);
}

struct AddrInfoDeleter {
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};
using AddrInfo = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Looks the name up without waiting past the deadline: numeric addresses at once, names through the
// resolver's asynchronous form.
AddrInfo Resolve(const HttpAddress& address, Clock::time_point deadline, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICHOST makes this first call only parse the text: a name fails at once instead of
    // blocking on the resolver, and falls through to the asynchronous lookup.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    const std::string port = std::to_string(address.port);
    addrinfo* found = nullptr;
    if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) == 0) return AddrInfo(found);

    // The request must outlive a lookup that cannot be cancelled, so it is handed to a thread that
    // waits for the end of it and frees it.
    struct Lookup {
        std::string host, port;
        addrinfo hints{};
        gaicb request{};
    };
    // On the heap because the request points at the host, port and hints of this same object, and
    // the resolver may still read them after this function has returned.
    auto lookup = new Lookup{address.host, port, {}, {}};
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[] = {&lookup->request};
    if (const int rc = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr); rc != 0) {
        error = "cannot look up '" + address.host + "': " + gai_strerror(rc);
        delete lookup;
        return nullptr;
    }
    for (;;) {
        const int ms = MillisecondsLeft(deadline);
        // Splits the milliseconds for timespec: 2345 becomes 2 s and 345000000 ns.
        const timespec wait{ms / 1000, (ms % 1000) * 1000000L};
        const gaicb* pending[] = {&lookup->request};
        gai_suspend(pending, 1, &wait);
        const int rc = gai_error(&lookup->request);
        // gai_suspend may also return early, for instance on a signal, so gai_error decides. Once
        // ms is 0 the wait was only a poll, and a lookup still running goes to the timeout branch
        // below.
        if (rc == EAI_INPROGRESS && ms > 0) continue;
        if (rc == 0) {
            AddrInfo result(lookup->request.ar_result);
            delete lookup;
            return result;
        }
        if (rc == EAI_INPROGRESS) {
            error = "the name '" + address.host + "' was not found in time";
            // Only a confirmed cancel means the resolver is finished with the memory. Otherwise
            // the thread below takes ownership, and also frees an address list that arrives late.
            if (gai_cancel(&lookup->request) == EAI_CANCELED) {
                delete lookup;
            } else {
                std::thread([lookup] {
                    const gaicb* still[] = {&lookup->request};
                    while (gai_error(&lookup->request) == EAI_INPROGRESS) gai_suspend(still, 1, nullptr);
                    if (lookup->request.ar_result) freeaddrinfo(lookup->request.ar_result);
                    delete lookup;
                }).detach();
            }
            return nullptr;
        }
        error = "cannot look up '" + address.host + "': " + gai_strerror(rc);
        delete lookup;
        return nullptr;
    }
}

}  // namespace

HttpConnection::~HttpConnection() {
    // The TLS object goes before the socket it uses. SSL_set_fd does not hand over the descriptor,
    // so it still has to be closed here.
    if (ssl_) SSL_free(ssl_);
    if (fd_ >= 0) ::close(fd_);
}

bool HttpConnection::Fail(std::string why) {
    // Keeps the first reason, which is nearest the cause. The constant false lets callers fail and
    // return in one statement.
    if (error_.empty()) error_ = std::move(why);
    return false;
}

bool HttpConnection::WaitFor(short events) {
    for (;;) {
        const int ms = MillisecondsLeft(deadline_);
        if (ms == 0) return Fail("no complete answer before the deadline");
        pollfd p{fd_, events, 0};
        const int rc = ::poll(&p, 1, ms);
        // An error or hang-up on the socket also counts as ready; the caller's next socket call
        // then brings out the real reason. After EINTR the loop measures the time left afresh, so
        // signals cannot stretch the wait.
        if (rc > 0) return true;
        if (rc < 0 && errno != EINTR)
            return Fail(std::string("waiting for the server failed: ") + strerror(errno));
    }
}

bool HttpConnection::Open(const HttpAddress& address, const TlsContext* tls) {
    if (!Connect(address)) return false;
    if (!address.secure) return true;
    if (!tls || !tls->get()) return Fail(tls ? tls->error() : "https:// needs TLS settings");
    return Handshake(address, *tls);
}

bool HttpConnection::Connect(const HttpAddress& address) {
    std::string error;
    const AddrInfo found = Resolve(address, deadline_, error);
    if (!found) return Fail(error);
    for (const addrinfo* a = found.get(); a; a = a->ai_next) {
        // A name that resolves elsewhere does not make plain http:// safe.
        if (!address.secure && !IsLoopbackAddress(a->ai_addr)) {
            error = "plain http:// is only allowed on the loopback address";
            continue;
        }
        // Drops the socket of the previous failed attempt, so at most one is open and the
        // destructor has only the last to close.
        if (fd_ >= 0) ::close(fd_);
        fd_ = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd_ < 0) {
            error = std::string("cannot open a socket: ") + strerror(errno);
            continue;
        }
        if (::connect(fd_, a->ai_addr, a->ai_addrlen) == 0) return true;
        if (errno != EINPROGRESS) {
            error = std::string("cannot connect: ") + strerror(errno);
            continue;
        }
        // The deadline covers all the addresses together, so running out of time here ends the
        // whole attempt instead of moving on to the next one.
        if (!WaitFor(POLLOUT)) return false;
        // Writable only says that the attempt has ended; SO_ERROR tells whether it succeeded.
        int soError = 0;
        socklen_t len = sizeof soError;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len);
        if (soError == 0) return true;
        error = std::string("cannot connect: ") + strerror(soError);
    }
    return Fail(error.empty() ? "the name '" + address.host + "' has no address" : error);
}

// TLS may have to read in order to write and the reverse, so OpenSSL's answer picks the direction
// to wait for. False covers two cases: a failed wait, which has filled error_, and an error that
// no retry can cure, which leaves error_ for the caller to fill.
bool HttpConnection::RetryTls(int result) {
    switch (SSL_get_error(ssl_, result)) {
        case SSL_ERROR_WANT_READ:
            return WaitFor(POLLIN);
        case SSL_ERROR_WANT_WRITE:
            return WaitFor(POLLOUT);
        default:
            return false;
    }
}

bool HttpConnection::Handshake(const HttpAddress& address, const TlsContext& tls) {
    ssl_ = SSL_new(tls.get());
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) return Fail("cannot set up TLS: " + TlsContext::LastError());
    in6_addr numeric{};
    const bool isAddress = inet_pton(AF_INET, address.host.c_str(), &numeric) == 1 ||
                           inet_pton(AF_INET6, address.host.c_str(), &numeric) == 1;
    // The certificate must name the host we asked for.
    const int named = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), address.host.c_str())
                                : SSL_set1_host(ssl_, address.host.c_str());
    if (named != 1) return Fail("cannot set up TLS for '" + address.host + "'");
    // Server name indication carries DNS names only, so it is skipped for numeric addresses.
    if (!isAddress) SSL_set_tlsext_host_name(ssl_, address.host.c_str());
    for (;;) {
        // SSL_get_error also looks at this thread's OpenSSL error queue; an old entry left there
        // could make a mere "try again" look like a failure.
        ERR_clear_error();
        const int rc = SSL_connect(ssl_);
        if (rc == 1) return true;
        if (RetryTls(rc)) continue;
        if (!error_.empty()) return false;
        // A rejected certificate also surfaces as a failed handshake, so the verify result is
        // asked first to give the more exact reason.
        const long verified = SSL_get_verify_result(ssl_);
        if (verified != X509_V_OK)
            return Fail(std::string("the server's certificate is not trusted: ") +
                        X509_verify_cert_error_string(verified));
        return Fail("the TLS handshake failed: " + TlsContext::LastError());
    }
}

bool HttpConnection::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        long n = 0;
        if (ssl_) {
            ERR_clear_error();
            // A retry repeats the call with the same bytes, as OpenSSL requires, because the
            // prefix is removed only after a successful write.
            n = SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
            if (n <= 0) {
                if (RetryTls(static_cast<int>(n))) continue;
                return Fail(error_.empty() ? "sending the request failed: " + TlsContext::LastError()
                                           : error_);
            }
        } else {
            n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) {
                    if (!WaitFor(POLLOUT)) return false;
                    continue;
                }
                return Fail(std::string("sending the request failed: ") + strerror(errno));
            }
        }
        // The kernel may take only part: of 300 bytes with 120 sent, the next round offers the
        // remaining 180.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

long HttpConnection::Read(char* buffer, size_t size) {
    for (;;) {
        if (ssl_) {
            ERR_clear_error();
            const int n = SSL_read(ssl_, buffer, static_cast<int>(size));
            if (n > 0) return n;
            // Zero is reserved for the peer's orderly TLS close. Other results below 1 are either
            // waited out or reported as -1, so callers can tell an end from a break.
            if (SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN) return 0;
            if (RetryTls(n)) continue;
            Fail(error_.empty() ? "reading the answer failed: " + TlsContext::LastError() : error_);
            return -1;
        }
        const long n = ::recv(fd_, buffer, size, 0);
        if (n >= 0) return n;
        if (errno == EAGAIN || errno == EINTR) {
            if (!WaitFor(POLLIN)) return -1;
            continue;
        }
        Fail(std::string("reading the answer failed: ") + strerror(errno));
        return -1;
    }
}

}  // namespace services

#pragma once
// A loopback server that answers each request by running a behaviour on the raw connection, so a
// test can send what no well-behaved server would: endless bodies and headers, trickles, silence.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

class HostileServer {
public:
    class Connection {
    public:
        Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
        // False once the client hung up or the server is stopping.
        bool Send(std::string_view bytes) {
            while (!bytes.empty()) {
                if (stopping_) return false;
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const long n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<size_t>(n));
                sent += static_cast<size_t>(n);
            }
            return true;
        }
        // Sleeps in short steps; false once stopping.
        bool Pause(std::chrono::milliseconds d) {
            for (auto end = std::chrono::steady_clock::now() + d; std::chrono::steady_clock::now() < end;) {
                if (stopping_) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return !stopping_;
        }
        size_t sent = 0;

    private:
        int fd_;
        const std::atomic<bool>& stopping_;
    };
    using Behaviour = std::function<void(Connection&)>;

    // `readRequest` false: the server never even reads what the client sends.
    explicit HostileServer(Behaviour behaviour, bool readRequest = true)
        : behaviour_(std::move(behaviour)), readRequest_(readRequest) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        ::listen(listen_, 8);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostileServer() {
        stopping_ = true;
        thread_.join();
        ::close(listen_);
    }
    std::string url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Bytes the behaviour managed to hand to the client before it hung up.
    std::atomic<size_t> bytesSent{0};

private:
    void Serve() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            if (readRequest_) ReadRequest(fd);
            Connection c(fd, stopping_);
            behaviour_(c);
            bytesSent += c.sent;
            ::close(fd);
        }
    }
    void ReadRequest(int fd) {
        std::string got;
        char buf[1024];
        while (got.find("\r\n\r\n") == std::string::npos && !stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const long n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            got.append(buf, static_cast<size_t>(n));
        }
    }

    Behaviour behaviour_;
    bool readRequest_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

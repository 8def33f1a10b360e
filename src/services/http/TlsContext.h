#pragma once
// The TLS settings every https:// request shares: the system's certificate authorities (plus an extra
// authority file, for local servers in tests), peer verification on, TLS 1.2 at least.
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace services {

class TlsContext {
public:
    explicit TlsContext(const std::string& extraAuthorityFile = {});
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    // Null when the settings could not be made; error() then says why.
    SSL_CTX* get() const { return ctx_; }
    const std::string& error() const { return error_; }

    // OpenSSL's reason for the last failure on this thread, for the log.
    static std::string LastError();

private:
    SSL_CTX* ctx_ = nullptr;
    std::string error_;
};

}  // namespace services

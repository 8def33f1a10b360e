#include "services/http/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace services {

std::string TlsContext::LastError() {
    const unsigned long code = ERR_get_error();
    if (code == 0) return "unknown TLS error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

TlsContext::TlsContext(const std::string& extraAuthorityFile) {
    // A request may still be on its worker thread when the game quits: OpenSSL must not tear itself
    // down under it at exit.
    OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_) {
        error_ = "cannot set up TLS: " + LastError();
        return;
    }
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    // Many servers close without a TLS goodbye; the answer's own length tells a cut-off body.
    SSL_CTX_set_options(ctx_, SSL_OP_IGNORE_UNEXPECTED_EOF);
    if (SSL_CTX_set_default_verify_paths(ctx_) != 1)
        error_ = "cannot load the system's certificate authorities";
    if (!extraAuthorityFile.empty() &&
        SSL_CTX_load_verify_locations(ctx_, extraAuthorityFile.c_str(), nullptr) != 1)
        error_ = "cannot load the certificate authority '" + extraAuthorityFile + "': " + LastError();
    if (!error_.empty()) {
        SSL_CTX_free(ctx_);
        ctx_ = nullptr;
    }
}

TlsContext::~TlsContext() {
    SSL_CTX_free(ctx_);
}

}  // namespace services

#pragma once
// A self-signed certificate made on the spot, for a local TLS server: untrusted unless the client is
// told to trust it, and valid only for the names it lists.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>

class TestCertificate {
public:
    // `subjectAltName` as OpenSSL writes it: "IP:127.0.0.1", "DNS:localhost".
    explicit TestCertificate(const std::string& subjectAltName) {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("greenplot test"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                         std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert_, key_, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* cert() const { return cert_; }
    EVP_PKEY* key() const { return key_; }
    // Writes the certificate as PEM, for a client that should trust it.
    void Save(const std::filesystem::path& file) const {
        FILE* f = std::fopen(file.c_str(), "w");
        PEM_write_X509(f, cert_);
        std::fclose(f);
    }

private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
};

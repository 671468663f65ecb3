/*
 * Makes a P-256 key and a certificate signed with that same key, then runs a TLS server on a
 * thread of its own. The port is bound before the thread starts, so it is known when the
 * constructor ends. A failed step returns early, and the destructor therefore checks each resource
 * before it lets it go.
 */
#include "backend/support/UntrustedTlsServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>

namespace town::test {

UntrustedTlsServer::UntrustedTlsServer() {
    key_ = EVP_EC_gen("P-256");
    certificate_ = X509_new();
    if (!key_ || !certificate_) {
        ADD_FAILURE() << "UntrustedTlsServer: cannot make a key";
        return;
    }
    // X.509 versions are numbered from zero, so 2 means version 3.
    X509_set_version(certificate_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    // These offsets are seconds from the system's time, not a fake clock's: valid from an hour ago
    // until a day ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate_, name);
    // Signing comes last because the signature covers the fields set above.
    if (X509_sign(certificate_, key_, EVP_sha256()) == 0) {
        ADD_FAILURE() << "UntrustedTlsServer: cannot sign the certificate";
        return;
    }

    server_ = std::make_unique<httplib::SSLServer>(certificate_, key_);
    if (!server_->is_valid()) {
        ADD_FAILURE() << "UntrustedTlsServer: TLS set-up failed";
        return;
    }
    auto served = served_;
    auto handler = [served](const httplib::Request&, httplib::Response& response) {
        ++*served;
        response.set_content("untrusted", "text/plain");
    };
    server_->Get(R"(.*)", handler);
    server_->Post(R"(.*)", handler);
    // Each connection carries one request, so none stays open idle when the server is stopped.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "UntrustedTlsServer: no free port";
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the accept loop, so that callers meet a running server; the 5 s limit keeps a
    // failed start from hanging the test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

UntrustedTlsServer::~UntrustedTlsServer() {
    // The thread stays in listen_after_bind until stop ends it, so stop must precede the join, and
    // the server may be destroyed only after both.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    if (certificate_) X509_free(certificate_);
    if (key_) EVP_PKEY_free(key_);
}

std::string UntrustedTlsServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

int UntrustedTlsServer::Served() const { return served_->load(); }

}  // namespace town::test

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, made in memory: a client that
// checks certificates must refuse it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace town::test {

class UntrustedTlsServer {
  public:
    // Serves 200 "untrusted" on every GET and POST path.
    UntrustedTlsServer();
    ~UntrustedTlsServer();
    UntrustedTlsServer(const UntrustedTlsServer&) = delete;
    UntrustedTlsServer& operator=(const UntrustedTlsServer&) = delete;

    int Port() const { return port_; }
    // "https://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    // Requests whose handler ran (so the TLS handshake succeeded).
    int Served() const;

  private:
    X509* certificate_ = nullptr;
    EVP_PKEY* key_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::shared_ptr<std::atomic<int>> served_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace town::test

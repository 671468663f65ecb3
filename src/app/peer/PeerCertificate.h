// A certificate and its private key made in memory, for the peer's certificate authority and
// the server certificate it sends in the handshake.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace town::peer {

class PeerCertificate {
  public:
    enum class KeyKind { Rsa2048, Rsa1024, EcP256 };

    // Unix seconds.
    struct Validity {
        int64_t from = 0;
        int64_t to = 0;
    };

    // A private key, shared by certificates made for it.
    class Key;
    static std::shared_ptr<const Key> MakeKey(KeyKind kind);

    // A self-signed certificate authority.
    static PeerCertificate Authority(std::shared_ptr<const Key> key, const std::string& name,
                                     Validity validity, long serial);
    // A server certificate for altNames ("IP:127.0.0.1,DNS:localhost"), signed by issuer.
    static PeerCertificate Server(std::shared_ptr<const Key> key, const std::string& name,
                                  const PeerCertificate& issuer, Validity validity,
                                  const std::string& altNames, long serial);

    // What went wrong while making it; empty when it was made.
    const std::string& Error() const { return error_; }
    std::string Pem() const;
    // Base64 of the DER form.
    std::string DerBase64() const;
    // RSA PKCS#1 v1.5 decryption with the private key; none when it fails.
    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data) const;

  private:
    struct Cert;
    PeerCertificate() = default;
    static PeerCertificate Make(std::shared_ptr<const Key> key, const std::string& name,
                                const PeerCertificate* issuer, Validity validity,
                                const std::string* altNames, long serial);

    std::shared_ptr<const Key> key_;
    std::shared_ptr<Cert> cert_;
    std::string error_;
};

}  // namespace town::peer

// The handshake's cryptography: secret bytes, certificate check, RSA, HMAC and trust anchors.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace town {

class CirrantHandshakeCrypto {
  public:
    using Bytes = std::vector<uint8_t>;

    // Smallest RSA key a server certificate may hold.
    static constexpr int kMinimumRsaBits = 2048;

    // Fills out from the cryptographically secure source; false when it cannot.
    static bool RandomBytes(std::span<uint8_t> out);

    // Reads the certificate (PEM, or Base64 of DER), checks that it chains to a trust anchor,
    // is valid at the current UTC time, names host (a DNS name or an IP address) and holds an
    // RSA key of at least kMinimumRsaBits; then encrypts secret with that key (RSA PKCS#1
    // v1.5). The Base64 text of the result; none when any of this fails.
    static std::optional<std::string> EncryptForCertificate(std::string_view certificate,
                                                            std::string_view host,
                                                            std::span<const uint8_t> secret);

    // HMAC-SHA256 of message keyed with key: 32 bytes.
    static Bytes SessionKey(std::span<const uint8_t> key, std::string_view message);

    // Overwrites the bytes so no copy of a secret outlives its use.
    static void Wipe(std::span<uint8_t> bytes);

    // The host part of a URL ("https://h:1/x" gives "h", "http://[::1]/" gives "::1").
    static std::string HostOf(std::string_view url);

    // PEM text of the trust anchors; none (the default) uses the system's store.
    static void SetTrustAnchors(std::optional<std::string> pem);
    static const std::optional<std::string>& TrustAnchors() { return sTrustAnchors; }

  private:
    static inline std::optional<std::string> sTrustAnchors;
};

}  // namespace town

// Test certificates made in memory at run time: a CA, a good leaf and leaves to refuse.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/peer/HandshakePeer.h"
#include "app/peer/PeerCertificate.h"

namespace town::test {

class TestCerts {
  public:
    enum class Leaf { Good, Expired, NotYetValid, UnknownCa, OtherHost, Rsa1024, EcKey };

    // Made once per run (RSA keys are slow), valid around FakeClock's default time.
    static const TestCerts& Shared();

    TestCerts(const TestCerts&) = delete;
    TestCerts& operator=(const TestCerts&) = delete;
    ~TestCerts();

    // The trusted test CA.
    const std::string& CaPem() const { return caPem_; }
    std::string Pem(Leaf leaf) const;
    // Base64 of the leaf's DER form.
    std::string DerBase64(Leaf leaf) const;
    // RSA PKCS#1 v1.5 decryption with the leaf's private key; none when it fails.
    std::optional<std::vector<uint8_t>> Decrypt(Leaf leaf, std::span<const uint8_t> data) const;
    std::shared_ptr<const peer::PeerCertificate> Certificate(Leaf leaf) const;
    // A handshake peer's fields sending that leaf (the good one by default) in PEM form.
    peer::HandshakePeer::Settings PeerSettings(Leaf leaf = Leaf::Good) const;

  private:
    TestCerts();

    std::string caPem_;
    std::map<Leaf, std::shared_ptr<const peer::PeerCertificate>> leaves_;
};

}  // namespace town::test

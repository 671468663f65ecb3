// The server certificate's check: trust anchors, validity on the library's clock, host names
// and key strength; and the host taken from the request address.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/support/TestCerts.h"
#include "backend/transport/BackendTestState.h"
#include "foundation/Base64.h"

namespace town::test {
namespace {

using Leaf = TestCerts::Leaf;

class CirrantHandshakeCryptoTest : public ::testing::Test {
  protected:
    CirrantHandshakeCryptoTest() {
        CirrantHandshakeCrypto::SetTrustAnchors(TestCerts::Shared().CaPem());
    }
    ~CirrantHandshakeCryptoTest() override { CirrantHandshakeCrypto::SetTrustAnchors(saved_); }

    BackendTestState state;
    std::optional<std::string> saved_ = CirrantHandshakeCrypto::TrustAnchors();
};

TEST_F(CirrantHandshakeCryptoTest, TheCertificateMustChainNameTheHostAndHoldAStrongRsaKey) {
    struct Case {
        const char* name;
        Leaf leaf;
        const char* host;
        bool accepted;
    };
    const Case cases[] = {
        {"good leaf by address", Leaf::Good, "127.0.0.1", true},
        {"good leaf by name", Leaf::Good, "localhost", true},
        {"name in other case", Leaf::Good, "LocalHost", true},
        {"address not named", Leaf::Good, "127.0.0.2", false},
        {"name not named", Leaf::Good, "backend.other.test", false},
        {"no host", Leaf::Good, "", false},
        {"other host leaf", Leaf::OtherHost, "127.0.0.1", false},
        {"other host leaf by its name", Leaf::OtherHost, "backend.other.test", true},
        {"expired", Leaf::Expired, "127.0.0.1", false},
        {"not yet valid", Leaf::NotYetValid, "127.0.0.1", false},
        {"unknown CA", Leaf::UnknownCa, "127.0.0.1", false},
        {"1024-bit RSA", Leaf::Rsa1024, "127.0.0.1", false},
        {"EC key", Leaf::EcKey, "127.0.0.1", false},
    };
    const std::vector<uint8_t> secret(32, 0x5A);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pem = TestCerts::Shared().Pem(c.leaf);
        std::optional<std::string> pk =
            CirrantHandshakeCrypto::EncryptForCertificate(pem, c.host, secret);
        EXPECT_EQ(pk.has_value(), c.accepted);
        if (pk) {
            EXPECT_EQ(TestCerts::Shared().Decrypt(c.leaf, Base64::Decode(*pk)), secret);
        }
    }
}

TEST_F(CirrantHandshakeCryptoTest, ValidityFollowsTheLibraryClockAndTheSystemStoreKnowsNoTestCa) {
    const std::string pem = TestCerts::Shared().Pem(Leaf::Good);
    const std::vector<uint8_t> secret(32, 1);
    EXPECT_TRUE(CirrantHandshakeCrypto::EncryptForCertificate(pem, "127.0.0.1", secret));
    // Two years on the good leaf has run out.
    state.Clock().Advance(2.0 * 365 * 24 * 3600);
    EXPECT_FALSE(CirrantHandshakeCrypto::EncryptForCertificate(pem, "127.0.0.1", secret));
    state.Clock().Advance(-2.0 * 365 * 24 * 3600);
    CirrantHandshakeCrypto::SetTrustAnchors(std::nullopt);
    EXPECT_FALSE(CirrantHandshakeCrypto::EncryptForCertificate(pem, "127.0.0.1", secret));
}

TEST_F(CirrantHandshakeCryptoTest, TheSessionKeyIsHmacSha256AndHostsComeFromUrls) {
    // RFC 4231, test case 2.
    const std::string key = "Jefe";
    auto mac = CirrantHandshakeCrypto::SessionKey(std::vector<uint8_t>(key.begin(), key.end()),
                                                  "what do ya want for nothing?");
    EXPECT_EQ(Base64::Encode(mac), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");

    struct Url {
        const char* url;
        const char* host;
    };
    const Url urls[] = {{"https://backend.test/api", "backend.test"},
                        {"http://127.0.0.1:8080/api?x=1", "127.0.0.1"},
                        {"https://user@h.test:1", "h.test"},
                        {"http://[::1]:99/api", "::1"},
                        {"", ""}};
    for (const Url& u : urls) EXPECT_EQ(CirrantHandshakeCrypto::HostOf(u.url), u.host) << u.url;
}

}  // namespace
}  // namespace town::test

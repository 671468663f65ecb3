/*
 * Builds two authorities and one server certificate per Leaf value, then hands them out from a
 * map. All dates are counted from FakeClock's default time, so which leaves are current does not
 * depend on the day of the run. Each leaf other than Good departs from it in one chosen respect:
 * dates, issuer, host names or key.
 */
#include "backend/support/TestCerts.h"

#include <gtest/gtest.h>

#include "platform/services/Clock.h"
#include "support/FakeClock.h"

namespace town::test {

namespace {

using peer::PeerCertificate;
using KeyKind = PeerCertificate::KeyKind;

constexpr int64_t kDay = 24 * 3600;

int64_t BaseSeconds() {
    // Subtracting the Unix epoch's tick count first turns the clock's ticks into a span since
    // 1970, which the division makes seconds.
    return (FakeClock::kDefaultUtcTicks - platform::Clock::kUnixEpochTicks) /
           platform::Clock::kTicksPerSecond;
}

std::shared_ptr<const PeerCertificate> Checked(PeerCertificate cert) {
    // A certificate with an error fails the test but is still returned, so the callers can use the
    // pointer without a null check.
    if (!cert.Error().empty()) ADD_FAILURE() << "TestCerts: " << cert.Error();
    return std::make_shared<const PeerCertificate>(std::move(cert));
}

}  // namespace

const TestCerts& TestCerts::Shared() {
    // The object is never deleted, so it stays usable while other statics are destroyed. The
    // language runs this initialisation once, even when threads race to it.
    static const TestCerts* certs = new TestCerts();
    return *certs;
}

TestCerts::TestCerts() {
    const int64_t now = BaseSeconds();
    const PeerCertificate::Validity current{now - kDay, now + 365 * kDay};
    // From 30 days back to 3650 ahead, the authorities cover the dates of every leaf, so Expired
    // and NotYetValid are wrong only by their own dates.
    const PeerCertificate::Validity lasting{now - 30 * kDay, now + 3650 * kDay};
    auto ca = Checked(PeerCertificate::Authority(PeerCertificate::MakeKey(KeyKind::Rsa2048),
                                                 "Town Test CA", lasting, 1));
    caPem_ = ca->Pem();
    auto otherCa = Checked(PeerCertificate::Authority(PeerCertificate::MakeKey(KeyKind::EcP256),
                                                      "Other Test CA", lasting, 2));

    // Five of the leaves share this key; only Rsa1024 and EcKey bring their own.
    auto leafKey = PeerCertificate::MakeKey(KeyKind::Rsa2048);
    const std::string loopback = "IP:127.0.0.1,DNS:localhost";
    auto leaf = [&](Leaf kind, const std::shared_ptr<const PeerCertificate::Key>& key,
                    const PeerCertificate& issuer, PeerCertificate::Validity validity,
                    const std::string& names) {
        // The last argument differs for each leaf: Good gets 10 and EcKey 16.
        leaves_[kind] = Checked(PeerCertificate::Server(key, "127.0.0.1", issuer, validity, names,
                                                        10 + static_cast<long>(kind)));
    };
    leaf(Leaf::Good, leafKey, *ca, current, loopback);
    leaf(Leaf::Expired, leafKey, *ca, {now - 30 * kDay, now - kDay}, loopback);
    leaf(Leaf::NotYetValid, leafKey, *ca, {now + kDay, now + 30 * kDay}, loopback);
    // Only the first authority's PEM is kept for CaPem, so a client that trusts just that one
    // cannot build a chain for this leaf.
    leaf(Leaf::UnknownCa, leafKey, *otherCa, current, loopback);
    leaf(Leaf::OtherHost, leafKey, *ca, current, "DNS:backend.other.test");
    leaf(Leaf::Rsa1024, PeerCertificate::MakeKey(KeyKind::Rsa1024), *ca, current, loopback);
    leaf(Leaf::EcKey, PeerCertificate::MakeKey(KeyKind::EcP256), *ca, current, loopback);
}

TestCerts::~TestCerts() = default;

std::string TestCerts::Pem(Leaf leaf) const { return leaves_.at(leaf)->Pem(); }

std::string TestCerts::DerBase64(Leaf leaf) const { return leaves_.at(leaf)->DerBase64(); }

std::optional<std::vector<uint8_t>> TestCerts::Decrypt(Leaf leaf,
                                                       std::span<const uint8_t> data) const {
    return leaves_.at(leaf)->Decrypt(data);
}

std::shared_ptr<const PeerCertificate> TestCerts::Certificate(Leaf leaf) const {
    return leaves_.at(leaf);
}

peer::HandshakePeer::Settings TestCerts::PeerSettings(Leaf leaf) const {
    peer::HandshakePeer::Settings settings;
    settings.cert = Pem(leaf);
    settings.leaf = Certificate(leaf);
    return settings;
}

}  // namespace town::test

#include "backend/support/TestCerts.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "foundation/Base64.h"
#include "platform/services/Clock.h"
#include "support/FakeClock.h"

namespace town::test {

namespace {

constexpr int64_t kDay = 24 * 3600;

int64_t BaseSeconds() {
    return (FakeClock::kDefaultUtcTicks - platform::Clock::kUnixEpochTicks) /
           platform::Clock::kTicksPerSecond;
}

std::shared_ptr<EVP_PKEY> Key(EVP_PKEY* key) {
    if (!key) ADD_FAILURE() << "TestCerts: cannot make a key";
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) {
        ADD_FAILURE() << "TestCerts: bad extension " << value;
        return;
    }
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

void SetName(X509_NAME* name, const char* cn) {
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                               -1, -1, 0);
}

struct Validity {
    int64_t from;
    int64_t to;
};

// A certificate for key, signed by signer (self-signed when issuer is null).
std::shared_ptr<X509> MakeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* signer,
                               Validity validity, bool ca, const char* altNames, long serial) {
    std::shared_ptr<X509> cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    ASN1_TIME_set(X509_getm_notBefore(cert.get()), static_cast<time_t>(validity.from));
    ASN1_TIME_set(X509_getm_notAfter(cert.get()), static_cast<time_t>(validity.to));
    X509_set_pubkey(cert.get(), key);
    SetName(X509_get_subject_name(cert.get()), cn);
    X509_set_issuer_name(
        cert.get(), issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(cert.get()));
    X509* issuerCert = issuer ? issuer : cert.get();
    if (ca) {
        AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), issuerCert, NID_subject_alt_name, altNames);
    }
    if (X509_sign(cert.get(), signer, EVP_sha256()) == 0)
        ADD_FAILURE() << "TestCerts: cannot sign " << cn;
    return cert;
}

std::string PemOf(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    return pem;
}

}  // namespace

struct TestCerts::Made {
    std::shared_ptr<X509> cert;
    std::shared_ptr<EVP_PKEY> key;
};

const TestCerts& TestCerts::Shared() {
    static const TestCerts* certs = new TestCerts();
    return *certs;
}

TestCerts::TestCerts() {
    const int64_t now = BaseSeconds();
    const Validity current{now - kDay, now + 365 * kDay};
    auto caKey = Key(EVP_RSA_gen(2048));
    auto ca = MakeCert(caKey.get(), "Town Test CA", nullptr, caKey.get(),
                       {now - 30 * kDay, now + 3650 * kDay}, true, nullptr, 1);
    caPem_ = PemOf(ca.get());
    auto otherCaKey = Key(EVP_EC_gen("P-256"));
    auto otherCa = MakeCert(otherCaKey.get(), "Other Test CA", nullptr, otherCaKey.get(),
                            {now - 30 * kDay, now + 3650 * kDay}, true, nullptr, 2);

    auto leafKey = Key(EVP_RSA_gen(2048));
    const char* loopback = "IP:127.0.0.1,DNS:localhost";
    auto leaf = [&](Leaf kind, const std::shared_ptr<EVP_PKEY>& key, X509* issuer, EVP_PKEY* signer,
                    Validity validity, const char* names) {
        auto made = std::make_shared<Made>();
        made->key = key;
        made->cert = MakeCert(key.get(), "127.0.0.1", issuer, signer, validity, false, names,
                              10 + static_cast<long>(kind));
        leaves_[kind] = made;
    };
    leaf(Leaf::Good, leafKey, ca.get(), caKey.get(), current, loopback);
    leaf(Leaf::Expired, leafKey, ca.get(), caKey.get(), {now - 30 * kDay, now - kDay}, loopback);
    leaf(Leaf::NotYetValid, leafKey, ca.get(), caKey.get(), {now + kDay, now + 30 * kDay},
         loopback);
    leaf(Leaf::UnknownCa, leafKey, otherCa.get(), otherCaKey.get(), current, loopback);
    leaf(Leaf::OtherHost, leafKey, ca.get(), caKey.get(), current, "DNS:backend.other.test");
    leaf(Leaf::Rsa1024, Key(EVP_RSA_gen(1024)), ca.get(), caKey.get(), current, loopback);
    leaf(Leaf::EcKey, Key(EVP_EC_gen("P-256")), ca.get(), caKey.get(), current, loopback);
}

TestCerts::~TestCerts() = default;

std::string TestCerts::Pem(Leaf leaf) const { return PemOf(leaves_.at(leaf)->cert.get()); }

std::string TestCerts::DerBase64(Leaf leaf) const {
    X509* cert = leaves_.at(leaf)->cert.get();
    int size = i2d_X509(cert, nullptr);
    std::vector<uint8_t> der(static_cast<size_t>(size));
    unsigned char* out = der.data();
    i2d_X509(cert, &out);
    return Base64::Encode(der);
}

std::optional<std::vector<uint8_t>> TestCerts::Decrypt(Leaf leaf,
                                                       std::span<const uint8_t> data) const {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(leaves_.at(leaf)->key.get(), nullptr);
    std::optional<std::vector<uint8_t>> result;
    size_t size = 0;
    if (ctx && EVP_PKEY_decrypt_init(ctx) == 1 &&
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_decrypt(ctx, nullptr, &size, data.data(), data.size()) == 1) {
        std::vector<uint8_t> out(size);
        if (EVP_PKEY_decrypt(ctx, out.data(), &size, data.data(), data.size()) == 1) {
            out.resize(size);
            result = std::move(out);
        }
    }
    EVP_PKEY_CTX_free(ctx);
    return result;
}

}  // namespace town::test

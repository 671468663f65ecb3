/*
 * Makes X.509 certificates in memory with OpenSSL. Authority and Server both end in Make, where a
 * null issuer means self-signed and null altNames means a certificate authority. Make throws
 * nothing for a failed step but records it in error_, so callers check Error() before using the
 * result. Pem, DerBase64 and Decrypt then work from the certificate and key that Make stored, and
 * give an empty result when there is none.
 */
#include "app/peer/PeerCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "foundation/Base64.h"

namespace town::peer {

// Takes ownership of the EVP_PKEY and frees it when the last share goes. Defined here, it keeps
// OpenSSL's types out of the header.
class PeerCertificate::Key {
  public:
    explicit Key(EVP_PKEY* key) : key_(key, EVP_PKEY_free) {}
    EVP_PKEY* Get() const { return key_.get(); }

  private:
    std::shared_ptr<EVP_PKEY> key_;
};

struct PeerCertificate::Cert {
    std::shared_ptr<X509> x509;
};

namespace {

// Builds one extension from OpenSSL's configuration text, such as "critical,CA:TRUE". The context
// has no configuration database, so the value must be complete in itself. X509_add_ext stores a
// copy, which is why the extension is freed here; -1 appends it after the others.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    return true;
}

void SetName(X509_NAME* name, const std::string& cn) {
    // The first -1 takes the length from the terminating zero, the second appends the entry at the
    // end of the name.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
}

}  // namespace

// Null when OpenSSL cannot generate the key; Make turns that into an error text.
std::shared_ptr<const PeerCertificate::Key> PeerCertificate::MakeKey(KeyKind kind) {
    EVP_PKEY* key = nullptr;
    switch (kind) {
        case KeyKind::Rsa2048:
            key = EVP_RSA_gen(2048);
            break;
        case KeyKind::Rsa1024:
            key = EVP_RSA_gen(1024);
            break;
        case KeyKind::EcP256:
            key = EVP_EC_gen("P-256");
            break;
    }
    return key ? std::make_shared<const Key>(key) : nullptr;
}

PeerCertificate PeerCertificate::Authority(std::shared_ptr<const Key> key, const std::string& name,
                                           Validity validity, long serial) {
    return Make(std::move(key), name, nullptr, validity, nullptr, serial);
}

PeerCertificate PeerCertificate::Server(std::shared_ptr<const Key> key, const std::string& name,
                                        const PeerCertificate& issuer, Validity validity,
                                        const std::string& altNames, long serial) {
    return Make(std::move(key), name, &issuer, validity, &altNames, serial);
}

PeerCertificate PeerCertificate::Make(std::shared_ptr<const Key> key, const std::string& name,
                                      const PeerCertificate* issuer, Validity validity,
                                      const std::string* altNames, long serial) {
    PeerCertificate made;
    made.key_ = key;
    if (!key) {
        made.error_ = "cannot make a key for " + name;
        return made;
    }
    // An issuer whose own making stopped early has no certificate to name and nothing to sign
    // with.
    if (issuer && (!issuer->cert_ || !issuer->key_)) {
        made.error_ = "no issuer for " + name;
        return made;
    }
    std::shared_ptr<X509> cert(X509_new(), X509_free);
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    ASN1_TIME_set(X509_getm_notBefore(cert.get()), static_cast<time_t>(validity.from));
    ASN1_TIME_set(X509_getm_notAfter(cert.get()), static_cast<time_t>(validity.to));
    X509_set_pubkey(cert.get(), key->Get());
    SetName(X509_get_subject_name(cert.get()), name);
    // A self-signed certificate is its own issuer, so its subject must be set before it is copied
    // as the issuer's name.
    X509* issuerCert = issuer ? issuer->cert_->x509.get() : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuerCert));
    bool extensions = true;
    if (!altNames) {
        // With &= the call on the right runs even after an earlier one failed, so one failure does
        // not skip the rest.
        extensions &=
            AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        extensions &=
            AddExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // CA:FALSE keeps the server certificate from issuing others; the alternative names are
        // what a TLS client compares with the host it called.
        extensions &=
            AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        extensions &= AddExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth");
        extensions &= AddExtension(cert.get(), issuerCert, NID_subject_alt_name, altNames->c_str());
    }
    if (!extensions) made.error_ = "bad extension in " + name;
    EVP_PKEY* signer = issuer ? issuer->key_->Get() : key->Get();
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's size, so 0 means failure.
    if (X509_sign(cert.get(), signer, EVP_sha256()) == 0) made.error_ = "cannot sign " + name;
    made.cert_ = std::make_shared<Cert>(Cert{cert});
    return made;
}

std::string PeerCertificate::Pem() const {
    if (!cert_) return {};
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert_->x509.get());
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer, so the text is copied before the BIO is freed.
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string PeerCertificate::DerBase64() const {
    if (!cert_) return {};
    X509* cert = cert_->x509.get();
    // The first call only measures. The second writes and moves the pointer it is given past the
    // end, hence the separate out.
    int size = i2d_X509(cert, nullptr);
    std::vector<uint8_t> der(static_cast<size_t>(size));
    unsigned char* out = der.data();
    i2d_X509(cert, &out);
    return Base64::Encode(der);
}

std::optional<std::vector<uint8_t>> PeerCertificate::Decrypt(std::span<const uint8_t> data) const {
    if (!key_) return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->Get(), nullptr);
    std::optional<std::vector<uint8_t>> result;
    size_t size = 0;
    // The first decrypt call gives the largest possible size, the second the real one: with a
    // 2048-bit key the buffer is 256 bytes, and a 48-byte message shrinks it to 48. An EC key
    // fails at the init step and gives none.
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

}  // namespace town::peer

/*
 * Encrypts a secret for a server whose certificate has first been checked, and derives the session
 * key from that same secret. EncryptForCertificate reads the certificate, has it verified against
 * the trust anchors and the host, and only then uses its RSA key. The anchors are one process-wide
 * setting, read anew for each verification. Failures come back as empty results, with details at
 * most in the log, so callers must test what they get.
 */
#include "backend/core/CirrantHandshakeCrypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <ctime>
#include <memory>

#include "backend/core/CirrantDebug.h"
#include "foundation/Base64.h"
#include "platform/services/Clock.h"

namespace town {

namespace {

// These deleters let unique_ptr release the OpenSSL objects on every return path, early ones
// included.
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct StoreFree {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
struct StoreCtxFree {
    void operator()(X509_STORE_CTX* ctx) const { X509_STORE_CTX_free(ctx); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};

using BioPtr = std::unique_ptr<BIO, BioFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Also empties the thread's OpenSSL error queue, so that an old entry is not taken for the failure
// of a later call.
void LogFailure(const std::string& what) {
    CirrantDebug::Log("Handshake: " + what, CirrantDebug::LogType::Error);
    ERR_clear_error();
}

// Tells the two forms apart by the PEM marker; text without it is taken as Base64 of DER. From PEM
// text only the first certificate is read.
X509Ptr ReadCertificate(std::string_view text) {
    if (text.find("-----BEGIN") != std::string_view::npos) {
        // The BIO reads the caller's memory without copying it, so the text must outlive it.
        BioPtr bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
        if (!bio) return nullptr;
        return X509Ptr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    }
    // Line breaks and blanks are dropped first, so wrapped Base64 decodes too.
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    std::vector<uint8_t> der;
    try {
        der = Base64::Decode(compact);
    } catch (...) {
        return nullptr;
    }
    // d2i_X509 moves the pointer it is given, hence a separate variable rather than the vector's
    // own data.
    const unsigned char* in = der.data();
    return X509Ptr(d2i_X509(nullptr, &in, static_cast<long>(der.size())));
}

// No anchors means the system's default locations. Given anchors replace those entirely; they are
// not added to them.
std::unique_ptr<X509_STORE, StoreFree> MakeTrustStore(const std::optional<std::string>& anchors) {
    std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    if (!store) return nullptr;
    if (!anchors) {
        if (X509_STORE_set_default_paths(store.get()) != 1) return nullptr;
        return store;
    }
    BioPtr bio(BIO_new_mem_buf(anchors->data(), static_cast<int>(anchors->size())));
    if (!bio) return nullptr;
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        // The store takes its own reference to the certificate, so the one from the read is freed
        // whether or not the add worked.
        if (X509_STORE_add_cert(store.get(), cert) == 1) ++added;
        X509_free(cert);
    }
    ERR_clear_error();  // the end of the text reads as a failure
    // Text that yields no certificate gives null rather than an empty store, and the caller
    // reports missing anchors.
    return added > 0 ? std::move(store) : nullptr;
}

// Decides whether the host is matched as an address or as a DNS name. It must come without
// brackets, as HostOf returns it, since "[::1]" does not parse as an address.
bool IsIpAddress(const std::string& host) {
    ASN1_OCTET_STRING* ip = a2i_IPADDRESS(host.c_str());
    if (!ip) return false;
    ASN1_OCTET_STRING_free(ip);
    return true;
}

bool VerifyCertificate(X509* cert, const std::string& host) {
    auto store = MakeTrustStore(CirrantHandshakeCrypto::TrustAnchors());
    if (!store) {
        LogFailure("no trust anchors");
        return false;
    }
    std::unique_ptr<X509_STORE_CTX, StoreCtxFree> ctx(X509_STORE_CTX_new());
    // The null last argument means no extra chain certificates are supplied, so any intermediate
    // has to be in the store itself.
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), cert, nullptr) != 1) return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    // Validity is judged on the library's UTC clock, which tests replace.
    X509_VERIFY_PARAM_set_time(param, static_cast<time_t>(platform::Clock::UnixSeconds()));
    // Refuses a certificate whose extensions do not allow use as a TLS server.
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const int named = IsIpAddress(host)
                          ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())
                          : X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    // The empty host needs its own test: OpenSSL accepts an empty name as "check no name", which
    // would let a certificate for any host pass.
    if (host.empty() || named != 1) {
        LogFailure("no host to check the certificate against");
        return false;
    }
    // A wildcard must fill a whole label: "*.h" can match, "w*.h" cannot.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_verify_cert(ctx.get()) != 1) {
        LogFailure(std::string("certificate refused: ") +
                   X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get())));
        return false;
    }
    return true;
}

}  // namespace

bool CirrantHandshakeCrypto::RandomBytes(std::span<uint8_t> out) {
    if (out.empty()) return true;
    return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

std::optional<std::string> CirrantHandshakeCrypto::EncryptForCertificate(
    std::string_view certificate, std::string_view host, std::span<const uint8_t> secret) {
    X509Ptr cert = ReadCertificate(certificate);
    if (!cert) {
        LogFailure("the certificate cannot be read");
        return std::nullopt;
    }
    // Comes before any use of the key; VerifyCertificate does its own logging.
    if (!VerifyCertificate(cert.get(), std::string(host))) return std::nullopt;
    EVP_PKEY* key = X509_get0_pubkey(cert.get());
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA ||
        EVP_PKEY_get_bits(key) < kMinimumRsaBits) {
        LogFailure("the certificate holds no RSA key of " + std::to_string(kMinimumRsaBits) +
                   " bits");
        return std::nullopt;
    }
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(key, nullptr));
    size_t size = 0;
    // The first EVP_PKEY_encrypt has no output buffer and only reports the size needed, 256 bytes
    // for a 2048-bit key. The padding takes at least 11 bytes, so such a key can carry a secret of
    // up to 245.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &size, secret.data(), secret.size()) != 1) {
        LogFailure("RSA encryption failed");
        return std::nullopt;
    }
    std::vector<uint8_t> out(size);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &size, secret.data(), secret.size()) != 1) {
        LogFailure("RSA encryption failed");
        return std::nullopt;
    }
    // The second call sets size to the bytes really written, which may be fewer than the first one
    // announced.
    out.resize(size);
    return Base64::Encode(out);
}

CirrantHandshakeCrypto::Bytes CirrantHandshakeCrypto::SessionKey(std::span<const uint8_t> key,
                                                                 std::string_view message) {
    // Starts with room for the largest digest and is cut to the 32 bytes of SHA-256. An empty
    // result means failure, so callers must check before using it as a key.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(),
              &size)) {
        Wipe(out);
        ERR_clear_error();
        return {};
    }
    out.resize(size);
    return out;
}

void CirrantHandshakeCrypto::Wipe(std::span<uint8_t> bytes) {
    // OPENSSL_cleanse is used because a plain memset of memory that is not read again may be
    // optimised away.
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::string CirrantHandshakeCrypto::HostOf(std::string_view url) {
    size_t start = url.find("://");
    start = start == std::string_view::npos ? 0 : start + 3;
    std::string_view rest = url.substr(start);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // An IPv6 address contains colons itself, so it is taken from between the brackets before the
    // port is cut at a colon. Without a closing bracket, all the rest is taken.
    if (rest.starts_with('[')) {
        size_t close = rest.find(']');
        return std::string(
            rest.substr(1, close == std::string_view::npos ? rest.size() - 1 : close - 1));
    }
    return std::string(rest.substr(0, rest.find(':')));
}

// Takes effect from the next verification, since each one builds its own store.
void CirrantHandshakeCrypto::SetTrustAnchors(std::optional<std::string> pem) {
    sTrustAnchors = std::move(pem);
}

}  // namespace town

/*
 * Holds the session key and enciphers or deciphers bytes with RC4. The constructor turns the
 * cipher name into a key length, SetEncryptionKey stores the key for all instances, and Encrypt
 * and Decrypt hand both to RC4::Apply. The key is shared but the length and time stamps belong to
 * each object, so a key set through one object does not update another's times.
 */
#include "backend/core/CirrantEncryption.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternalProperties.h"
#include "platform/services/Clock.h"

namespace town {

namespace {

// Key length in bytes named by a cipher such as "rc4-128"; 0 when it names none.
int32_t KeyLengthOf(const std::optional<std::string>& cipher) {
    if (!cipher) return 0;
    std::string name = *cipher;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t at = name.find("rc4");
    if (at == std::string::npos) return 0;
    std::string rest;
    // Drops each "rc4" and each dash and keeps the rest: "RC4-128" leaves "128", which gives 16
    // bytes.
    for (size_t i = 0; i < name.size();) {
        if (name.compare(i, 3, "rc4") == 0) {
            i += 3;
        } else {
            if (name[i] != '-') rest += name[i];
            ++i;
        }
    }
    int32_t bits = 0;
    const char* end = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(rest.data(), end, bits);
    // The rest must be a number throughout; "128x" or a value too large for int32_t gives 0, which
    // Apply refuses.
    if (rest.empty() || ec != std::errc() || ptr != end) return 0;
    return bits / 8;
}

}  // namespace

void CirrantEncryption::RC4::EnsureState(int32_t size) {
    // Both vectors are sized together, so checking one is enough. Their contents are not reset
    // here; Apply refills them on each call.
    if (static_cast<int32_t>(mBox.size()) == size) return;
    mKey.assign(static_cast<size_t>(size), 0);
    mBox.assign(static_cast<size_t>(size), 0);
}

std::optional<CirrantEncryption::Bytes> CirrantEncryption::RC4::Apply(
    const std::optional<Bytes>& key, int32_t keyLength, std::span<const uint8_t> data) {
    if (!key) {
        CirrantDebug::Log("Invalid Encrypt Password Or Key", CirrantDebug::LogType::Error);
        return std::nullopt;
    }
    // A cipher that names no usable length cannot run the key schedule.
    if (keyLength < 1 || static_cast<int64_t>(key->size()) < keyLength) {
        CirrantDebug::Log("Invalid Key Length: " + std::to_string(keyLength) + " : " +
                              std::to_string(key->size()),
                          CirrantDebug::LogType::Error);
        return std::nullopt;
    }
    EnsureState(kStateSize);
    for (int32_t i = 0; i < kStateSize; ++i) {
        mBox[i] = i;
        // A short key repeats over the 256 slots: with keyLength 16, slot 17 takes key byte 1. Key
        // bytes beyond keyLength are not used.
        mKey[i] = (*key)[static_cast<size_t>(i % keyLength)];
    }
    int32_t j = 0;
    for (int32_t i = 0; i < kStateSize; ++i) {
        // Swapping keeps mBox a permutation of 0 to 255, so the indexes stay in range and its
        // values fit in a byte.
        j = (j + mBox[i] + mKey[i]) % kStateSize;
        std::swap(mBox[i], mBox[j]);
    }
    Bytes out(data.size());
    int32_t a = 0;
    j = 0;
    for (size_t n = 0; n < data.size(); ++n) {
        a = (a + 1) % kStateSize;
        j = (j + mBox[a]) % kStateSize;
        std::swap(mBox[a], mBox[j]);
        // XOR undoes itself, so the same call with the same key deciphers. The key stream starts
        // afresh on each call, so a message must be deciphered whole and from its first byte.
        out[n] = static_cast<uint8_t>(data[n] ^ mBox[(mBox[a] + mBox[j]) % kStateSize]);
    }
    // The shared state would otherwise keep the key's bytes and key stream between messages.
    OPENSSL_cleanse(mKey.data(), mKey.size() * sizeof(int32_t));
    OPENSSL_cleanse(mBox.data(), mBox.size() * sizeof(int32_t));
    return out;
}

CirrantEncryption::CirrantEncryption(std::optional<std::string> cipher)
    : CirrantObjectBase(IsType::Object),
      mEncryptionBits(KeyLengthOf(cipher)),
      mKeyDateStamp(platform::Clock::kUnixEpochTicks),
      mEncrytionKeyTime(platform::Clock::kUnixEpochTicks) {}

void CirrantEncryption::SetEncryptionKey(std::optional<Bytes> key) {
    mEncrytionKeyTime = key ? platform::Clock::UtcNowTicks() : platform::Clock::kUnixEpochTicks;
    // The wipe has to come before the assignment, which may free the old buffer with the key still
    // in it.
    if (sEncryptionKey && !sEncryptionKey->empty())
        OPENSSL_cleanse(sEncryptionKey->data(), sEncryptionKey->size());
    sEncryptionKey = std::move(key);
}

bool CirrantEncryption::HasExpired() const {
    const double elapsed = static_cast<double>(platform::Clock::UtcNowTicks() - mKeyDateStamp) /
                           static_cast<double>(platform::Clock::kTicksPerSecond);
    // With the limit of 280, exactly 280 seconds is still valid. Until StartUsingEncryption runs
    // after a key was set, the stamp is the Unix epoch and this reports expired.
    return elapsed > mMaxTimeForKeys;
}

bool CirrantEncryption::IsEncryptionAvailable() {
    // Checks presence, not key length, so Encrypt can still return none and callers have to handle
    // that.
    return CirrantInternalProperties::SecureCommunication() && sEncryptionKey.has_value() &&
           sEncryptionSID.has_value();
}

std::optional<CirrantEncryption::Bytes> CirrantEncryption::Encrypt(
    std::span<const uint8_t> data) const {
    return RC4::Apply(sEncryptionKey, mEncryptionBits, data);
}

std::optional<CirrantEncryption::Bytes> CirrantEncryption::Encrypt(std::string_view text) const {
    return Encrypt(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<CirrantEncryption::Bytes> CirrantEncryption::Decrypt(
    std::span<const uint8_t> data) const {
    return RC4::Apply(sEncryptionKey, mEncryptionBits, data);
}

}  // namespace town

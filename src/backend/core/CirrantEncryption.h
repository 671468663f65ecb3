// The session key and id of the backend's enciphered requests, and the RC4 cipher over them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantEncryption : public CirrantObjectBase {
  public:
    using Bytes = std::vector<uint8_t>;

    // The cipher shared by every encryption; its state is allocated once and reused.
    class RC4 {
      public:
        static constexpr int32_t kStateSize = 256;
        // The key stream of the first keyLength bytes of key XORed onto data; none (after a
        // log line) without a key, or with a key shorter than keyLength or a keyLength below 1.
        static std::optional<Bytes> Apply(const std::optional<Bytes>& key, int32_t keyLength,
                                          std::span<const uint8_t> data);

      private:
        static void EnsureState(int32_t size);
        static inline std::vector<int32_t> mKey;
        static inline std::vector<int32_t> mBox;
    };

    // The key length comes from the cipher name: "rc4-128" gives 16 bytes; a name without
    // "rc4" or without a bit count gives 0.
    explicit CirrantEncryption(std::optional<std::string> cipher);

    std::string ToString() const override { return "CirrantEncryption"; }

    // The one session key of the library; none drops it. The bytes of the key it replaces
    // are wiped.
    void SetEncryptionKey(std::optional<Bytes> key);
    static const std::optional<Bytes>& EncryptionKey() { return sEncryptionKey; }
    static void SetSID(std::optional<std::string> sid) { sEncryptionSID = std::move(sid); }
    static const std::optional<std::string>& SID() { return sEncryptionSID; }
    // Secure communication is on and both a session key and a session id are held.
    static bool IsEncryptionAvailable();

    // More than mMaxTimeForKeys seconds of UTC time have passed since this came into use.
    bool HasExpired() const;
    // Comes into use as of the moment its key was set, so the key's life counts from then.
    void StartUsingEncryption() { mKeyDateStamp = mEncrytionKeyTime; }

    // RC4 with the session key; a text is enciphered as its UTF-8 bytes. None on failure.
    std::optional<Bytes> Encrypt(std::span<const uint8_t> data) const;
    std::optional<Bytes> Encrypt(std::string_view text) const;
    std::optional<Bytes> Decrypt(std::span<const uint8_t> data) const;

    int32_t EncryptionBits() const { return mEncryptionBits; }
    // UTC ticks of when the key was set; the Unix epoch when none is held.
    int64_t EncryptionKeyTime() const { return mEncrytionKeyTime; }
    // UTC ticks of when this came into use; the Unix epoch until then.
    int64_t KeyDateStamp() const { return mKeyDateStamp; }

  private:
    static inline std::optional<Bytes> sEncryptionKey;
    static inline std::optional<std::string> sEncryptionSID;

    // Key length in bytes (despite the name).
    int32_t mEncryptionBits = 0;
    int64_t mKeyDateStamp;
    int64_t mEncrytionKeyTime;
    int32_t mMaxTimeForKeys = 280;
};

}  // namespace town

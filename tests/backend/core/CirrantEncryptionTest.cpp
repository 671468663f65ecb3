#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/transport/BackendTestState.h"
#include "platform/services/Clock.h"

namespace town::test {
namespace {

CirrantEncryption::Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::string Hex(const CirrantEncryption::Bytes& bytes) {
    std::string out;
    char digits[3];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        out += digits;
    }
    return out;
}

class CirrantEncryptionTest : public ::testing::Test {
  protected:
    BackendTestState state;
};

TEST_F(CirrantEncryptionTest, EnciphersWithTheFirstKeyLengthBytesOfTheSessionKey) {
    CirrantEncryption encryption("rc4-24");
    encryption.SetEncryptionKey(BytesOf("Key"));
    auto cipher = encryption.Encrypt(std::string_view("Plaintext"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Hex(*cipher), "BBF316E8D940AF0AD3");
    // Each message starts a fresh key stream, and deciphering is the same operation.
    EXPECT_EQ(Hex(*encryption.Encrypt(std::string_view("Plaintext"))), "BBF316E8D940AF0AD3");
    EXPECT_EQ(encryption.Decrypt(*cipher), BytesOf("Plaintext"));

    // Only the first three bytes take part.
    encryption.SetEncryptionKey(BytesOf("KeyAndMore"));
    EXPECT_EQ(Hex(*encryption.Encrypt(std::string_view("Plaintext"))), "BBF316E8D940AF0AD3");

    // Text goes as its UTF-8 bytes, so text beyond ASCII comes back unchanged.
    const std::string accented = "caf\xC3\xA9 \xF0\x9F\x98\x80";
    auto round = encryption.Decrypt(*encryption.Encrypt(std::string_view(accented)));
    EXPECT_EQ(std::string(round->begin(), round->end()), accented);
}

TEST_F(CirrantEncryptionTest, MatchesThePublishedKeyStreamAndUsesOnlyTheNamedKeyBytes) {
    // The 40-bit key 0102030405 of the published RC4 test vectors.
    CirrantEncryption forty("rc4-40");
    forty.SetEncryptionKey(CirrantEncryption::Bytes{1, 2, 3, 4, 5});
    auto stream = forty.Encrypt(CirrantEncryption::Bytes(16, 0));
    ASSERT_TRUE(stream);
    EXPECT_EQ(Hex(*stream), "B2396305F03DC027CCC3524A0A1118A8");

    // rc4-128 over a 32-byte session key: the last 16 bytes take no part.
    CirrantEncryption::Bytes key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
    CirrantEncryption wide("rc4-128");
    wide.SetEncryptionKey(key);
    auto full = wide.Encrypt(std::string_view("session"));
    key.resize(16);
    wide.SetEncryptionKey(key);
    EXPECT_EQ(wide.Encrypt(std::string_view("session")), full);
    key[15] ^= 1;
    wide.SetEncryptionKey(key);
    EXPECT_NE(wide.Encrypt(std::string_view("session")), full);
}

TEST_F(CirrantEncryptionTest, TheCipherNameGivesTheKeyLength) {
    struct Case {
        std::optional<std::string> cipher;
        int32_t bytes;
    };
    const Case cases[] = {{"rc4-128", 16}, {"RC4-256", 32}, {"rc4-24", 3},  {"rc4-512", 64},
                          {"rc4-12x", 0},  {"rc4", 0},      {"aes-128", 0}, {std::nullopt, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipher.value_or("(null)"));
        EXPECT_EQ(CirrantEncryption(c.cipher).EncryptionBits(), c.bytes);
    }
}

TEST_F(CirrantEncryptionTest, EncipheringFailsWithoutAUsableKey) {
    const CirrantEncryption::Bytes data = BytesOf("x");
    CirrantEncryption tooLong("rc4-512");
    tooLong.SetEncryptionKey(CirrantEncryption::Bytes(32, 7));
    EXPECT_FALSE(tooLong.Encrypt(data));

    // A cipher name without a bit count cannot run the key schedule.
    CirrantEncryption noLength("rc4");
    EXPECT_FALSE(noLength.Encrypt(data));

    CirrantEncryption noKey("rc4-128");
    noKey.SetEncryptionKey(std::nullopt);
    EXPECT_FALSE(noKey.Encrypt(data));
    EXPECT_FALSE(noKey.Decrypt(data));
}

TEST_F(CirrantEncryptionTest, SettingTheKeyStampsItsTime) {
    state.Clock().SetUnixSeconds(1'700'000'000);
    CirrantEncryption encryption("rc4-128");
    EXPECT_EQ(encryption.EncryptionKeyTime(), platform::Clock::kUnixEpochTicks);
    encryption.SetEncryptionKey(CirrantEncryption::Bytes(32, 1));
    EXPECT_EQ(encryption.EncryptionKeyTime(), platform::Clock::UtcNowTicks());
    encryption.SetEncryptionKey(std::nullopt);
    EXPECT_EQ(encryption.EncryptionKeyTime(), platform::Clock::kUnixEpochTicks);
    EXPECT_FALSE(CirrantEncryption::EncryptionKey());
}

TEST_F(CirrantEncryptionTest, AvailableOnlyWithTheSettingAKeyAndASessionId) {
    struct Case {
        bool secure;
        bool key;
        bool sid;
        bool available;
    };
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.secure << c.key << c.sid);
        CirrantInternalProperties::SecureCommunication(c.secure);
        CirrantEncryption("rc4-128").SetEncryptionKey(
            c.key ? std::optional(CirrantEncryption::Bytes(16, 3)) : std::nullopt);
        CirrantEncryption::SetSID(c.sid ? std::optional<std::string>("S") : std::nullopt);
        EXPECT_EQ(CirrantEncryption::IsEncryptionAvailable(), c.available);
    }
}

}  // namespace
}  // namespace town::test

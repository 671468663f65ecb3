/*
 * Exercises sealing and opening of short secrets with a key kept in a file. Protect returns
 * versioned text or nothing, and Unprotect returns the original text or nothing, so failures show
 * up as empty optionals. The key path is static state: each test points it into its own temporary
 * folder, and changing it switches to another key.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/services/FileSystem.h"
#include "platform/services/SecureKeyStore.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::SecureKeyStore;

// Gives each test a key path under a fresh folder where no key file exists yet, and restores the
// empty path afterwards so later tests do not inherit a path into a folder that is gone.
class SecureKeyStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { SecureKeyStore::SetKeyPath(temp_.Join("config/town/install.key")); }
    void TearDown() override { SecureKeyStore::SetKeyPath(""); }

    TempFolder temp_;
};

TEST_F(SecureKeyStoreTest, RoundTripsAndMakesAPrivateKeyFile) {
    // The empty string must survive too: it seals to a real value and is distinct from a failed
    // Unprotect.
    for (const std::string& text :
         {std::string(), std::string("pw"), std::string("päss wörd ✓"), std::string(5000, 'x')}) {
        std::optional<std::string> sealed = SecureKeyStore::Protect(text);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->rfind("v1:", 0), 0u);
        // Short texts can turn up in random base64 by chance; only a long one proves it is sealed.
        if (text.size() >= 8) {
            EXPECT_EQ(sealed->find(text), std::string::npos);
        }
        EXPECT_EQ(SecureKeyStore::Unprotect(*sealed), text);
    }
    EXPECT_NE(SecureKeyStore::Protect("pw"), SecureKeyStore::Protect("pw"));  // fresh nonce

    struct stat info {};
    ASSERT_EQ(::stat(SecureKeyStore::KeyPath().c_str(), &info), 0);
    // Only the owner may read or write the file; the mask drops the file type bits from the mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The test never writes this file itself, so Protect must have created it, with a key of 32
    // bytes.
    EXPECT_EQ(info.st_size, 32);
}

TEST_F(SecureKeyStoreTest, TextThatDoesNotUnprotectIsRefused) {
    const std::string sealed = *SecureKeyStore::Protect("password");
    std::string flipped = sealed;
    // Index 10 lies past the three-character prefix, and the choice between A and B guarantees
    // that the character really changes.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    for (const std::string& text :
         {std::string("password"), std::string("v1:"), std::string("v1:!!!!"),
          std::string("v1:cGFzc3dvcmQ="), flipped, sealed.substr(0, sealed.size() - 4)})
        EXPECT_EQ(SecureKeyStore::Unprotect(text), std::nullopt) << text;

    // The key is read back from its file, and another install's key opens nothing.
    SecureKeyStore::SetKeyPath(temp_.Join("config/town/install.key"));
    EXPECT_EQ(SecureKeyStore::Unprotect(sealed), "password");
    SecureKeyStore::SetKeyPath(temp_.Join("other/install.key"));
    EXPECT_EQ(SecureKeyStore::Unprotect(sealed), std::nullopt);
}

TEST_F(SecureKeyStoreTest, AKeyFileOfTheWrongSizeIsNotUsedOrReplaced) {
    temp_.Write("bad/install.key", "short");
    SecureKeyStore::SetKeyPath(temp_.Join("bad/install.key"));
    // A malformed key makes Protect fail rather than create a new key, since replacing the file
    // would make everything sealed under the old one unreadable.
    EXPECT_EQ(SecureKeyStore::Protect("pw"), std::nullopt);
    EXPECT_EQ(platform::FileSystem::ReadAllText(temp_.Join("bad/install.key")), "short");
}

}  // namespace
}  // namespace town::test

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantModule.h"
#include "foundation/Base64.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using Resolver = CirrantPlayerResolver;
using Record = Resolver::CirrantPlayerData;

std::string Counted(const std::string& text) {
    std::string out;
    out.push_back(static_cast<char>(text.size() & 0xFF));
    out.push_back(static_cast<char>(text.size() >> 8));
    return out + text;
}

std::string FileOf(const std::string& format, const std::string& last, const std::string& json) {
    return Counted(format) + Counted(last) +
           Counted(Base64::Encode(
               std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size())));
}

std::shared_ptr<Record> MakeRecord(const std::string& tag, const std::string& id,
                                   const std::string& password, CirrantLoginType type) {
    auto record = std::make_shared<Record>();
    record->cirrantTag = tag;
    record->platformID = "p-" + tag;
    record->password = password;
    record->userID = id;
    record->loginType = type;
    return record;
}

class CirrantPlayerResolverTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
        platform::SecureKeyStore::SetKeyPath(temp_.Join("keys/install.key"));
        platform::Preferences::Reload();
        Resolver::ForgetUsers();
        CirrantDebug::Reset();
        CirrantDebug::EnableLogToConsole(true);
        logs_.ClearLines();
    }
    void TearDown() override {
        CirrantDebug::Reset();
        Resolver::SetFileWriter(nullptr);
        Resolver::ForgetUsers();
        CirrantInternal::instance()->UpdatePlayerData(std::make_shared<CirrantDictionary>(), true);
        CirrantPlayer::ValidCredentials = false;
        platform::Preferences::DeleteAll();
        platform::Preferences::Reload();
        platform::SecureKeyStore::SetKeyPath("");
        TempFolderTest::TearDown();
    }

    std::string UsersFile() const { return temp_.Join("data/Cirrant/CirrantUsers.dat"); }
    std::string FileText() const {
        return platform::FileSystem::ReadAllText(UsersFile()).value_or("(missing)");
    }
    // The JSON text inside the file's third text.
    std::string DecodedThird() const {
        const std::string file = FileText();
        size_t at = 0;
        for (int i = 0; i < 2; ++i)
            at += 2 + (static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8);
        const std::vector<uint8_t> bytes = Base64::Decode(file.substr(at + 2));
        return std::string(bytes.begin(), bytes.end());
    }
    void SignIn(const std::string& tag, const std::string& id, const std::string& password) {
        CirrantInternal::instance()->UpdatePlayerData(
            std::make_shared<CirrantDictionary>("{\"tag\":\"" + tag + "\",\"userId\":\"" + id +
                                                "\",\"password\":\"" + password + "\"}"),
            true);
    }
    bool Logged(const std::string& start) const {
        for (const std::string& line : logs_.Texts(platform::LogLevel::Error))
            if (line.rfind("Cirrant: Error: " + start, 0) == 0) return true;
        return false;
    }

    StaticStateGuard guard_;
    LogCapture logs_;
};

TEST_F(CirrantPlayerResolverTest, SavedFileReadsBackInOrderWithPasswordsProtected) {
    EXPECT_EQ(Resolver::LoadCirrantPlayers(), std::nullopt);  // no file: empty list
    ASSERT_NE(Resolver::UsersArray(), nullptr);
    auto device = MakeRecord("dev", "", "", CirrantLoginType::Device);
    device->userID = "u0";
    Resolver::UsersArray()->addObject(device);
    Resolver::UsersArray()->addObject(
        MakeRecord("gs", "u1", "s3cret-pass", CirrantLoginType::GoogleGS));
    Resolver::Save("gs");

    const std::string json = DecodedThird();
    EXPECT_EQ(json.find("s3cret-pass"), std::string::npos);
    EXPECT_EQ(
        json.find(Base64::Encode(std::span(reinterpret_cast<const uint8_t*>("s3cret-pass"), 11))),
        std::string::npos);
    EXPECT_NE(json.find("\"2\":\"v1:"), std::string::npos);

    Resolver::ForgetUsers();
    EXPECT_EQ(Resolver::LoadCirrantPlayers(), "gs");
    EXPECT_EQ(Resolver::Properties(), "0");
    const auto& users = *Resolver::UsersArray();
    ASSERT_EQ(users.count(), 2);
    EXPECT_EQ(users[0]->cirrantTag, "dev");
    EXPECT_EQ(users[0]->loginType, CirrantLoginType::Cirrant);  // Device is written as "tag"
    EXPECT_EQ(users[1]->password, "s3cret-pass");
    EXPECT_EQ(users[1]->platformID, "p-gs");
    EXPECT_EQ(users[1]->loginType, CirrantLoginType::GoogleGS);
    EXPECT_EQ(users[1]->ToString().find("s3cret"), std::string::npos);
}

TEST_F(CirrantPlayerResolverTest, LegacyReadableFileIsReadAndRewrittenProtected) {
    temp_.Write(
        "data/Cirrant/CirrantUsers.dat",
        FileOf("0", "old", R"({"0":[{"0":"old","1":"p","2":"plain-pw","4":"u9","3":"fb1"}]})"));
    EXPECT_EQ(Resolver::LoadCirrantPlayers(), "old");
    ASSERT_EQ(Resolver::UsersArray()->count(), 1);
    EXPECT_EQ(Resolver::UsersArray()->objectAtIndex(0)->password, "plain-pw");
    EXPECT_EQ(DecodedThird().find("plain-pw"), std::string::npos);

    Resolver::ForgetUsers();
    EXPECT_EQ(Resolver::LoadCirrantPlayers(), "old");
    EXPECT_EQ(Resolver::UsersArray()->objectAtIndex(0)->password, "plain-pw");
}

TEST_F(CirrantPlayerResolverTest, DamagedFiles) {
    const struct {
        std::string name;
        std::string file;
        std::optional<std::string> last;
        bool error;
    } cases[] = {
        {"empty format", FileOf("", "last", "{}"), "last", false},
        {"bad base64", Counted("0") + Counted("last") + Counted("@@@"), "last", true},
        {"cut short", Counted("0") + "\x05", "", true},
        {"not a list", FileOf("0", "l", R"({"0":{"a":1}})"), "l", false},
        {"not json", FileOf("0", "l", "nonsense"), "l", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs_.ClearLines();
        Resolver::ForgetUsers();
        temp_.Write("data/Cirrant/CirrantUsers.dat", c.file);
        EXPECT_EQ(Resolver::LoadCirrantPlayers().value_or(""), c.last.value_or(""));
        ASSERT_NE(Resolver::UsersArray(), nullptr);
        EXPECT_EQ(Resolver::UsersArray()->count(), 0);
        EXPECT_EQ(Logged("CirrantPlayerResolver: "), c.error);
    }
}

TEST_F(CirrantPlayerResolverTest, FailedOrOversizeSaveKeepsTheOldFile) {
    Resolver::Save("x");  // never read: nothing
    EXPECT_FALSE(platform::FileSystem::Exists(UsersFile()));

    Resolver::LoadCirrantPlayers();
    Resolver::UsersArray()->addObject(MakeRecord("a", "u1", "pw", CirrantLoginType::Cirrant));
    Resolver::Save("a");
    const std::string before = FileText();

    Resolver::SetFileWriter([](const std::string&, std::span<const uint8_t>) { return false; });
    Resolver::UsersArray()->addObject(MakeRecord("b", "u2", "pw", CirrantLoginType::Cirrant));
    Resolver::Save("b");
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(Logged("Failed To Save Users Data: LU: b"));

    Resolver::SetFileWriter(nullptr);
    logs_.ClearLines();
    for (int i = 0; i < 400; ++i)
        Resolver::UsersArray()->addObject(
            MakeRecord("tag" + std::to_string(i) + std::string(60, 't'), "u" + std::to_string(i),
                       "pw", CirrantLoginType::Cirrant));
    Resolver::Save("b");
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(Logged("Failed To Save Users Data: "));
}

TEST_F(CirrantPlayerResolverTest, APlayerUpdateFromAReplySavesTheKnownAccounts) {
    Resolver::LoadCirrantPlayers();
    auto module = std::make_shared<CirrantModule>();
    ASSERT_TRUE(module->Web_Callback(
        ZCWebQueue::ZCWebQueueState::Finished, nullptr, nullptr,
        std::make_shared<CirrantValue>(
            "{\"data\":{\"authToken\":\"T9-secret\",\"tag\":\"hero\",\"userId\":\"u9\"}}")));
    // The token itself is never stored: the next start signs in again as the last user.
    EXPECT_EQ(FileText().find("T9-secret"), std::string::npos);
    EXPECT_EQ(DecodedThird().find("T9-secret"), std::string::npos);
    Resolver::ForgetUsers();
    EXPECT_EQ(Resolver::LoadCirrantPlayers(), "hero");

    // A failed save is logged with the file; the player keeps what was merged.
    const std::string before = FileText();
    Resolver::SetFileWriter([](const std::string&, std::span<const uint8_t>) { return false; });
    CirrantInternal& core = *CirrantInternal::instance();
    core.UpdatePlayerData(std::make_shared<CirrantDictionary>("{\"tag\":\"other\"}"));
    EXPECT_EQ(core.Player()->UserTag(), "other");
    EXPECT_EQ(core.Player()->AuthToken(), "T9-secret");
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(Logged("Failed To Save Users Data: LU: other File: " + UsersFile()));
}

TEST_F(CirrantPlayerResolverTest, RemoveAndUpdateRecords) {
    Resolver::LoadCirrantPlayers();
    auto& users = *Resolver::UsersArray();
    users.addObject(MakeRecord("twice", "u1", "", CirrantLoginType::Cirrant));
    users.addObject(MakeRecord("keep", "u2", "", CirrantLoginType::Cirrant));
    users.addObject(MakeRecord("twice", "u3", "", CirrantLoginType::Cirrant));
    Resolver::RemovePlayer(MakeRecord("twice", "", "", CirrantLoginType::Cirrant));
    ASSERT_EQ(users.count(), 1);
    EXPECT_EQ(users[0]->cirrantTag, "keep");
    EXPECT_EQ(Resolver::GetUserData("p-keep", true), users[0]);
    EXPECT_EQ(Resolver::GetUserData("keep", false), users[0]);
    EXPECT_EQ(Resolver::GetUserData("p-keep", false), nullptr);

    int writes = 0;
    Resolver::SetFileWriter([&writes](const std::string& path, std::span<const uint8_t> bytes) {
        ++writes;
        return platform::FileSystem::WriteFileAtomic(path, bytes);
    });
    // Each sign-in saves the file itself; only the writes of UpdateSaveData are counted.
    SignIn("keep", "u2", "");
    EXPECT_EQ(writes, 1);
    writes = 0;
    auto same = MakeRecord("ignored", "", "", CirrantLoginType::Cirrant);
    same->platformID = "p-keep";
    Resolver::UpdateSaveData(same);
    EXPECT_EQ(writes, 0);

    SignIn("keep", "u2", "new-pw");
    writes = 0;
    auto changed = MakeRecord("", "", "", CirrantLoginType::Cirrant);
    changed->platformID = "p-keep";
    Resolver::UpdateSaveData(changed);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(users[0], changed);
    EXPECT_EQ(users[0]->password, "new-pw");

    SignIn("fresh", "u5", "pw");
    writes = 0;
    Resolver::UpdateSaveData(MakeRecord("", "", "", CirrantLoginType::Email));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(users.count(), 2);
    EXPECT_TRUE(Resolver::CanCallLogin(users[1]));
    EXPECT_FALSE(Resolver::CanCallLogin(MakeRecord("t", "u", "", CirrantLoginType::Cirrant)));
}

TEST_F(CirrantPlayerResolverTest, LegacyImportDeletesEveryKeyAndSavesAtOnce) {
    using platform::Preferences;
    Preferences::SetInt("ZCHJT_CaC", 1);
    Preferences::SetString("ZCHJT_AuthTo", "tok");
    Preferences::SetString("ZCHJT_Tag", "tag");
    Preferences::SetString("ZCHJT_UserID", "uid");
    Preferences::SetString("ZCHJT_Password", "pw");
    Preferences::SetString("ZCHJT_Invite", "inv");
    ASSERT_TRUE(Preferences::Save());

    CirrantPlayer player;
    EXPECT_TRUE(player.Load(""));
    EXPECT_TRUE(CirrantPlayer::ValidCredentials);
    EXPECT_EQ(player.AuthToken(), "tok");
    EXPECT_EQ(player.UserTag(), "tag");
    EXPECT_EQ(player.UserID(), "uid");
    EXPECT_EQ(player.Password(), "pw");
    EXPECT_EQ(player.InviteCode(), "inv");

    Preferences::Reload();  // what the file holds now
    for (const char* key : {"ZCHJT_CaC", "ZCHJT_AuthTo", "ZCHJT_Tag", "ZCHJT_UserID",
                            "ZCHJT_Password", "ZCHJT_Invite"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    // Without the legacy keys a second load resolves the account instead of importing again.
    player.Load("");
    EXPECT_FALSE(Preferences::HasKey("ZCHJT_CaC"));
    EXPECT_EQ(player.AuthToken(), "tok");
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

TEST(CirrantPlayerDataTest, ItsTextShowsOnlyTheLastFourCharactersOfThePlatformId) {
    Record record;
    record.cirrantTag = "alice01";
    record.platformID = "g-0123456789";
    record.userID = "u1";
    const std::string text = record.ToString();
    EXPECT_NE(text.find("platform: ********6789,"), std::string::npos) << text;
    EXPECT_EQ(text.find("012345"), std::string::npos) << text;
}

}  // namespace
}  // namespace town::test

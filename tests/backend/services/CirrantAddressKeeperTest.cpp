// The address keeper against the action peer: the links a reply brings, the table file and the
// shipped copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/core/SignInFixture.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "platform/services/FileSystem.h"

namespace town::test {

using peer::ActionPeer;
namespace {

class CirrantAddressKeeperTest : public SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        savedStart_ = core.SaveStartState();
        CirrantInternal::StartState started = savedStart_;
        started.gameID = "G1";
        core.RestoreStartState(started);
        Restart();
    }
    void TearDown() override {
        core.AddressesKeeper(nullptr);
        core.RestoreStartState(savedStart_);
        SignInFixture::TearDown();
    }
    void Restart() { core.AddressesKeeper(std::make_shared<CirrantAddressKeeper>()); }
    CirrantAddressKeeper& Keeper() { return *core.AddressesKeeper(); }
    CirrantInternal::StartState savedStart_;
    // Runs one "retrieveGameLinks" whose reply data is data.
    void Reply(ActionPeer::Json data) {
        peer.On("retrieveGameLinks", [data](const ActionPeer::Request&) { return data; });
        const size_t before = peer.Requests().size();
        core.CheckForCirrantAddresses();
        ASSERT_TRUE(pump.RunUntil([&] { return peer.Requests().size() > before; }, 300));
        pump.RunFrames(5);
    }
};

TEST_F(CirrantAddressKeeperTest, TheLinksOfAReplyAreMergedSavedAndReadBack) {
    Keeper().SetAddressData(std::make_shared<CirrantDictionary>(
        R"({"AK_Twitter":"https://old.example/t","AK_Homepage":"https://old.example/"})"));
    Reply({{"links",
            {{{"key", "AK_Facebook"}, {"url", "https://example.test/f\u00fcr"}},
             {{"key", "AK_Facebook"}, {"url", "https://example.test/second"}},
             {{"key", ""}, {"url", "https://example.test/nokey"}},
             {{"key", "AK_Twitter"}},
             {{"key", "AK_Homepage"}, {"url", "https://new.example/"}}}}});
    struct Row {
        std::string key;
        std::string url;
    };
    const Row rows[] = {
        {"AK_Facebook", "https://example.test/f\u00fcr"},  // the first of a key, non-ASCII
        {"AK_Twitter", "https://old.example/t"},           // an entry without "url" is skipped
        {"AK_Homepage", "https://new.example/"},           // replaced
        {"AK_Unknown", ""},
        {"", ""},
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as merged" : "read back");
        for (const Row& row : rows) EXPECT_EQ(Keeper().Address(row.key), row.url) << row.key;
        EXPECT_EQ(Cirrant::CirrantAddress("AK_Homepage"), "https://new.example/");
        Restart();
    }
    EXPECT_EQ(Keeper().Address(CirrantAddressKeeper::AddressKeys::Review),
              Keeper().Address(CirrantAddressKeeper::AddressKeys::GoogleStoreReview));
}

TEST_F(CirrantAddressKeeperTest, AReplyWithoutALinkListOrAFailedOneChangesNothing) {
    Keeper().SetAddressData(std::make_shared<CirrantDictionary>(R"({"AK_Twitter":"https://t"})"));
    const std::string saved =
        platform::FileSystem::ReadAllText(temp_.Join("data/Cirrant/CirrantAK.addr")).value_or("");
    for (ActionPeer::Json data : {ActionPeer::Json::object(), ActionPeer::Json{{"links", "x"}}}) {
        Reply(data);
        EXPECT_EQ(Keeper().Address("AK_Twitter"), "https://t");
        EXPECT_EQ(Keeper().Table()->count(), 1);
    }
    peer.Fault("retrieveGameLinks", 1, ActionPeer::Field::TopLevelError);
    Reply({{"links", {{{"key", "AK_Twitter"}, {"url", "https://other"}}}}});
    EXPECT_EQ(Keeper().Address("AK_Twitter"), "https://t");
    EXPECT_EQ(platform::FileSystem::ReadAllText(temp_.Join("data/Cirrant/CirrantAK.addr")), saved);
}

TEST_F(CirrantAddressKeeperTest, ADamagedFileGivesAnEmptyTableAndAFailedSaveKeepsTheMerge) {
    temp_.Write("data/Cirrant/CirrantAK.addr", "{\"AK_Twitter\" : \"https://t\", \"AK_");
    Restart();
    EXPECT_EQ(Keeper().Table()->count(), 0);

    // The folder cannot take the file: the merged table stays in memory.
    std::filesystem::remove_all(temp_.Join("data/Cirrant"));
    temp_.Write("data/Cirrant", "a file where the folder should be");
    Keeper().SetAddressData(std::make_shared<CirrantDictionary>(R"({"AK_Homepage":"https://h"})"));
    EXPECT_EQ(Keeper().Address("AK_Homepage"), "https://h");
    EXPECT_FALSE(Keeper().Save());
}

}  // namespace
}  // namespace town::test

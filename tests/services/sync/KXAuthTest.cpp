// The game's backend delegate on its own: the campaigns, the move of old local data, the
// component log and the server events, with no server behind it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantEvent.h"
#include "backend/services/CirrantVersions.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"
#include "services/sync/SessionSyncService.h"
#include "support/BackendDevice.h"
#include "support/IdleSessionSync.h"
#include "support/LogCapture.h"
#include "support/ScopedService.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Parses a JSON literal into the library's dictionary. The text must not be null, because a
// string_view is built straight from it. The decoder hands back a dictionary, so a bare array has
// to be wrapped in an object first, as the campaign test does.
std::shared_ptr<CirrantDictionary> Json(const char* text) {
    return CirrantJSON::jsonDecode(std::optional<std::string_view>(text), nullptr);
}

// The session's list of server events, or no running session.
class EventList : public IdleSessionSync {
  public:
    // Keeps the caller's vector by reference: the service itself is given away to ScopedService,
    // so the test reads the outcome from its own list, which must outlive this object.
    explicit EventList(std::vector<std::string>& added, bool running = true)
        : added_(added), running_(running) {}
    // Answers false and records nothing when no session runs. That answer is how the delegate can
    // tell an event that was taken from one that was not, and the last test expects a log line
    // only after true.
    bool AddServerEvent(const std::shared_ptr<CirrantEvent>& event) override {
        if (!running_) return false;
        added_.push_back(event->Name);
        return true;
    }

  private:
    std::vector<std::string>& added_;
    bool running_;
};

// Gives each test a KXAuth over a temporary data folder. The campaigns, the debug switches and the
// library core are shared by the whole process, so SetUp puts them in a known state and TearDown
// puts them back.
class KXAuthTest : public TempFolderTest {
  protected:
    static constexpr const char* kDeviceID = "dev-this";

    void SetUp() override {
        TempFolderTest::SetUp();
        // Makes "data" the players' root. A folder written beside it, such as "x", is therefore
        // outside the root and can be reached from it as "../x".
        MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
        KXAuth::campaigns = nullptr;
        CirrantDebug::Reset();
        // The library's own lines reach the captured log.
        CirrantDebug::EnableLogToConsole(true);
        // Built here and not as a plain member, because its key file lies in the temporary folder.
        // The id given is the one a migration falls back to when it is called with an empty old
        // id.
        device_.emplace(temp_.Join("keys/install.key"), kDeviceID);
    }
    void TearDown() override {
        // Detaches the versions service that DownloadedContent may have installed, since it points
        // into the temporary folder, and then restores the modules saved at construction. The base
        // teardown comes last, the reverse of SetUp.
        core_.Versions(nullptr);
        core_.RestoreModuleState(savedModules_);
        KXAuth::campaigns = nullptr;
        CirrantDebug::Reset();
        device_.reset();
        TempFolderTest::TearDown();
    }

    // Downloaded content: one file in the versions' content folder.
    void DownloadedContent() {
        // The file is written before the service is pointed at its folder. Each call writes the
        // file anew and replaces the service, so a loop can call this again after a case that
        // cleared the content.
        temp_.Write("data/Cirrant/Content/Sheet.csv", "a,b");
        auto versions = std::make_shared<CirrantVersions>("http://127.0.0.1:9/");
        versions->SetVersionServer("", "", temp_.Join("data/Cirrant/Content"));
        core_.Versions(versions);
    }
    // Tells whether a migration left the downloaded content alone; the one sheet stands for the
    // whole folder.
    bool ContentKept() const {
        return platform::FileSystem::FileExists(temp_.Join("data/Cirrant/Content/Sheet.csv"));
    }
    std::string Read(const std::string& relative) const {
        return platform::FileSystem::ReadAllText(temp_.Join(relative)).value_or("<none>");
    }
    // Picks the captured lines of one level by their prefix, in the order they were logged. Other
    // lines of that level do not disturb a test, while comparing the whole vector still catches a
    // line that appears twice.
    std::vector<std::string> Lines(LogLevel level, const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& text : log_.Texts(level))
            if (text.starts_with(start)) found.push_back(text);
        return found;
    }

    StaticStateGuard guard_;
    LogCapture log_;
    std::optional<BackendDevice> device_;
    CirrantInternal& core_ = *CirrantInternal::instance();
    // Member initialisers run in the order of declaration, so core_ must stay above this line. The
    // snapshot is taken before SetUp or a test body changes the modules.
    CirrantInternal::ModuleState savedModules_ = core_.SaveModuleState();
    std::shared_ptr<KXAuth> auth_ = std::make_shared<KXAuth>(CirrantPlatformType::Android);
};

// Each case starts with campaigns from an earlier reply, so the result shows that a reply replaces
// them and does not merge. With "shop" sent as B and then C, B stays. An empty group and an absent
// one both become "none". An empty list, no list and a failed request all leave null.
TEST_F(KXAuthTest, TheCampaignReplyKeepsEachDescriptionsFirstGroupAndEndsTheSignIn) {
    struct Case {
        const char* name;
        const char* reply;  // the campaign list; null for none
        bool success;
        const char* campaigns;  // JSON text; null for none
    };
    const Case cases[] = {
        {"two campaigns",
         R"([{"description":"shop","group":"B"},{"description":"tutorial","group":"A"}])", true,
         "{\n\"shop\" : \"B\",\n\"tutorial\" : \"A\"\n}"},
        {"the same description twice",
         R"([{"description":"shop","group":"B"},{"description":"shop","group":"C"}])", true,
         "{\n\"shop\" : \"B\"\n}"},
        {"an empty group", R"([{"description":"shop","group":""},{"description":"tutorial"}])",
         true, "{\n\"shop\" : \"none\",\n\"tutorial\" : \"none\"\n}"},
        {"an empty list", "[]", true, nullptr},
        {"no list", nullptr, true, nullptr},
        {"a failed request", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this earlier value, the cases that expect null would pass even if the reply were
        // ignored.
        KXAuth::campaigns = Json(R"({"earlier":"X"})");
        auth_->CirrantAuthorizing = true;
        std::shared_ptr<CirrantArray<CirrantObjectBase>> list;
        if (c.reply) {
            // The decoder returns a dictionary, so the list is wrapped and then taken out again:
            // "[]" is parsed as {"campaigns":[]} and the empty array is read back by its key.
            auto wrapped = Json((std::string("{\"campaigns\":") + c.reply + "}").c_str());
            list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                wrapped->objectWithKey("campaigns"));
            // A failed cast would leave a null list and quietly turn "an empty list" into a second
            // run of "no list", which expects the same result.
            ASSERT_TRUE(list);
        }
        auth_->OnRetrieveCampaign(c.success, nullptr, list, nullptr);
        // Checked for every case: the sign-in ends on a failed request and on an empty reply too,
        // otherwise the flag would stay set with nothing left to clear it.
        EXPECT_FALSE(auth_->CirrantAuthorizing);
        if (c.campaigns) {
            ASSERT_TRUE(KXAuth::campaigns);
            // Comparing the text also fixes the order of the keys, which follows the order of the
            // reply.
            EXPECT_EQ(KXAuth::campaigns->ToJsonString(), c.campaigns);
        } else {
            EXPECT_EQ(KXAuth::campaigns, nullptr);
        }
    }
}

TEST_F(KXAuthTest, AFailedAuthorisationIsLoggedAndEndsTheSignIn) {
    auth_->CirrantAuthorizing = true;
    // The message of the error reaches the log line; the code -3 does not appear in it.
    auth_->OnAuthorize(false, std::make_shared<CirrantError>("Invalid Credentials", -3), nullptr,
                       nullptr);
    EXPECT_FALSE(auth_->CirrantAuthorizing);
    EXPECT_EQ(
        Lines(LogLevel::Error, "Cirrant: Error: Authorization"),
        std::vector<std::string>{"Cirrant: Error: Authorization Failed: Invalid Credentials"});
}

// The campaigns are reached through the class and not through one KXAuth, so dropping the object
// would not clear them. The reset has to do it, or the next user would start with the groups of
// the last one.
TEST_F(KXAuthTest, AResetForgetsTheCampaigns) {
    KXAuth::campaigns = Json(R"({"shop":"B"})");
    auth_->ResetAuth();
    EXPECT_EQ(KXAuth::campaigns, nullptr);
}

// The old player folders of a device that played before the backend accounts: the map of old
// ids to folders, and a file outside the players' root that no migration may reach.
class MigrateLocalDataTest : public KXAuthTest {
  protected:
    // The base runs first because it makes the temporary folder and sets the root. The map leads
    // from an id to a folder name, "old-dev" to "p_old-dev", and each folder holds a different
    // text, so the copied game.json shows which one was the source.
    void SetUp() override {
        KXAuthTest::SetUp();
        temp_.Write("data/player_map", R"({"old-dev":"p_old-dev","dev-this":"p_dev-this"})");
        temp_.Write("data/p_old-dev/game.json", "old game");
        // A second file beside game.json. Were "../x" accepted as a target, this one would turn up
        // in x, where no actions.json exists beforehand.
        temp_.Write("data/p_old-dev/actions.json", "old actions");
        temp_.Write("data/p_dev-this/game.json", "device game");
        temp_.Write("x/game.json", "sentinel");
        DownloadedContent();
    }
};

// An empty old id stands for the device's own: "dev-this" is looked up in the map, gives
// "p_dev-this", and the user's game.json reads "device game". The content is cleared only when
// data was really copied; with an existing user folder or no user id, both the folder and the
// content stay as they were.
TEST_F(MigrateLocalDataTest, CopiesTheOldPlayersDataOnceIntoTheNewUsersFolder) {
    struct Case {
        const char* name;
        const char* qvrPlayerID;
        const char* cirrantUserID;
        CirrantLoginType loginType;
        const char* existing;  // game.json already in the user's folder; null for no folder
        const char* game;      // the user's game.json afterwards
        bool contentCleared;
    };
    const Case cases[] = {
        {"the old id", "old-dev", "user-1", CirrantLoginType::Device, nullptr, "old game", true},
        {"the device id for none", "", "user-1", CirrantLoginType::Device, nullptr, "device game",
         true},
        {"the device id for a backend login", "", "user-1", CirrantLoginType::Cirrant, nullptr,
         "device game", true},
        {"a user that has a folder already", "old-dev", "user-1", CirrantLoginType::Device, "mine",
         "mine", false},
        {"no user", "old-dev", "", CirrantLoginType::Device, nullptr, "<none>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the folder user-1. Left in place, the copy made by the first case would
        // turn every later one into "a user that has a folder already".
        platform::FileSystem::DeleteDirectory(temp_.Join("data/user-1"));
        if (c.existing) temp_.Write("data/user-1/game.json", c.existing);
        // A case that migrates clears the content, so it is put back before each call; otherwise
        // the check below would report on an earlier case.
        DownloadedContent();
        auth_->MigrateLocalData(c.qvrPlayerID, c.cirrantUserID, c.loginType);
        EXPECT_EQ(Read("data/user-1/game.json"), c.game);
        EXPECT_EQ(ContentKept(), !c.contentCleared);
    }
    EXPECT_EQ(Read("x/game.json"), "sentinel");
}

// A name must be a single folder directly under the root. "../x" leads to the sentinel's folder,
// "user-1/x" stays inside the root but names two levels, and "/tmp" ignores the root altogether.
// The rule holds for the old id, which is the source, as well as for the user's tag, which is the
// target.
TEST_F(MigrateLocalDataTest, AFolderNameOutsideThePlayersRootMigratesNothing) {
    struct Case {
        const char* name;
        const char* qvrPlayerID;
        const char* cirrantUserID;
        const char* refused;
    };
    const Case cases[] = {
        {"the user's tag", "old-dev", "../x", "../x"},
        {"a tag of two folders", "old-dev", "user-1/x", "user-1/x"},
        // Refused, the old id must not fall back to another device's folder of the map.
        {"the old id", "../x", "user-1", "../x"},
        {"an absolute old id", "/tmp", "user-1", "/tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected vector holds exactly one refusal, so the lines of the previous case have to
        // go first.
        log_.ClearLines();
        auth_->MigrateLocalData(c.qvrPlayerID, c.cirrantUserID, CirrantLoginType::Device);
        // For the tag of two folders this shows that not even its first part was created. For the
        // refused old ids it shows that nothing was copied from the device's own folder instead.
        EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("data/user-1")));
        EXPECT_EQ(Read("x/game.json"), "sentinel");
        // The sentinel would also survive a copy that skips files already present; a new
        // actions.json would give such a copy away.
        EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("x/actions.json")));
        // No case here migrates, so the content written once in SetUp has to last through the
        // whole loop.
        EXPECT_TRUE(ContentKept());
        EXPECT_EQ(Lines(LogLevel::Error, "Refused player folder: "),
                  std::vector<std::string>{std::string("Refused player folder: ") + c.refused});
    }
}

// When the old id is empty, the line names the id really used, here "dev-this". The two calls use
// different users because a user whose folder exists is not migrated again.
TEST_F(MigrateLocalDataTest, TheMigrationLineNamesTheIdAndItsLoginType) {
    auth_->MigrateLocalData("old-dev", "user-2", CirrantLoginType::Email);
    auth_->MigrateLocalData("", "user-3", CirrantLoginType::Device);
    EXPECT_EQ(Lines(LogLevel::Info, "Cirrant: Migration ID: "),
              (std::vector<std::string>{"Cirrant: Migration ID: old-dev : Email",
                                        "Cirrant: Migration ID: dev-this : Device"}));
}

TEST_F(KXAuthTest, AComponentLineShowsTheModuleAndItsData) {
    // The data follows the module name on a new line. The second call passes null data and fails,
    // and its line ends after the name, still at Warning level.
    auth_->OnComponentFinished(true, "retrieveDailyBonusCalendar", nullptr,
                               Json(R"({"day":3,"gift":{"did":201}})"), nullptr);
    auth_->OnComponentFinished(false, "moveAccount", nullptr, nullptr, nullptr);
    EXPECT_EQ(Lines(LogLevel::Warning, "KXAuth: "),
              (std::vector<std::string>{"KXAuth: OnComponentFinished: retrieveDailyBonusCalendar\n"
                                        "{\n\"day\" : 3,\n\"gift\" : {\n\"did\" : 201\n}\n}",
                                        "KXAuth: OnComponentFinished: moveAccount"}));
}

TEST_F(KXAuthTest, AComponentLineHidesTokensAndPasswordsAtAnyDepth) {
    // Puts a hidden key at three depths: at the top, inside an object, and inside an object within
    // an array. "tag" and "os" sit beside hidden keys and must come through unchanged, so masking
    // goes by key and not by branch.
    auto data = Json(R"({"authToken":"tok-1","user":{"password":"pw-1","tag":"kept",)"
                     R"("devices":[{"token":"push-1","os":"android"}]}})");
    auth_->OnComponentFinished(true, "addCredentialsToUser", nullptr, data, nullptr);
    EXPECT_EQ(Lines(LogLevel::Warning, "KXAuth: "),
              std::vector<std::string>{
                  "KXAuth: OnComponentFinished: addCredentialsToUser\n"
                  "{\n\"authToken\" : \"***\",\n\"user\" : {\n\"password\" : \"***\",\n"
                  "\"tag\" : \"kept\",\n\"devices\" : [\n{\n\"token\" : \"***\",\n"
                  "\"os\" : \"android\"\n}\n]\n}\n}"});
    // The reply itself keeps its values for the other delegates.
    EXPECT_EQ(CirrantValue::ToText(data->cirrantValue("authToken")), "tok-1");
}

// The same event is sent in three settings. Only the last one has a session that takes it, and
// only there is the "Adding Event" line logged.
TEST_F(KXAuthTest, AServerEventGoesToTheRunningSessionOnly) {
    auto event = std::make_shared<CirrantEvent>(Json(R"({"event_name":"spring_sale"})"));
    std::vector<std::string> added;
    {
        SCOPED_TRACE("no session service");
        auth_->OnRecievedEvent(nullptr, event);
        EXPECT_EQ(Lines(LogLevel::Info, "Cirrant: spring_sale"), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("no running session");
        // The service is present but refuses the event, which differs from having no service at
        // all; the log must stay silent in both.
        ScopedService<SessionSyncService> stopped(std::make_unique<EventList>(added, false));
        auth_->OnRecievedEvent(nullptr, event);
        EXPECT_EQ(added, std::vector<std::string>{});
        EXPECT_EQ(Lines(LogLevel::Info, "Cirrant: spring_sale"), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("a running session");
        ScopedService<SessionSyncService> running(std::make_unique<EventList>(added));
        // A null event arrives first and must add nothing: the list afterwards holds just the one
        // real event.
        auth_->OnRecievedEvent(nullptr, nullptr);
        auth_->OnRecievedEvent(nullptr, event);
        EXPECT_EQ(added, std::vector<std::string>{"spring_sale"});
        EXPECT_EQ(Lines(LogLevel::Info, "Cirrant: spring_sale"),
                  std::vector<std::string>{"Cirrant: spring_sale: Adding Event"});
    }
}

}  // namespace
}  // namespace town::test

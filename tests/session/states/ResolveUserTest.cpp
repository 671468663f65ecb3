// The account-resolution state on known accounts: the conflict's dialogs, the server game's
// reply, the save choice with its two buttons, and the migration reply with its folder move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/SaveGameScreen.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/ResolveUser.h"
#include "support/LogCapture.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ShippedGuiContent.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::FileSystem;
using Account = Session::ResolveUser::Account;
using Names = std::vector<std::string>;

// The tag names the account's folder under "data", while the platform ID is what a migration
// request carries. Record("old", "old-1", ...) thus owns "data/old" but is sent as "old-1".
Account Record(const std::string& tag, const std::string& platformID, CirrantLoginType type) {
    auto r = std::make_shared<CirrantKnownAccounts::CirrantPlayerData>();
    r->cirrantTag = tag;
    r->platformID = platformID;
    r->userID = "u-" + tag;
    r->loginType = type;
    return r;
}

// A saved game at this level whose playtime.last is last, with gold and jelly.
std::string Save(int level, int last) {
    // Gold is resource 3 with 500 earned and jelly resource 2 with 7. Both are the same at each
    // level, so the save screen's money and the "Jelly:7 Money:500" of the confirmation come from
    // here.
    return R"({"farm":{"resources":[{"did":3,"amount_earned":500},{"did":2,"amount_earned":7}]},)"
           R"("playtime":{"level":)" +
           std::to_string(level) + R"(,"last":)" + std::to_string(last) + "}}";
}

// A reply context of the server-game request: its sessions, or an error.
std::shared_ptr<CirrantContext> Reply(const std::string& sessionJson, bool error = false) {
    // The session list is set even when it is empty, so a reply without a game differs from a
    // failed one by the missing "error_message" alone.
    auto context = std::make_shared<CirrantContext>();
    if (error) context->setValue(std::make_shared<CirrantError>("timed out", -7), "error_message");
    auto sessions = std::make_shared<CirrantArray<CirrantObjectBase>>();
    if (!sessionJson.empty()) sessions->addObject(std::make_shared<CirrantDictionary>(sessionJson));
    context->setValue(sessions, "custom");
    return context;
}

// A session with a GUI in a temporary persistent folder; the signed-in player is "me" and the
// state's backend calls are recorded instead of sent.
class ResolveUserTest : public ::testing::Test {
  protected:
    // The order matters: the GUI content comes before the host, the host before the session, and
    // the persistent paths before the known accounts are loaded. The signed-in user is set on the
    // shared Cirrant player, so the previous one is kept for TearDown.
    void SetUp() override {
        // The states the resolution goes on to do nothing here.
        for (const char* name : {"CheckPatching", "Authorizing"}) {
            // Tests process the queued changes between rows, which enters these states; the idle
            // one keeps the real ones from running.
            Session::RegisteredState* row = Session::FindState(name);
            saved_.emplace_back(row, row->state);
            row->state = &idle_;
        }
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        host_->Run(1);
        session_ = std::make_unique<Session>();
        host_->Run(1);
        // Taken before the state under test opens anything, so that a test can tell the state's
        // own screens from what was there already.
        base_ = Top();
        // Both paths lead to the same temporary folder, so the files a test writes under "data"
        // are the ones the state reads and changes.
        platform::Folders::SetPersistentDataPath(temp_.Join("data"));
        MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
        Language::Init("");
        Language::SwitchLanguage(LanguageCode::EN);
        savedUser_ = Cirrant::Player()->UserData();
        Cirrant::Player()->SetUserData(std::make_shared<CirrantDictionary>(R"({"tag": "me"})"),
                                       true);
        session_->SetThePlayer(std::make_shared<Player>("me"));
        // Accounts remembered from an earlier test are dropped first and the list is then loaded
        // with the temporary folder in place.
        CirrantPlayerResolver::ForgetUsers();
        CirrantPlayerResolver::LoadCirrantPlayers();
        // Only the timestamp is noted and the reply callback is left alone. No answer arrives by
        // itself; a test delivers one through Answer.
        state_.backend.loadRemoteGame = [this](int64_t timestamp, const auto&, Session&) {
            calls_.push_back("load " + std::to_string(timestamp));
        };
        // Each call becomes one text with the source first and the target second, as ID:type.
        // "migrate old-1:5 :0" means source "old-1" of type 5 and a target with an empty ID and
        // type 0.
        state_.backend.migrate = [this](const std::string& src, CirrantLoginType srcType,
                                        const std::string& target, CirrantLoginType targetType,
                                        const auto&) {
            calls_.push_back("migrate " + src + ":" + std::to_string(int(srcType)) + " " + target +
                             ":" + std::to_string(int(targetType)));
        };
        // Reads the flag at the time of the call, so a test can go offline between two rows.
        state_.backend.isOnline = [this] { return online_; };
    }
    // The state is left while its session and the GUI still exist. The registry gets its own
    // states back only after the session is gone, but before the idle state, a member of this
    // fixture, is destroyed.
    void TearDown() override {
        state_.OnLeave(*session_);
        CirrantPlayerResolver::ForgetUsers();
        Cirrant::Player()->SetUserData(
            savedUser_ ? savedUser_ : std::make_shared<CirrantDictionary>(), true);
        session_.reset();
        host_.reset();
        MVUtils::ApplicationPersistentDataPath.clear();
        Language::Reset();
        ForgetShippedGuiContent();
        for (auto& [row, state] : saved_) row->state = state;
    }

    // A conflict between these accounts waits for the player.
    void Conflict(Account platform, Account last, Account device) {
        // Each of the three accounts may be null, which stands for an account that is not there.
        // The resolver is handed to the session's Auth, where the state finds it when it is
        // entered.
        auto resolver = std::make_shared<CirrantPlayerResolver>();
        resolver->ResolvePlatformData = std::move(platform);
        resolver->ResolveLastUserData = std::move(last);
        resolver->ResolveDeviceData = std::move(device);
        session_->Auth()->AwaitAccountChoice(resolver);
    }
    // Entered on a conflict whose last account "old" (a platform account) left a level 9 game
    // played at 300; the server is asked for the signed-in player's game.
    void EnterWithLastAccountsGame() {
        Conflict(Record("me", "gp-1", CirrantLoginType::Device),
                 Record("old", "old-1", CirrantLoginType::Amazon),
                 Record("dev", "dev-1", CirrantLoginType::Device));
        state_.OnEnter(*session_);
        // Written after entering, which is early enough: the game is read when the server's reply
        // is handled, as the level 9 on the choice screen shows.
        temp_.Write("data/old/game.json", Save(9, 300));
    }
    // Reads the queue without emptying it. Tests with several rows call ProcessStateChanges at the
    // end of each, or the next row would see the old names too.
    Names Queued() const {
        Names names;
        for (const auto& change : session_->QueuedStateChanges()) names.push_back(change.state);
        return names;
    }
    static KXGUIScreen* Top() { return KXGUI::GetInstance()->PeekGUIScreen(); }
    // Null when the top screen is of another kind, so it also serves to check that no dialog lies
    // on top.
    static KXGUIConfirmationDialog* TopDialog() {
        return dynamic_cast<KXGUIConfirmationDialog*>(Top());
    }
    // A failed assertion here returns from Press only: the test is marked as failed but goes on
    // with its next line.
    static void Press(KXGUIElement& screen, const char* button) {
        auto found = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(button));
        ASSERT_NE(found, nullptr) << button;
        found->MockClick();
    }
    std::string File(const std::string& relative) const {
        return FileSystem::ReadAllText(temp_.Join("data/" + relative)).value_or("<none>");
    }
    // The error log since the last MarkLogs holds the text.
    void MarkLogs() { logMark_ = LogCapture::ErrorLog().size(); }
    // The search starts at the mark, so lines logged by earlier rows do not count. An empty text
    // is found at once, which lets a row without an expected line pass.
    bool Logged(const std::string& text) const {
        const std::string log = LogCapture::ErrorLog();
        return log.size() >= logMark_ && log.find(text, logMark_) != std::string::npos;
    }
    // The reply is handed over first and one update follows; dialogs, files and queued states are
    // looked at only after both.
    void Answer(const std::shared_ptr<CirrantContext>& context) {
        state_.OnLoadRemoteGame(context);
        state_.OnUpdate(*session_);
    }

    // Has no behaviour of its own beyond the base class. The registry points at this member during
    // a test, so TearDown must put the old states back.
    class Idle : public Session::State {
      public:
        Idle() : State("Session+Idle") {}
    } idle_;
    // The replaced registry rows with their original states.
    std::vector<std::pair<Session::RegisteredState*, Session::State*>> saved_;
    std::shared_ptr<CirrantDictionary> savedUser_;
    // The screens under the resolution's own (the session's scratch layer).
    KXGUIScreen* base_ = nullptr;
    TempFolder temp_;
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    std::unique_ptr<Session> session_;
    // The fixture's own state object, not the registry's. Tests call its methods directly, so its
    // backend hooks can be replaced without touching the shared one.
    Session::ResolveUser state_;
    Names calls_;
    bool online_ = true;
    Names sounds_;
    // The recorder writes into sounds_, which is declared before it and is therefore destroyed
    // after it.
    ScopedService<SoundService> soundScope_{std::make_unique<RecordingSounds>(
        [this](const std::string& id, float) { sounds_.push_back(id); })};
    size_t logMark_ = 0;
    LogCapture logs_;
};

TEST_F(ResolveUserTest, WithoutAConflictThePatchCheckIsRequestedAtOnce) {
    state_.OnEnter(*session_);
    // No conflict was set up, so entering alone queues the next state and neither the server nor
    // the player is asked.
    EXPECT_EQ(Queued(), Names{"CheckPatching"});
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(TopDialog(), nullptr);
    // The loading screen, without its bar, lies over what was there.
    ASSERT_NE(Top(), base_);
    // The meter is part of the loading screen even when it is not shown, so finding it identifies
    // the screen.
    EXPECT_NE(Top()->FindChild("progress_meter"), nullptr);
}

TEST_F(ResolveUserTest, TheConflictsAccountsChooseTheServerRequestOrADialog) {
    const struct {
        // The platform account decides first. With one, a last account of type Device leads to the
        // server and a last account of type Cirrant to the welcome message. Without one, the
        // message depends on the connection and on whether "data/me" holds a game.
        const char* name;
        bool platform;
        CirrantLoginType last;
        bool online;
        bool localGame;
        const char* message;  // empty: the server is asked
    } cases[] = {
        {"platform, last was the device", true, CirrantLoginType::Device, true, false, ""},
        {"platform, last was another", true, CirrantLoginType::Cirrant, true, false,
         "me, welcome back! You keep playing as me, with the game service linked to your town."},
        {"online, a local game", false, CirrantLoginType::Cirrant, true, true,
         "You are not signed in to the game service. Your town on this device is kept."},
        {"online, no local game", false, CirrantLoginType::Cirrant, true, false,
         "You are not signed in to the game service. A new town is started on this device."},
        {"offline, no local game", false, CirrantLoginType::Cirrant, false, false,
         "You are offline and not signed in to the game service. A new town is started on this "
         "device."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        online_ = c.online;
        // Removes the game of an earlier row, since the rows without a local game depend on the
        // folder being gone.
        FileSystem::DeleteDirectory(temp_.Join("data/me"));
        if (c.localGame) temp_.Write("data/me/game.json", Save(3, 100));
        // The last and the device account share the ID "dev-1" in each row, so the last account's
        // type is what separates the first two rows.
        Conflict(c.platform ? Record("me", "gp-1", CirrantLoginType::GoogleGS) : nullptr,
                 Record("last", "dev-1", c.last), Record("dev", "dev-1", CirrantLoginType::Device));
        state_.OnEnter(*session_);
        if (std::string(c.message).empty()) {
            // The request is expected once, with -1 as its timestamp, and nothing may be queued
            // while the answer is outstanding.
            EXPECT_EQ(calls_, Names{"load -1"});
            EXPECT_TRUE(Queued().empty());
            continue;
        }
        EXPECT_TRUE(calls_.empty());
        KXGUIConfirmationDialog* dialog = TopDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ChildText("title_label"), "Your saved game");
        EXPECT_EQ(dialog->ChildText("message_label"), c.message);
        EXPECT_EQ(dialog->ChildText("okay_label"), "Play");
        // Drops the sounds made so far, so that only the button's own sound is compared.
        sounds_.clear();
        Press(*dialog, "okay_button");
        EXPECT_EQ(sounds_, Names{"Accept"});
        EXPECT_EQ(TopDialog(), nullptr) << "the dialog is released";
        EXPECT_EQ(Queued(), Names{"CheckPatching"});
        // Empties the queue for the next row by entering the idle state that stands in for
        // "CheckPatching".
        session_->ProcessStateChanges();
    }
}

TEST_F(ResolveUserTest, TheServerGamesReplyFallsBackOrWritesOrAsksAgain) {
    // The last account is the signed-in one, so both local games are the same file,
    // "data/me/game.json". The state is not entered; the replies are handed to it directly.
    Conflict(Record("me", "gp-1", CirrantLoginType::Device),
             Record("me", "dev-1", CirrantLoginType::Device),
             Record("dev", "dev-1", CirrantLoginType::Device));
    // With equal times, as in the second row with 500 on both sides, the server's level 4 game
    // replaces the local level 2 one without a question. Where no server game can be read, the
    // local file stays untouched, even if it is not valid JSON.
    const struct {
        const char* name;
        bool error;
        const char* server;
        const char* local;  // "game.json" of the signed-in (and last) account; "" none
        const char* message;
        const char* game;  // "game.json" afterwards, "S" for the server game
    } cases[] = {
        {"failed, a local game", true, "", "{\"x\":1}",
         "The server could not be reached. You play the town on this device.", "{\"x\":1}"},
        {"equal times: the server game, no screen", false, "S", "L", "", "S"},
        {"neither can be read", false, "", "not json", "", "not json"},
    };
    const std::string server = Save(4, 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileSystem::DeleteDirectory(temp_.Join("data/me"));
        // Only "L" is replaced by a generated save; any other text goes into the file as it
        // stands.
        const std::string local = std::string(c.local) == "L" ? Save(2, 500) : c.local;
        if (!local.empty()) temp_.Write("data/me/game.json", local);
        // Old actions belong to the old local game: they must be cleared when the server's game is
        // written and kept when the local one stays.
        temp_.Write("data/me/actions.json", "[{\"type\":\"old\"}]");
        Answer(Reply(std::string(c.server) == "S" ? server : "", c.error));
        if (std::string(c.message).empty()) {
            EXPECT_EQ(TopDialog(), nullptr);
        } else {
            ASSERT_NE(TopDialog(), nullptr);
            EXPECT_EQ(TopDialog()->ChildText("message_label"), c.message);
            Press(*TopDialog(), "okay_button");
        }
        const bool written = std::string(c.game) == "S";
        // All three rows end in the same request, either at once or after the dialog's button was
        // pressed.
        EXPECT_EQ(Queued(), Names{"CheckPatching"});
        if (written) {
            // Both sides are parsed and written again, so differences in spacing do not count.
            EXPECT_EQ(Json::Write(Json::Parse(File("me/game.json"))),
                      Json::Write(Json::Parse(server)));
            EXPECT_EQ(File("me/actions.json"), "");
        } else {
            EXPECT_EQ(File("me/game.json"), local);
            EXPECT_EQ(File("me/actions.json"), "[{\"type\":\"old\"}]");
        }
        session_->ProcessStateChanges();
    }
}

TEST_F(ResolveUserTest, TheLegacyAndTheDirectConversionWriteTheSameServerGame) {
    Conflict(Record("me", "gp-1", CirrantLoginType::Device),
             Record("me", "dev-1", CirrantLoginType::Device),
             Record("dev", "dev-1", CirrantLoginType::Device));
    // The settings are shared by the process, so they are kept whole here and restored after the
    // loop.
    const KXSettings::State saved = KXSettings::SaveState();
    const std::string server = Save(4, 500);
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy" : "direct");
        KXSettings::State settings = saved;
        // Only this one setting differs between the two rounds; each starts from a copy of the
        // saved settings.
        settings.useLegacySaveLoad = legacy;
        KXSettings::RestoreState(settings);
        // The local game is written afresh because the first round replaced it. Its time equals
        // the server's, 500, so the server game is taken without the choice screen.
        temp_.Write("data/me/game.json", Save(2, 500));
        Answer(Reply(server));
        EXPECT_EQ(Json::Write(Json::Parse(File("me/game.json"))), Json::Write(Json::Parse(server)));
        session_->ProcessStateChanges();
    }
    KXSettings::RestoreState(saved);
}

TEST_F(ResolveUserTest, AFailedReplyWithoutALocalGameAsksTheServerAgainFromItsDialog) {
    // No game was written for the signed-in player and no conflict is set, so there is nothing to
    // fall back on and the dialog can only offer another try.
    Answer(Reply("", true));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(TopDialog(), nullptr);
        EXPECT_EQ(TopDialog()->ChildText("message_label"),
                  "Your town could not be loaded. Please check your connection and try again.");
        EXPECT_EQ(TopDialog()->ChildText("okay_label"), "OK");
        Press(*TopDialog(), "okay_button");
        EXPECT_EQ(TopDialog(), nullptr) << "the dialog is released";
        // Each press sends one request: one call after the first round, two after the second.
        EXPECT_EQ(calls_.size(), size_t(round + 1));
        EXPECT_TRUE(Queued().empty());
        // Only the first round gets another failed reply, which opens the dialog for the second.
        // After the second press the request is left without an answer.
        if (round == 0) Answer(Reply("", true));
    }
    // The second ask succeeds with no game anywhere: the last account is migrated in.
    Conflict(Record("me", "gp-1", CirrantLoginType::Device),
             Record("old", "old-1", CirrantLoginType::Cirrant),
             Record("dev", "dev-1", CirrantLoginType::Device));
    state_.OnEnter(*session_);
    // Drops the calls noted so far, so that the migration is the only one left to compare.
    calls_.clear();
    // This reply has no error but an empty session list, and neither "me" nor "old" has a game
    // file. The dialog's button then sends the last account, by its ID "old-1", as the source.
    Answer(Reply(""));
    ASSERT_NE(TopDialog(), nullptr);
    Press(*TopDialog(), "okay_button");
    EXPECT_EQ(calls_, Names{"migrate old-1:0 :0"});
}

TEST_F(ResolveUserTest, DifferentTimesShowTheChoiceWhoseButtonsWriteOrMigrate) {
    // The last account's game was played at 300 and the server's at 500. The times differ, so the
    // player is asked instead of one game being taken.
    EnterWithLastAccountsGame();
    const std::string server = Save(4, 500);
    for (const char* side : {"server", "local, no", "local, yes"}) {
        SCOPED_TRACE(side);
        calls_.clear();
        // The round that picks the server writes into this folder, so it is cleared each time. The
        // game in "data/old" is left alone and supplies the local side in all three rounds.
        FileSystem::DeleteDirectory(temp_.Join("data/me"));
        temp_.Write("data/me/actions.json", "[1]");
        Answer(Reply(server));
        auto* screen = dynamic_cast<SaveGameScreen*>(Top());
        ASSERT_NE(screen, nullptr);
        // The left-hand values come from Save(4, 500), the local level from Save(9, 300).
        EXPECT_EQ(screen->level_server->Text(), "4");
        EXPECT_EQ(screen->money_server->Text(), "500");
        EXPECT_EQ(screen->level_local->Text(), "9");
        EXPECT_EQ(screen->btnName_server->Text(), "Keep and play");
        EXPECT_EQ(screen->btnName_local->Text(), "Link and play");
        EXPECT_EQ(screen->messageLabel3->Text(), "Which town do you want to play?");
        EXPECT_EQ(screen->messageLabel2_bottom->Text(), "Pick one to keep playing.");
        if (std::string(side) == "server") {
            Press(*screen, "server_button");
            // Picking the server's game closes the matter at once: the game is written, the
            // actions are emptied and the next state is queued.
            EXPECT_FALSE(screen->IsActive());
            EXPECT_EQ(Json::Write(Json::Parse(File("me/game.json"))),
                      Json::Write(Json::Parse(server)));
            EXPECT_EQ(File("me/actions.json"), "");
            EXPECT_EQ(Queued(), Names{"CheckPatching"});
            session_->ProcessStateChanges();
        } else {
            // The local game belongs to another account, so the choice needs a confirmation first;
            // the save screen is inactive while the dialog is open.
            Press(*screen, "local_button");
            EXPECT_FALSE(screen->IsActive());
            ASSERT_NE(TopDialog(), nullptr);
            // The numbers after the bars are those of the local game, level 9 with 7 jelly and 500
            // gold, not the server's.
            EXPECT_EQ(TopDialog()->ChildText("message_label"),
                      "Link me to the town on this device? The town on the game service, if any, "
                      "will be replaced.||Level:9 Jelly:7 Money:500");
            const bool yes = std::string(side) == "local, yes";
            Press(*TopDialog(), yes ? "okay_button" : "cancel_button");
            // Either button releases the dialog and uncovers the save screen. Cancelling makes it
            // active again for another choice; after a yes it stays inactive while the migration
            // runs.
            EXPECT_EQ(Top(), screen);
            EXPECT_EQ(screen->IsActive(), !yes);
            // The source is the last account, an Amazon one, sent as type 5; the target is empty.
            EXPECT_EQ(calls_, yes ? Names{"migrate old-1:5 :0"} : Names{});
            // A yes only sends the request. Files are moved when the migration's reply arrives, so
            // there is still no game in this folder.
            EXPECT_EQ(File("me/game.json"), "<none>");
            EXPECT_TRUE(Queued().empty());
        }
        // Removes the save screen, so that the next round finds its own on top.
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(ResolveUserTest, WithoutAServerGameTheLocalOneIsOfferedAndKeptAsItIs) {
    EnterWithLastAccountsGame();
    // With an empty reply, the signed-in player's own game, level 6 at 200, takes the server's
    // side of the screen. The last account's level 9 stays on the local side.
    temp_.Write("data/me/game.json", Save(6, 200));
    temp_.Write("data/me/actions.json", "[1]");
    Answer(Reply(""));
    auto* screen = dynamic_cast<SaveGameScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->level_server->Text(), "6");
    EXPECT_EQ(screen->level_local->Text(), "9");
    Press(*screen, "server_button");
    // Compared as plain text: the game was already in place, so keeping it must neither rewrite
    // the file nor clear the actions.
    EXPECT_EQ(File("me/game.json"), Save(6, 200));
    EXPECT_EQ(File("me/actions.json"), "[1]");
    EXPECT_EQ(Queued(), Names{"CheckPatching"});
    KXUIBuilder::ReleaseTopScreen();
}

TEST_F(ResolveUserTest, TheMigrationReplyMovesTheSourceFolderInOrKeepsTheTown) {
    // The tag in the reply names the folder to take over. A failed move still goes on to
    // "Authorizing" with the old town, whereas a refused tag or an error reply shows the dialog
    // and leads to "CheckPatching".
    const struct {
        const char* name;
        const char* sourceTag;
        bool error;
        bool failMove;
        Names queued;  // empty: the error dialog shows
        const char* meGame;
        const char* log;
    } cases[] = {
        {"same tag", "me", false, false, {"Authorizing"}, "mine", ""},
        {"another tag", "old", false, false, {"Authorizing"}, "theirs", ""},
        {"a failed move", "old", false, true, {"Authorizing"}, "mine", "MigrationError: "},
        {"a tag outside",
         "../outside",
         false,
         false,
         {},
         "mine",
         "Refused player folder: ../outside"},
        {"an empty tag", "", false, false, {}, "mine", "Refused player folder: "},
        {"an error reply", "old", true, false, {}, "mine", "ProcessMigrationResults: boom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkLogs();
        // The whole temporary folder is rebuilt for each row, because a successful move changes
        // both "data/me" and "data/old".
        FileSystem::DeleteDirectory(temp_.Path());
        temp_.Write("data/me/game.json", "mine");
        temp_.Write("data/old/game.json", "theirs");
        // Lies beside "data", just where the tag "../outside" would lead from inside it. Its text
        // must be the same after each row.
        temp_.Write("outside/game.json", "sentinel");
        // The accounts do not matter here; the call only puts the session in need of a resolution,
        // so that the check below shows that the reply ended it.
        Conflict(nullptr, nullptr, nullptr);
        // Fails only when the source path contains "/old". Other moves still go through, so the
        // player's own folder can be restored after the failure.
        state_.backend.moveFolder = [&c](const std::string& from, const std::string& to) {
            return !(c.failMove && from.find("/old") != std::string::npos) &&
                   FileSystem::Move(from, to);
        };
        auto context = std::make_shared<CirrantContext>();
        // The source account is taken from the reply's "user_data", not from the conflict, so the
        // row's tag goes in here.
        context->setValue(Record(c.sourceTag, "src-1", CirrantLoginType::Cirrant), "user_data");
        if (c.error) context->setValue(std::make_shared<CirrantError>("boom", 3), "error_message");
        state_.OnMigrationComplete(context);
        state_.OnUpdate(*session_);

        // Holds for each row: a failed or refused migration also ends the wait for the player's
        // choice.
        EXPECT_FALSE(session_->Auth()->AccountResolveRequired());
        EXPECT_EQ(File("me/game.json"), c.meGame);
        EXPECT_EQ(FileSystem::ReadAllText(temp_.Join("outside/game.json")).value_or(""),
                  "sentinel");
        // No folder under this name may be left behind, whether the move succeeded, failed or was
        // never tried.
        EXPECT_FALSE(FileSystem::Exists(temp_.Join("data/me~migrating")));
        EXPECT_TRUE(Logged(c.log));
        if (c.queued.empty()) {
            ASSERT_NE(TopDialog(), nullptr);
            EXPECT_EQ(TopDialog()->ChildText("title_label"), "Migration Error");
            EXPECT_EQ(TopDialog()->ChildText("message_label"),
                      "An error occured in the migrations");
            EXPECT_TRUE(Queued().empty());
            Press(*TopDialog(), "okay_button");
            // After an error the game goes on with the unchanged town, so the patch check follows
            // and not a new sign-in.
            EXPECT_EQ(Queued(), Names{"CheckPatching"});
        } else {
            EXPECT_EQ(TopDialog(), nullptr);
            EXPECT_EQ(Queued(), c.queued);
        }
        session_->ProcessStateChanges();
    }
}

TEST_F(ResolveUserTest, AMigrationSendsItsAccountAndCirrantAsDevice) {
    // The state is not entered, since the accounts are passed in directly. The Cirrant type goes
    // out as 0, the Facebook type as 3, and a missing account as an empty ID with type 0.
    state_.MigratePlayer(*session_, Record("a", "pa", CirrantLoginType::Cirrant), nullptr);
    state_.MigratePlayer(*session_, nullptr, Record("b", "pb", CirrantLoginType::Facebook));
    state_.MigratePlayer(*session_, nullptr, nullptr);
    EXPECT_EQ(calls_, (Names{"migrate pa:0 :0", "migrate :0 pb:3", "migrate :0 :0"}));
}

}  // namespace
}  // namespace town::test

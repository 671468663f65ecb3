// Game creation at start-up over the demo content: which game each reply, local save and device
// game end in, the save choice with its confirmations, the error dialogs, and the device game's
// adoption, stopped midway and kept inside the cache root.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/StaticContentLoader.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/SaveGameScreen.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LinuxDevicePlugin.h"
#include "platform/services/MailComposer.h"
#include "platform/services/PhonePlugin.h"
#include "services/sync/KXSettings.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "session/states/GameStarting.h"
#include "support/LogCapture.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using platform::FileSystem;
using platform::MailComposer;
using platform::PhonePlugin;

// Serves twice: as the id the phone plugin answers and as the name of the folder under the cache
// root where the device game is written. The two must stay equal for the step to find that game.
constexpr const char* kDevice = "dev-1";
// The playtime.last values that tell the games apart; the new game's differs from all.
constexpr int kNone = 0;
// No file holds this value by design of the table: GameMade returns it for a playtime.last other
// than 300, 400 or 500. A row that uses another number for a saved game would be reported as the
// new game until GameMade knows that number too.
constexpr int kNew = 1;
constexpr int kCorrupt = -1;  // a local file that is no JSON, a server game that fails to build
constexpr int kNewer = -2;    // a game of a newer protocol than this build

const std::string k302 = "No saved town could be found for me! - 302";
// The second line joins the player's tag to the code, here me and 253. The dialog tests compare
// the whole text, line break included.
const std::string k253 =
    "Your town could not be loaded. Please contact us with this code:\nme - 253";
const std::string kNewerMessage =
    "Your town was saved by a newer version of the game. Please update the app.";

// The step state on the demo content, for the player "me" (backend tag "me", id "u-1") on a
// device whose id is "dev-1", with the network as the test says.
class GameCreationTest : public ::testing::Test {
  protected:
    // The order matters. The town comes first because the session and the cache root are taken
    // from it, the content before the template because Game::CreateNew needs the loader, and the
    // player before Clear, which resets the player's staged timestamp. The back-stack height and
    // screen count are taken before Clear too, since Clear unwinds to them.
    void SetUp() override {
        town_ = std::make_unique<TestTown>();
        Session& session = town_->TheSession();
        // The player folders lie in the town's data folder, whatever an earlier test left.
        MVUtils::ApplicationPersistentDataPath = town_->CacheRoot();
        Language::Reset();
        Language::Init("");
        Language::SwitchLanguage(LanguageCode::EN);
        state_.contentLoader = std::make_unique<StaticContentLoader>();
        state_.contentLoader->LoadContent(session);
        // The call in the condition does the work, one blueprint at a time, until it returns
        // false; the body has nothing left to do.
        while (state_.contentLoader->LoadNextBlueprint()) {
        }
        state_.contentLoader->Initialize();
        int32_t status = 0;
        // Only the state dictionary of this game is kept. It is the pattern for the saves the
        // tests write, so it must stay unchanged for the whole test.
        template_ = Game::CreateNew(nullptr, std::make_shared<Player>("template"),
                                    *state_.contentLoader, status, nullptr)
                        ->gameState;

        // The Cirrant player outlives the fixture, so its user data is kept here and put back in
        // TearDown. It may be null, in which case TearDown sets an empty dictionary.
        savedUser_ = Cirrant::Player()->UserData();
        Cirrant::Player()->SetUserData(
            std::make_shared<CirrantDictionary>(R"({"tag": "me", "userId": "u-1"})"), true);
        player_ = std::make_shared<Player>("me");
        session.SetThePlayer(player_);
        // The lambda reads online_ at each call, so a test changes the network by setting the
        // field alone. It captures this, and TearDown therefore has to remove it before the
        // fixture is destroyed.
        CirrantInternal::SetReachabilitySource([this] { return online_; });

        PhonePlugin::Reset();
        PhonePlugin::SetClass(CirrantPlatformAndroid::kPluginClass,
                              std::make_shared<platform::LinuxDevicePlugin>());
        SetDeviceId(kDevice);
        MailComposer::Reset();
        backHeight_ = AndroidBack::getInstance()->Height();
        screens_ = KXGUI::GetInstance()->GUIScreenCount();
        Clear();
    }
    // Clear runs first because it still needs the town's session and cache root. The town itself
    // goes last, after the loader and the process-wide settings that were pointed at it.
    void TearDown() override {
        Clear();
        state_.contentLoader.reset();
        CirrantInternal::SetReachabilitySource(nullptr);
        CirrantInternal::S_CheckUpdateTimer = 0;
        CirrantPlatform::Reset();
        PhonePlugin::Reset();
        MailComposer::Reset();
        Cirrant::Player()->IsLocalAuthorized(false);
        Cirrant::Player()->SetUserData(
            savedUser_ ? savedUser_ : std::make_shared<CirrantDictionary>(), true);
        Language::Reset();
        MVUtils::ApplicationPersistentDataPath.clear();
        town_.reset();
    }

    // The answer is replaced before the platform is set up again, so an id read during or after
    // Init is the new one. Calling it in the middle of a test is fine as long as no step has yet
    // used the old id.
    void SetDeviceId(const std::string& id) {
        PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "GetAndroidID", id);
        CirrantPlatform::Reset();
        CirrantPlatform::Init(CirrantPlatformType::Android);
    }
    // Back to no game, no files, no screens and no reply, as a fresh start-up finds things.
    void Clear() {
        Session& session = town_->TheSession();
        // The session, the files, the screens and the step's own fields are all reset, because a
        // row can leave a game, a dialog or an open request behind. currentState is not among
        // them; Answer sets it for each reply.
        session.DropGame();
        session.WasInFriendsGame = false;
        Session::InFriendsGame(false);
        // Only these two folders are removed. A test that writes elsewhere, as the one with the
        // device id ".." does, has to delete its file itself.
        for (const char* folder : {"me", kDevice}) FileSystem::DeleteDirectory(Data(folder));
        while (KXGUI::GetInstance()->GUIScreenCount() > screens_) KXUIBuilder::ReleaseTopScreen();
        // The stack is cut back to its height at set-up rather than emptied, so handlers that were
        // there before the test stay.
        while (AndroidBack::getInstance()->Height() > backHeight_)
            AndroidBack::getInstance()->pop();
        state_.saveGameScreen.reset();
        state_.gameServer.reset();
        state_.gameLocal.reset();
        state_.LOAD_GAME_CONTEXT.reset();
        state_.performedMigration = 0;
        state_.writeGameFileAtomic = nullptr;
        player_->SetStagedTimestamp(-1);
        // The counter makes the marker differ for each start, and Logged looks only behind the
        // latest one. A line logged by an earlier row can't satisfy a later one.
        marker_ = "-- a fresh start " + std::to_string(++starts_);
        MVUtils::DebugLog(marker_);
    }

    std::string Data(const std::string& relative) const {
        return town_->CacheRoot() + "/" + relative;
    }
    // The folder is created first, since Clear has deleted it. A failed ASSERT leaves this helper
    // only; the calling test records the failure and runs on.
    void Write(const std::string& relative, const std::string& text) const {
        const std::string path = Data(relative);
        FileSystem::CreateDirectory(path.substr(0, path.find_last_of('/')));
        ASSERT_TRUE(FileSystem::WriteAllText(path, text)) << path;
    }
    // The placeholder keeps a missing file apart from an empty one, and lets a table row expect
    // "no file" with a plain string comparison.
    std::string Read(const std::string& relative) const {
        return FileSystem::ReadAllText(Data(relative)).value_or("<none>");
    }
    // The demo's new game whose playtime.last is last; kCorrupt a game the validity check
    // refuses, kNewer one of a protocol this build does not know.
    std::string Save(int last) const {
        // Writing and parsing again gives a deep copy, so the changes below don't reach template_.
        // Equal arguments give equal text, which is why tests can compare a file with a second
        // call of Save.
        DictPtr game = Json::Parse(Json::Write(Value(template_))).AsDictionary();
        MVUtils::LoadDict(game, "playtime")->Set("last", Value(int64_t{last}));
        if (last == kCorrupt) game->Set("error", Value("new_user"));
        if (last == kNewer) game->Set("protocol_version", Value(99));
        return Json::Write(Value(game));
    }
    // A saved-game reply: its flag, the server's game (kNone: an empty list) and the retry mark.
    static std::shared_ptr<CirrantContext> Reply(bool status, const std::string& server,
                                                 bool retry = false) {
        // An empty server string adds no object, so the "custom" array is present but has no
        // entries. The "retry" key is set only when true; a first request simply lacks it.
        auto context = std::make_shared<CirrantContext>();
        context->setValue(std::make_shared<CirrantValue>(status), "status");
        auto sessions = std::make_shared<CirrantArray<CirrantObjectBase>>();
        if (!server.empty()) sessions->addObject(std::make_shared<CirrantDictionary>(server));
        context->setValue(sessions, "custom");
        if (retry) context->setValue(std::make_shared<CirrantValue>(true), "retry");
        return context;
    }
    // The reply handed to step 3 on its frame.
    void Answer(const std::shared_ptr<CirrantContext>& reply) {
        // The step is set anew for each reply because an earlier one that ended in a game has
        // moved it on by one. The delegate must receive the reply before CreateGame runs, as
        // CreateGame acts on it in the same call.
        state_.currentState = Session::GameStarting::STATE_CREATE_GAME;
        state_.currentAdvance = 1;
        CirrantInternal::S_CheckUpdateTimer = 0;
        state_.OnLoadGameDelegate(reply);
        state_.CreateGame(town_->TheSession());
    }
    bool Advanced() const {
        return state_.currentState == Session::GameStarting::STATE_CREATE_GAME + 1;
    }
    // The request the step sent again, marked as the retry; the step waits for its reply.
    bool AskedAgain() const {
        // A pending context alone is not enough, it must carry the retry mark. Without a context
        // the result is false.
        const std::shared_ptr<CirrantContext>& asked = state_.LOAD_GAME_CONTEXT;
        return asked && CirrantValue::ToBool(
                            std::dynamic_pointer_cast<CirrantValue>(asked->objectWithKey("retry")));
    }
    // playtime.last of the session's game: kNone without one, kNew for the new game.
    int GameMade() const {
        const std::shared_ptr<Game>& game = town_->TheSession().TheGame();
        if (!game) return kNone;
        const int last = static_cast<int>(
            MVUtils::LoadLong(MVUtils::LoadDict(game->gameState, "playtime"), "last"));
        // For example, 400 comes back as 400, while the new game's own value falls through to
        // kNew. A save with -1 or -2 would also read as kNew if a game were built from it, so the
        // rows that expect kNone would fail.
        return last == 300 || last == 400 || last == 500 ? last : kNew;
    }
    static KXGUIScreen* Top() { return KXGUI::GetInstance()->PeekGUIScreen(); }
    static KXGUIConfirmationDialog* TopDialog() {
        return dynamic_cast<KXGUIConfirmationDialog*>(Top());
    }
    // Gives an empty string when the top screen is no confirmation dialog, so an empty message in
    // a table row means that no dialog may be on top.
    static std::string TopMessage() {
        return TopDialog() ? TopDialog()->ChildText("message_label") : std::string();
    }
    static void Press(KXGUIElement& screen, const char* button) {
        auto found = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(button));
        ASSERT_NE(found, nullptr) << button;
        found->MockClick();
    }
    // In the console log, which keeps every level, since the last Clear.
    bool Logged(const std::string& text) const {
        // The search starts at the last marker. If the marker isn't in the log the answer is
        // false, so lines from before the start are not taken by mistake.
        const std::string log = LogCapture::ConsoleLog();
        const size_t from = log.rfind(marker_);
        return from != std::string::npos && log.find(text, from) != std::string::npos;
    }

    std::unique_ptr<TestTown> town_;
    // This is the test's own step object, driven by hand through Answer; the tests don't run the
    // town's frames to reach it.
    Session::GameStarting state_;
    DictPtr template_;
    std::shared_ptr<Player> player_;
    std::shared_ptr<CirrantDictionary> savedUser_;
    bool online_ = true;
    size_t backHeight_ = 0;
    int screens_ = 0;
    std::string marker_;
    int starts_ = 0;
};

// Each row is one start-up: files and network are laid out, one reply is given, and the outcome is
// read. In "equal times" the server and local games both have 500, so no question is asked and the
// staged 777 replaces the 100 in the timestamp file. In "different times" 500 meets 400, so the
// choice opens, no game is made and the timestamp file is gone.
TEST_F(GameCreationTest, EachStartUpEndsInItsGameItsDialogOrItsQuestion) {
    const struct {
        const char* name;
        bool online, authorised, status;
        int server, local, device;
        bool timestamp, retry, backFromFriend;
        // What the step then shows: the session's game, the dialog's message, the request sent
        // again, the save choice; and the "timestamp" file left. A device game is always moved.
        int game;
        std::string dialog;
        bool askedAgain, choice;
        const char* timestampAfter;
        const char* logged;
    } cases[] = {
        // clang-format off
        {"first launch offline",              false, true,  false, kNone,    kNone,    kNone, false, false, false, kNew,  "",            false, false, "<none>", "No Save Game Found"},
        {"device game, server empty",         true,  true,  true,  kNone,    kNone,    300,   false, false, false, 300,   "",            false, false, "<none>", "No Save Game Found"},
        {"device game, server present",       true,  true,  true,  500,      kNone,    300,   false, false, false, kNone, "",            false, true,  "<none>", "LocalGame: "},
        {"equal times",                       true,  true,  true,  500,      500,      kNone, true,  false, false, 500,   "",            false, false, "777",    "Games are Identical, Use Local"},
        {"different times",                   true,  true,  true,  500,      400,      kNone, true,  false, false, kNone, "",            false, true,  "<none>", "ServerGame: "},
        {"a server game only",                true,  true,  true,  500,      kNone,    kNone, true,  false, false, 500,   "",            false, false, "777",    "Data Failed To Load Local Game: "},
        {"back from a friend town",           true,  true,  true,  500,      400,      kNone, true,  false, true,  400,   "",            false, false, "100",    "Back from the friend town: using the local game"},
        {"back from a friend town, no local", true,  true,  true,  500,      kNone,    kNone, true,  false, true,  500,   "",            false, false, "100",    ""},
        {"a valid timestamp, nothing sent",   true,  true,  true,  kNone,    kNone,    kNone, true,  false, false, kNone, "",            true,  false, "<none>", "No Save Game Found"},
        {"nothing sent, its retry empty",     true,  true,  true,  kNone,    kNone,    kNone, false, true,  false, kNew,  "",            false, false, "<none>", ""},
        {"a corrupt local game offline",      false, true,  false, kNone,    kCorrupt, kNone, true,  false, false, kNone, k302,          false, false, "100",    ""},
        {"a corrupt local game online",       true,  true,  true,  kNone,    kCorrupt, kNone, true,  false, false, kNone, "",            true,  false, "<none>", ""},
        {"a corrupt local game, retry empty", true,  true,  true,  kNone,    kCorrupt, kNone, false, true,  false, kNone, k302,          false, false, "<none>", ""},
        {"no game, failed, offline",          false, false, false, kNone,    kNone,    kNone, false, false, false, kNone, k302,          false, false, "<none>", "Critical Game Is Offling, No Local Data"},
        {"no game, failed, online",           true,  false, false, kNone,    kNone,    kNone, false, false, false, kNone, k302,          false, false, "<none>", "Critical Error No Games to Load, How did we get here!!!!"},
        {"a server game that fails to build", true,  true,  true,  kCorrupt, kNone,    kNone, false, false, false, kNone, k253,          false, false, "<none>", "Data Failed To Load: Using ServerGame: "},
        {"a local game of a newer protocol",  true,  true,  true,  kNone,    kNewer,   kNone, false, false, false, kNone, kNewerMessage, false, false, "<none>", ""},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        online_ = c.online;
        Cirrant::Player()->IsLocalAuthorized(c.authorised);
        // This flag alone changes the outcome for the same files: with server 500 and local 400
        // the choice would open, but after a friend's town the local 400 is used without a
        // question.
        town_->TheSession().WasInFriendsGame = c.backFromFriend;
        if (c.local != kNone)
            Write("me/game.json", c.local == kCorrupt ? "not json" : Save(c.local));
        if (c.device != kNone) Write(std::string(kDevice) + "/game.json", Save(c.device));
        if (c.timestamp) Write("me/timestamp", "100");
        // Differs from the 100 in the file, so the file's content shows whether the step stored
        // the new value or kept the old.
        player_->SetStagedTimestamp(777);

        Answer(Reply(c.status, c.server == kNone ? "" : Save(c.server), c.retry));

        EXPECT_EQ(GameMade(), c.game);
        // The step may move on only with a game in the session; a dialog, a repeated request or
        // the save choice holds it where it is.
        EXPECT_EQ(Advanced(), c.game != kNone);
        EXPECT_EQ(TopMessage(), c.dialog);
        EXPECT_EQ(AskedAgain(), c.askedAgain);
        EXPECT_EQ(dynamic_cast<SaveGameScreen*>(Top()) != nullptr, c.choice);
        if (c.device != kNone) {
            // The adopted file must match the device's text byte for byte, also in the row where
            // the server has a game and the choice is still open.
            EXPECT_EQ(Read("me/game.json"), Save(c.device)) << "adopted";
            EXPECT_FALSE(FileSystem::FileExists(Data(std::string(kDevice) + "/game.json")));
        }
        EXPECT_EQ(Read("me/timestamp"), c.timestampAfter);
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.logged;
        }
    }
}

TEST_F(GameCreationTest, TheLegacyAndTheDirectConversionBuildTheSameServerGame) {
    const KXSettings::State saved = KXSettings::SaveState();
    std::vector<std::string> games;
    for (bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "legacy" : "direct");
        Clear();
        // Starts from the saved settings, so the two passes differ in this one flag only.
        KXSettings::State settings = saved;
        settings.useLegacySaveLoad = legacy;
        KXSettings::RestoreState(settings);
        Answer(Reply(true, Save(500)));
        EXPECT_EQ(GameMade(), 500);
        EXPECT_EQ(Logged("Loading Game In Legacy Mode"), legacy);
        games.push_back(Read("me/game.json"));
    }
    // The settings belong to the process, so they are restored before the last comparison and no
    // later test runs in legacy mode.
    KXSettings::RestoreState(saved);
    // Compares the files as text: the direct conversion comes first, the legacy one second, and
    // even a different key order would fail.
    EXPECT_EQ(games[0], games[1]);
}

TEST_F(GameCreationTest, TheErrorDialogsShowTheirCodesAndTheirButtonsAskAgainOrMail) {
    const struct {
        const char* name;
        int code;  // 0: the server game that failed to build
        std::string message;
        bool email;
    } cases[] = {
        {"no usable game", 302, k302, false},
        {"an exception's own code", 303,
         "Your town could not be loaded. Please contact us with this code:\nme - 303", false},
        {"the server game failed", 0, k253, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        state_.currentState = Session::GameStarting::STATE_CREATE_GAME;
        if (c.code)
            state_.ShowUnusableGameDialog(town_->TheSession(), c.code);
        else
            state_.CRITICAL_ERROR_ALL_GAMES_CORRUPTED(town_->TheSession(),
                                                      InvalidOperationException("broken"));
        KXGUIConfirmationDialog* dialog = TopDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ChildText("title_label"), "Something went wrong");
        EXPECT_EQ(dialog->ChildText("message_label"), c.message);
        EXPECT_EQ(dialog->ChildText("okay_label"), "OK");
        // The cancel button doubles as the mail button, so it is active only in the dialog that
        // offers mail.
        EXPECT_EQ(dialog->FindChild("cancel_button")->IsActive(), c.email);
        auto message = std::dynamic_pointer_cast<KXGUILabel>(dialog->FindChild("message_label"));
        auto title = std::dynamic_pointer_cast<KXGUILabel>(dialog->FindChild("title_label"));
        EXPECT_FLOAT_EQ(message->textSprite()->scale.x, 0.85f);
        EXPECT_FLOAT_EQ(title->textSprite()->scale.y, 0.45f);
        EXPECT_EQ(dialog->tform()->localPosition().y, 0.0f);
        EXPECT_EQ(AndroidBack::getInstance()->getTopObject(), dialog) << "the back key is OK";
        if (c.email) {
            Press(*dialog, "cancel_button");
            // The mail joins the user id u-1 to the code, while the dialog's message shows the
            // player's tag with the same code.
            EXPECT_EQ(MailComposer::Requests(),
                      (std::vector<MailComposer::Mail>{{"u-1-253", "", "help@town.example"}}));
            EXPECT_EQ(TopDialog(), dialog) << "the dialog stays";
        }
        // The back key acts as the OK button: released, and only the unusable game asks again.
        const int before = KXGUI::GetInstance()->GUIScreenCount();
        // pop hands back the handler it removes, and calling that is what the back key does. After
        // either way of closing, the dialog is released, so the pointer must not be followed any
        // more.
        if (!c.email) (*AndroidBack::getInstance()->pop())();
        if (c.email) Press(*dialog, "okay_button");
        EXPECT_EQ(KXGUI::GetInstance()->GUIScreenCount(), before - 1);
        EXPECT_EQ(AskedAgain(), !c.email);
        // Closing the mail dialog leaves no request at all, not merely one without the retry mark.
        EXPECT_EQ(state_.LOAD_GAME_CONTEXT != nullptr, !c.email);
    }
}

TEST_F(GameCreationTest, TheSaveChoiceConfirmsEitherSideAndNoGoesBackToIt) {
    const std::string server = Save(500);
    for (const char* pick : {"server", "local"}) {
        SCOPED_TRACE(pick);
        Clear();
        const bool keepServer = std::string(pick) == "server";
        Write("me/game.json", Save(400));
        Write("me/timestamp", "100");
        Answer(Reply(true, server));
        auto* screen = dynamic_cast<SaveGameScreen*>(Top());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Read("me/timestamp"), "<none>");
        EXPECT_EQ(screen->btnName_server->Text(), "Keep this town");
        EXPECT_EQ(screen->btnName_local->Text(), "Keep this town");
        EXPECT_EQ(screen->title_server->Text(), "Saved on the server");
        EXPECT_EQ(screen->title_local->Text(), "Saved on this device");
        EXPECT_EQ(screen->messageLabel3->Text(), "Pick one to keep playing.");

        // No has to come first, since yes ends the step. The second pass presses the same button
        // on the same screen and so shows that the choice still works after it was declined.
        for (bool yes : {false, true}) {
            Press(*screen, keepServer ? "server_button" : "local_button");
            EXPECT_FALSE(screen->IsActive());
            KXGUIConfirmationDialog* dialog = TopDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->ChildText("message_label"),
                      keepServer ? "Play the town saved on the server? The town on this device "
                                   "will be replaced."
                                 : "Play the town on this device? The town saved on the server "
                                   "will be replaced.");
            EXPECT_FALSE(dialog->FindChild("title_label")->IsActive());
            EXPECT_FALSE(dialog->FindChild("window")->FindChild("titlebackground")->IsActive());
            const platform::Transform* label = dialog->FindChild("message_label")->tform();
            // The products are written out: the scale expected is 1.6 times 1.5, that is 2.4, and
            // the height 0.6 less 0.5, that is 0.1. Both are compared as floats with a tolerance.
            EXPECT_FLOAT_EQ(label->localScale().x, 1.6f * 1.5f);
            EXPECT_FLOAT_EQ(label->localPosition().y, 0.6f - 0.5f);
            Press(*dialog, yes ? "okay_button" : "cancel_button");
            // Compares the pointer's value only; the dialog it pointed to has been released by the
            // press.
            EXPECT_NE(TopDialog(), dialog) << "released";
            if (!yes) {
                EXPECT_EQ(Top(), screen);
                EXPECT_TRUE(screen->IsActive());
                EXPECT_FALSE(Advanced());
            }
        }
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(GameMade(), keepServer ? 500 : 400);
        // Keeping the server's game saves it over the device's at once.
        const DictPtr saved = Json::Parse(Read("me/game.json")).AsDictionary();
        // For the server's side the file must have changed from 400 to 500; for the local side it
        // still holds the 400 written above.
        EXPECT_EQ(MVUtils::LoadLong(MVUtils::LoadDict(saved, "playtime"), "last"),
                  keepServer ? 500 : 400);
    }
}

TEST_F(GameCreationTest, AChosenServerGameThatCannotBeBuiltAsksTheServerAgain) {
    Write("me/game.json", Save(400));
    // Its summary reads, but the game refuses to be built from it.
    Answer(Reply(true, Save(kCorrupt)));
    auto* screen = dynamic_cast<SaveGameScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    Press(*screen, "server_button");
    Press(*TopDialog(), "okay_button");

    EXPECT_FALSE(Advanced());
    EXPECT_EQ(GameMade(), kNone);
    // The code is 302 here, although the server's game failed to build, because a local game
    // exists. With no local game the same failure ends in 253, as the table of start-ups shows.
    EXPECT_EQ(TopMessage(), k302);
    EXPECT_TRUE(Logged("Data Failed To Load: Using ServerGame: "));
    Press(*TopDialog(), "okay_button");
    ASSERT_TRUE(AskedAgain());
    // The new reply offers the choice anew, and the device's game can be kept.
    Answer(Reply(true, Save(500), true));
    // The screen is looked up again, since the new reply opens a new choice and the earlier
    // pointer no longer stands for it.
    screen = dynamic_cast<SaveGameScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    Press(*screen, "local_button");
    Press(*TopDialog(), "okay_button");
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(GameMade(), 400);
}

TEST_F(GameCreationTest, AnAdoptionStoppedMidwayLeavesOneWholeGameAndEndsOnTheNextStart) {
    // Not derived from std::exception, so a handler for that type can't catch it on the way; it
    // reaches the test as a process's end would, with the rest of the step undone.
    struct Killed {};
    const std::string device = Save(300);
    const struct {
        const char* name;
        int own;     // the player's game before; kNone without one
        int server;  // the server's game; kNone: an empty answer
        int game;    // the session's game on the next start; kNone: the save choice
    } cases[] = {
        {"no game of its own, no server game", kNone, kNone, 300},
        {"a game of its own, a server game", 400, 500, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        if (c.own != kNone) Write("me/game.json", Save(c.own));
        Write(std::string(kDevice) + "/game.json", device);
        const std::string server = c.server == kNone ? "" : Save(c.server);
        // The process dies with half the copy written beside the player's file.
        state_.writeGameFileAtomic = [](const std::string& path, std::string_view text) -> bool {
            // Half the text goes to a neighbouring name and the target is untouched, so the
            // player's file is either the old whole game or absent.
            FileSystem::WriteAllText(path + ".tmp-9-0", text.substr(0, text.size() / 2));
            throw Killed{};
        };
        EXPECT_THROW(Answer(Reply(true, server)), Killed);
        EXPECT_EQ(Read("me/game.json"), c.own == kNone ? "<none>" : Save(c.own));
        EXPECT_EQ(Read(std::string(kDevice) + "/game.json"), device);

        // The next start adopts it whole; the half file is never read, and is gone.
        state_.writeGameFileAtomic = nullptr;
        // Only the session's game is dropped. Clear would delete the files whose state after the
        // stop is the point of the second start.
        town_->TheSession().DropGame();
        Answer(Reply(true, server));
        EXPECT_EQ(GameMade(), c.game);
        // In the second case the device's 300 has replaced the player's own 400, and it then
        // differs from the server's 500, so the choice opens instead of a game.
        EXPECT_EQ(dynamic_cast<SaveGameScreen*>(Top()) != nullptr, c.game == kNone);
        EXPECT_EQ(Read("me/game.json"), device);
        EXPECT_FALSE(FileSystem::FileExists(Data(std::string(kDevice) + "/game.json")));
        // The pattern also matches the half file's name, so a list with game.json alone shows that
        // the leftover was removed.
        EXPECT_EQ(FileSystem::ListFiles(Data("me"), "game.json*", false),
                  std::vector<std::string>{Data("me/game.json")});
    }
}

TEST_F(GameCreationTest, AFailedCopyKeepsTheDeviceGameAndStartsANewOne) {
    Write(std::string(kDevice) + "/game.json", Save(300));
    // Stands in for the writer and reports failure by its result, not by an exception. The
    // device's file must then survive, as no whole copy of it exists elsewhere.
    state_.writeGameFileAtomic = [](const std::string&, std::string_view) { return false; };
    Answer(Reply(true, ""));
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(GameMade(), kNew);
    EXPECT_TRUE(Logged("Data Failed Copy Offline Game: Could not write "));
    EXPECT_EQ(Read(std::string(kDevice) + "/game.json"), Save(300));
}

// With the id ".." the device folder would be the cache root's parent, so the game lying there is
// neither used nor moved and a new one starts. With the id "me" the device folder is the player's
// own, so the 300 is loaded as the local game and its file stays.
TEST_F(GameCreationTest, TheDeviceFolderStaysInsideTheCacheRootAndADeviceLocalGameStaysPut) {
    const struct {
        const char* name;
        const char* deviceId;
        const char* file;  // where the device game lies, below the cache root's parent
        int game;
        bool fileLeft;
    } cases[] = {
        {"an id that leaves the root", "..", "game.json", kNew, true},
        {"the player's own folder", "me", "data/me/game.json", 300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        SetDeviceId(c.deviceId);
        const std::string path = town_->CacheRoot() + "/../" + c.file;
        FileSystem::CreateDirectory(path.substr(0, path.find_last_of('/')));
        FileSystem::WriteAllText(path, Save(300));
        Answer(Reply(true, ""));
        EXPECT_EQ(GameMade(), c.game);
        EXPECT_EQ(FileSystem::FileExists(path), c.fileLeft);
        // The first case's file lies above the cache root, out of Clear's reach, so it is removed
        // here.
        FileSystem::DeleteFile(path);
    }
}

}  // namespace
}  // namespace town::test

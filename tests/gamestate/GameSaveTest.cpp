// Server saves, the replay of the recorded actions before them, and the local file's faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegate.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/GameCirrantResponder.h"
#include "gamestate/GameFixture.h"
#include "services/sync/GamestateMigrator.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "session/states/GameStarting.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using platform::FileSystem;

// Keeps the text of every state sent and answers through the call's responder: success with
// {"datetime": datetime} as "custom", or a failure. With holdAnswer the answer waits for
// AnswerHeld, as one coming back over the network does.
class RecordingFileServer : public KXWebFileServer {
  public:
    using KXWebFileServer::SaveGameData;
    void SaveGameData(const DictPtr& gameState,
                      const std::shared_ptr<CirrantContext>& context) override {
        sent.push_back(Json::Write(Value(gameState)));
        held = context;
        if (!holdAnswer) AnswerHeld();
    }
    // The start-up road's save sends the state as the backend's data read from its text.
    void SaveGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                      const std::shared_ptr<CirrantContext>& context) override {
        sent.push_back(gameData ? CirrantJSON::Write(*gameData) : "<none>");
        held = context;
        if (!holdAnswer) AnswerHeld();
    }
    void AnswerHeld() {
        const std::shared_ptr<CirrantContext> context = std::move(held);
        auto custom = std::make_shared<CirrantDictionary>();
        custom->setValue(std::make_shared<CirrantValue>(datetime), "datetime");
        auto responder = std::dynamic_pointer_cast<CirrantDelegate>(context->Responder());
        responder->OnSavingSessionData(succeed, nullptr, succeed ? custom : nullptr, context);
    }
    void GetGameData(const std::string& gameID, int64_t timestamp,
                     const std::shared_ptr<CirrantContext>& context) override {
        asked.push_back(gameID + "@" + std::to_string(timestamp));
        askedWithResponder = context && context->Responder() != nullptr;
    }
    std::vector<std::string> sent;
    std::vector<std::string> asked;
    bool askedWithResponder = false;
    int64_t datetime = 0;
    bool succeed = true;
    bool holdAnswer = false;
    std::shared_ptr<CirrantContext> held;
};

// A record whose replay fails.
class FailingRecord : public PersistedActionBuffer::PersistedAction {
  public:
    FailingRecord() : PersistedAction("cap", Identity::Null()) {}
    void Apply(Game&, uint64_t) override { throw InvalidOperationException("replay failed"); }
    void Process(Game&) override {}
};

// A reward-cap record line with its envelope.
std::string CapLine(const std::string& tag, int jelly) {
    return R"({"ts":5,"type":"cap","target":"00000000-0000-0000-0000-000000000000","tag":")" + tag +
           R"(","jelly_count":)" + std::to_string(jelly) + R"(,"recipe_count":0,"expiration":0})";
}

class GameSaveTest : public GameFixture {
  protected:
    std::unique_ptr<Game> SavingGame(DictPtr state) {
        std::unique_ptr<Game> game = MakeGame(std::move(state));
        game->CanSave = true;
        return game;
    }
    // A game loaded over the player's actions.json as it stands.
    std::shared_ptr<Game> GameWithLog(DictPtr state) {
        int32_t status = 0;
        std::shared_ptr<Game> game =
            Game::LoadFromDataDict(std::move(state), nullptr, player_, loader_, status, nullptr);
        game->CanSave = true;
        return game;
    }
    void WriteCache(const std::string& name, const std::string& text) {
        FileSystem::CreateDirectory(temp_.Join("cache/p1"));
        FileSystem::WriteFileAtomic(temp_.Join("cache/p1/" + name), text);
    }

    Session session_;
    std::shared_ptr<RecordingFileServer> server_ = std::make_shared<RecordingFileServer>();
    void SetUp() override {
        GameFixture::SetUp();
        session_.WebFileServer = server_;
    }
};

TEST_F(GameSaveTest, AServerSaveSendsTheStateAndStagesTheAnsweredTime) {
    std::unique_ptr<Game> game = MakeGame(State());
    game->SaveToServer(session_, 100, true, false);
    EXPECT_TRUE(server_->sent.empty());  // saving is not allowed yet

    game->CanSave = true;
    struct Case {
        bool succeed;
        int64_t datetime;
        std::string timestamp;
    };
    // Status true with datetime 0 and a failure both leave "timestamp" as it was.
    for (const Case& c : std::vector<Case>{
             {true, 0, "<none>"}, {true, 77, "77"}, {false, 90, "77"}, {true, 0, "77"}}) {
        server_->succeed = c.succeed;
        server_->datetime = c.datetime;
        game->SaveToServer(session_, 100, true, false);
        EXPECT_EQ(ReadCache("timestamp"), c.timestamp) << c.datetime;
    }
    // An empty log without a migration still sends the current state, and writes no file.
    ASSERT_EQ(server_->sent.size(), 4u);
    EXPECT_EQ(server_->sent.back(), Json::Write(Value(game->gameState)));
    EXPECT_EQ(ReadCache("game.json"), "<none>");

    // After a migration the save replays and flushes even an empty log: the state is written.
    game->SaveToServer(session_, 100, true, true);
    EXPECT_EQ(ReadCache("game.json"), server_->sent.back());
}

TEST_F(GameSaveTest, AnAnswerArrivingAfterTheGameIsGoneChangesNothing) {
    server_->holdAnswer = true;
    server_->datetime = 77;
    std::unique_ptr<Game> game = SavingGame(State());
    game->SaveToServer(session_, 100, true, false);
    ASSERT_EQ(server_->sent.size(), 1u);
    game.reset();  // replaced by a reload before the backend answers

    server_->AnswerHeld();
    EXPECT_EQ(ReadCache("timestamp"), "<none>");
}

TEST_F(GameSaveTest, TheReplaySkipsRecordsAlreadySavedAndWritesBeforeItEmptiesTheLog) {
    WriteCache("actions.json",
               CapLine("t1", 1) + "\n" + CapLine("t2", 2) + "\n" + CapLine("t3", 3) + "\n");
    DictPtr state = State();
    MVUtils::LoadDict(state, "farm")->Set("last_action", "t2");
    std::shared_ptr<Game> game = GameWithLog(state);

    const std::optional<std::string> text = game->LoadActions(100, false, false);
    ASSERT_TRUE(text);
    EXPECT_NE(LogCapture::ConsoleLog().find("Applying 1 actions to gamestate."), std::string::npos);
    EXPECT_EQ(ReadCache("game.json"), *text);
    EXPECT_NE(text->find(R"("last_action":"t3")"), std::string::npos);
    EXPECT_NE(text->find(R"("jelly_count":3)"), std::string::npos);
    EXPECT_EQ(ReadCache("actions.json"), "");

    // A log holding only saved records is emptied at the load, without a replay.
    WriteCache("actions.json", CapLine("t3", 3) + "\n");
    std::shared_ptr<Game> again = GameWithLog(Json::Parse(*text).AsDictionary());
    EXPECT_EQ(ReadCache("actions.json"), "");
    again->LoadActions(100, false, false);
    EXPECT_NE(LogCapture::ConsoleLog().find("Applying 0 actions to gamestate."), std::string::npos);
}

TEST_F(GameSaveTest, AFailingReplayAsksForAReloadAndKeepsTheLog) {
    StaticStateGuard::UseActionFile(true);
    FileSystem::CreateDirectory(temp_.Join("cache/p1"));
    std::unique_ptr<Game> game = SavingGame(State());
    game->actionBuffer->Record(std::make_shared<FailingRecord>());
    const std::string log = ReadCache("actions.json");
    ASSERT_NE(log, "");

    game->SaveToServer(session_, 100, true, false);
    EXPECT_TRUE(game->needsReloadErrorDialog);
    EXPECT_TRUE(game->RequiresReload());
    EXPECT_TRUE(server_->sent.empty());
    EXPECT_EQ(ReadCache("actions.json"), log);
    EXPECT_EQ(game->actionBuffer->GetAllUnackedActions().size(), 1u);
    EXPECT_TRUE(game->GameStateLock().try_lock());  // released
    game->GameStateLock().unlock();
}

TEST_F(GameSaveTest, AFailedWriteKeepsTheFileAndIsRetriedAtTheNextCheck) {
    std::unique_ptr<Game> game = SavingGame(State());
    game->SaveLocally(0, false, false, false);
    const std::string saved = ReadCache("game.json");

    // The write goes to a path a folder blocks.
    const std::string realFile = game->gameFile;
    FileSystem::CreateDirectory(temp_.Join("blocked"));
    game->gameFile = temp_.Join("blocked");
    game->gameState->Set("marker", 1);
    game->m_bNeedsLocalSave = true;
    EXPECT_THROW(game->LocalSaveCheck(30), IOException);
    EXPECT_EQ(ReadCache("game.json"), saved);
    EXPECT_TRUE(game->m_bNeedsLocalSave);
    EXPECT_GE(game->m_fLocalSaveTimer, 30);

    game->gameFile = realFile;
    game->LocalSaveCheck(0);
    EXPECT_NE(ReadCache("game.json").find("marker"), std::string::npos);
    EXPECT_FALSE(game->m_bNeedsLocalSave);
}

TEST_F(GameSaveTest, WithoutAChangeNothingIsWrittenHoweverLongTheGameRuns) {
    std::unique_ptr<Game> game = SavingGame(State());
    game->SaveLocally(0, false, false, false);
    // A file the save would replace shows any write.
    WriteCache("game.json", "untouched");
    for (int frame = 0; frame < 24 * 3600 * 10; ++frame) game->LocalSaveCheck(0.1f);
    EXPECT_EQ(ReadCache("game.json"), "untouched");
    EXPECT_EQ(ReadCache("timestamp"), "<none>");

    // The idle day counts towards the next save: a change is written at the next check.
    game->gameState->Set("marker", 1);
    game->m_bNeedsLocalSave = true;
    game->LocalSaveCheck(0.1f);
    EXPECT_NE(ReadCache("game.json").find("marker"), std::string::npos);
}

TEST_F(GameSaveTest, APlayerMadeBeforeTheRootWasKnownSavesOnlyInsideIt) {
    // The working directory is an empty folder of the test's own, which any stray write shows.
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    FileSystem::CreateDirectory(temp_.Join("work"));
    std::filesystem::current_path(temp_.Join("work"));
    struct Restore {
        std::filesystem::path path;
        ~Restore() { std::filesystem::current_path(path); }
    } restore{workingDirectory};

    const std::string root = MVUtils::ApplicationPersistentDataPath;
    MVUtils::ApplicationPersistentDataPath.clear();
    player_ = std::make_shared<Player>("early");
    MVUtils::ApplicationPersistentDataPath = root;
    int32_t status = 0;
    std::shared_ptr<Game> game =
        Game::LoadFromDataDict(State(), nullptr, player_, loader_, status, nullptr);
    game->CanSave = true;
    game->SaveLocally(0, false, false, false);
    EXPECT_TRUE(FileSystem::FileExists(temp_.Join("cache/early/actions.json")));
    EXPECT_TRUE(FileSystem::FileExists(temp_.Join("cache/early/game.json")));

    // Without a root, or with the empty id, the save fails and writes nothing anywhere.
    for (const char* id : {"early", ""}) {
        SCOPED_TRACE(std::string("id '") + id + "'");
        MVUtils::ApplicationPersistentDataPath = *id ? std::string() : root;
        std::unique_ptr<Game> orphan = std::make_unique<Game>(
            nullptr, State(), std::make_shared<Player>(id), loader_,
            std::make_unique<PersistedActionBuffer>(Player(id), std::vector<DictPtr>{}), nullptr);
        orphan->CanSave = true;
        orphan->gameFile = temp_.Join("cache/orphan.json");
        EXPECT_THROW(orphan->SaveLocally(0, false, false, false), IOException);
        EXPECT_FALSE(FileSystem::Exists(temp_.Join("cache/orphan.json")));
    }
    MVUtils::ApplicationPersistentDataPath = root;
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Join("work")));
}

TEST_F(GameSaveTest, ATemporaryFileOfAnInterruptedSaveIsIgnoredAndReplaced) {
    WriteCache("game.json", Json::Write(Value(State())));
    WriteCache("game.json.tmp-4242-0", R"({"farm":)");
    int32_t status = 0;
    std::shared_ptr<Game> game = Game::LoadFromCache(player_, nullptr, loader_, status, nullptr);
    ASSERT_TRUE(game);
    game->CanSave = true;
    game->SaveLocally(0, false, false, false);
    EXPECT_EQ(ReadCache("game.json.tmp-4242-0"), "<none>");
    EXPECT_EQ(FileSystem::ListFiles(temp_.Join("cache/p1"), "game.json*", false).size(), 1u);
}

TEST_F(GameSaveTest, TheNetworkLoadAsksTheServerWithACallbackObject) {
    auto context = std::make_shared<CirrantContext>();
    Game::LoadFromNetwork("user-1", 1234, context, session_);
    EXPECT_EQ(server_->asked, std::vector<std::string>{"user-1@1234"});
    EXPECT_TRUE(server_->askedWithResponder);
}

TEST_F(GameSaveTest, DestroyingTheCacheRemovesTheGameAndEmptiesTheLog) {
    WriteCache("actions.json", CapLine("t1", 1) + "\n");
    std::shared_ptr<Game> game = GameWithLog(State());
    game->SaveLocally(0, false, false, false);
    game->ClearActionBuffer();
    EXPECT_EQ(ReadCache("actions.json"), "");
    EXPECT_NE(ReadCache("game.json"), "<none>");
    WriteCache("actions.json", CapLine("t2", 1) + "\n");
    game->DestroyCache();
    EXPECT_EQ(ReadCache("game.json"), "<none>");
    EXPECT_EQ(ReadCache("actions.json"), "");
}

// The saves caught; the saved game asked for of the backend, as the real server asks.
class CatchingSaves : public RecordingFileServer {
  public:
    void GetGameData(const std::string& gameID, int64_t timestamp,
                     const std::shared_ptr<CirrantContext>& context) override {
        KXWebFileServer::GetGameData(gameID, timestamp, context);
    }
};

// The own town as the player starts it, offline on one device, its saves to the server caught.
class StartedTown {
  public:
    explicit StartedTown(const char* device)
        : town(0.1, 1577836800, 1, nullptr, {}, {}, true, std::nullopt, device) {}
    // A start of the app in the device's folder, up to play.
    Game& Start() {
        town.StartRoad();
        town.TheSession().WebFileServer = server;
        while (!town.RoadArrived()) town.Frame();
        return *town.TheGame();
    }
    // How the last start's game state compared with this build's protocol.
    static int32_t PerformedMigration() {
        auto* loading =
            dynamic_cast<Session::GameStarting*>(Session::FindState("GameStarting")->state);
        return loading ? loading->performedMigration : -1;
    }

    TestTown town;
    std::shared_ptr<CatchingSaves> server = std::make_shared<CatchingSaves>();
};

TEST(GameStartTest, ANewTownSavesAndLoadsBackUnchanged) {
    StartedTown started("starter");
    Game& created = started.Start();
    ASSERT_EQ(started.server->sent.size(), 1u);
    EXPECT_TRUE(created.CanSave);
    const std::string saved = *created.SaveLocally(0, false, false, true);

    // The start sheets' House with its Gardener and the Rock stand in the world.
    for (int32_t did : {10, 201, 301})
        EXPECT_NE(created.simulation->FindSimulated(std::optional<int32_t>(did)), nullptr) << did;

    started.town.Quit();
    Game& loaded = started.Start();
    EXPECT_EQ(StartedTown::PerformedMigration(), GamestateMigrator::STATUS_NO_MIGRATION_PERFORMED);
    EXPECT_EQ(started.server->sent.size(), 2u);
    EXPECT_EQ(*loaded.SaveLocally(0, true, true, false), saved);
}

// The coins the player earned, as the saved game counts them.
int64_t EarnedCoins(const Game& game) {
    for (const Value& entry : *MVUtils::LoadList(MVUtils::LoadDict(game.gameState, "farm"),
                                                 "resources", ListKind::Any)) {
        if (MVUtils::LoadInt(entry.AsDictionary(), "did") == 3)
            return MVUtils::LoadLong(entry.AsDictionary(), "amount_earned");
    }
    return -1;
}

// A log that a stopped run left behind: a purchase, a cleanup record without its quest id, and
// a purchase whose append was cut short. The town starts from game.json and the purchase, each
// record applied once, and the cleanup record is kept beside the log.
TEST(GameStartTest, AnUnreadableRecordAndATornLineInTheLogDoNotStopTheStart) {
    StartedTown started("local");
    EXPECT_EQ(EarnedCoins(started.Start()), 500);
    started.town.Quit();
    const std::string unreadable =
        R"({"ts":1577836800,"type":"ru","target":"00000000-0000-0000-0000-000000000000","tag":null})";
    const std::string log =
        R"({"ts":1577836800,"type":"pr","target":"00000000-0000-0000-0000-000000000000",)"
        R"("tag":"1577836800_7","resources":{"3":100},"rmt_cost":null})"
        "\n" +
        unreadable + "\n" + R"({"ts":1577836801,"type":"pr","target":"00000000-0000-00)";
    const std::string folder = started.town.CacheRoot() + "/local/";
    FileSystem::WriteFileAtomic(folder + "actions.json", log);
    LogCapture capture;

    Game* game = nullptr;
    ASSERT_NO_THROW(game = &started.Start());
    EXPECT_EQ(EarnedCoins(*game), 600);
    const std::vector<std::string> warnings = capture.Texts(platform::LogLevel::Warning);
    const auto warned = [&](const std::string& start) {
        for (const std::string& line : warnings)
            if (line.starts_with(start)) return true;
        return false;
    };
    EXPECT_TRUE(warned("Cutting off the torn last action line 3: "));
    EXPECT_TRUE(
        warned("Setting aside the unreadable action line 2: KeyNotFoundException: The "
               "given key 'did' was not present in the dictionary."));
    EXPECT_EQ(FileSystem::ReadAllText(folder + "unreadable_actions.json"), unreadable + "\n");
    // The purchase reached game.json and the log is empty again.
    EXPECT_EQ(FileSystem::ReadAllText(folder + "actions.json"), "");

    started.town.Quit();
    EXPECT_EQ(EarnedCoins(started.Start()), 600);
    EXPECT_EQ(FileSystem::ReadAllText(folder + "unreadable_actions.json"), unreadable + "\n");
}

}  // namespace
}  // namespace town::test

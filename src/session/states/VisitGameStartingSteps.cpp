// The friend-town pipeline's steps: the content, the friend's saved game (the reply, the cache,
// the shipped copy), its blueprints, and a world whose changes are discarded.
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantDictionary.h"
#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "economy/treasure/TreasureManager.h"
#include "foundation/AssetServices.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gui/screens/DialogService.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Camera.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "presentation/KXCamera.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"
#include "session/states/GameStarting.h"
#include "session/states/VisitGameStarting.h"
#include "session/states/WorldSceneCamera.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Holds the bodies of the loading steps, each called once a frame until it calls AdvanceState.
// AssembleGameState makes the content loader and drops the old game, CreateGame builds the
// friend's game from the first usable source, and the later steps fill in that game's simulation,
// expansions and terrain. Those steps use the loader, the game and the simulation without null
// checks, so their order must not change. Longer work is spread over frames by small counters, a
// monitor or a flag that remembers how far it has come.
std::string Describe(const std::exception& e) {
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->Message() + "\n" + own->StackTrace() : std::string(e.what());
}

// For an exception that is not the program's own the cast gives null, so the dump goes out without
// one; the log line still carries its text.
void ReportBadTown(Session& session, const char* lead, const std::exception& e) {
    MVUtils::ErrorLog(Value(lead + Describe(e)));
    MVUtils::LogDump(&session, "friend_save_error", dynamic_cast<const Exception*>(&e), nullptr);
}

// A file's text when it is there and not too large for a town.
std::optional<std::string> ReadTown(const std::optional<std::string>& path) {
    // An absent path, as when JoinInside gives none, is treated like a missing file.
    if (!path || !platform::FileSystem::FileExists(*path)) return std::nullopt;
    std::error_code error;
    // The form with an error code reports an unreadable size instead of throwing. The size is
    // checked before the read, so an oversized file is never brought into memory.
    const uintmax_t size = std::filesystem::file_size(*path, error);
    if (error || size > Session::VisitGameStarting::kMaxFriendTownBytes) {
        MVUtils::ErrorLog(Value("Friend town refused unread: " + *path));
        return std::nullopt;
    }
    return platform::FileSystem::ReadAllText(*path);
}

}  // namespace

void Session::VisitGameStarting::AssembleGameState(Session& session) {
    KXSettings::Init();
    KXUIBuilder::ClearScreenCache();
    if (Language::CurrentLanguage() == LanguageCode::N)
        Language::Init(MVUtils::GetPersistentAssetsPath());
    // Made anew for each visit, since OnLeave releases it; the following steps all rely on this
    // one.
    contentLoader = std::make_unique<StaticContentLoader>();
    StaticContentLoader::RegisterWorldAtlas();
    contentLoader->LoadContent(session);
    // Dropped only after the content has loaded: if loading throws, the session still has its
    // earlier game.
    session.DropGame();
    AdvanceState(session);
}

// Reads one blueprint a frame, and advances in the frame where the loader reports that none is
// left.
void Session::VisitGameStarting::LoadEntityBlueprints(Session& session) {
    // The state tables were made in friend mode as the content loaded; the blueprints read now
    // take them, not the own town's.
    if (contentLoader->LoadNextBlueprint()) return;
    AdvanceState(session);
}

// A cache that is missing or too large leads to the shipped copy. The choice rests on reading
// alone; the text is parsed later, in CreateGame.
std::optional<std::string> Session::VisitGameStarting::ReadCachedTown() const {
    if (std::optional<std::string> text = ReadTown(platform::FileSystem::JoinInside(
            platform::Folders::PersistentDataPath(), kFriendTownFile)))
        return text;
    return ReadTown(platform::FileSystem::JoinInside(
        shippedTownRoot.empty() ? platform::Folders::StreamingAssetsPath() : shippedTownRoot,
        kFriendTownFile));
}

void Session::VisitGameStarting::BuildGame(Session& session, const DictPtr& state) {
    std::shared_ptr<Game> game =
        Game::LoadFromDataDict(state, session.Analytics, session.ThePlayer(), *contentLoader,
                               performedMigration, session.playHavenController, true);
    // A null result becomes an exception, so CreateGame handles it like any other loading failure
    // and moves on to its next source.
    if (!game) throw InvalidOperationException("The friend town is of a newer protocol");
    // Set before the session receives the game, so that at no moment does it hold a friend's town
    // that could be saved as its own.
    game->CanSave = false;
    session.SetTheGame(game);
    // Reads the game back from the session, so it must follow SetTheGame. It also advances the
    // pipeline, which is why CreateGame returns without doing so.
    DeferDialogs(session);
}

// Tries the server's reply first, then a local copy if offline friend towns are enabled, and shows
// the failure dialog when neither gives a game.
void Session::VisitGameStarting::CreateGame(Session& session) {
    if (FRIEND_SAVE_GAME) {
        try {
            BuildGame(session, KXJTCirrant::ConvertDictionaryToGeneric(FRIEND_SAVE_GAME));
            return;
        } catch (const std::exception& e) {
            // The exception may come after the game was handed to the session, so it is dropped
            // before another source is tried.
            session.DropGame();
            ReportBadTown(session, "Data Failed To Load: Using ServerGame: ", e);
        }
    }
    if (KXSettings::OfflineModeFriendParks()) {
        try {
            if (const std::optional<std::string> text = ReadCachedTown()) {
                BuildGame(session, Json::Parse(*text).AsDictionary());
                return;
            }
        } catch (const std::exception& e) {
            session.DropGame();
            ReportBadTown(session, "Data Failed To Load: Using Local Game: ", e);
        }
    }
    // The step does not advance here: currentState stays at 3, and the dialog's block keeps
    // CreateGame from running again.
    DisplayFailedToLoadDialog(session);
}

// Needs the complete set of blueprints, which holds because step 2 advances only when none is
// left.
void Session::VisitGameStarting::LoadAssets(Session& session) {
    contentLoader->TheEntityManager()->LoadBlueprintResources();
    AdvanceState(session);
}

void Session::VisitGameStarting::LoadLocalAssetsTerrain(Session& session) {
    contentLoader->Initialize();
    AdvanceState(session);
}

void Session::VisitGameStarting::LoadLocalAssetsCreateSimulation(Session& session) {
    MVUtils::DebugLog(Value("Creating simulation"));
    Game& game = *session.TheGame();
    // The friend's world: what its objects do changes nothing and records nothing.
    game.simulation = game.MakeSimulation(game.entities.get(), game.terrain.get(), false,
                                          WorldPartsOf(session, contentLoader.get()));
    AdvanceState(session);
}

void Session::VisitGameStarting::PrecacheGUI(Session& session) {
    // Takes two frames: the first makes the pool and the second only advances.
    if (precacheGUIState == 0) {
        KXUIBuilder::MakeRewardWidgetPool();
        precacheGUIState = 1;
        return;
    }
    AdvanceState(session);
}

void Session::VisitGameStarting::LoadLocalAssetsLoadTimeDependents(Session& session) {
    Game& game = *session.TheGame();
    const uint64_t now = MVUtils::EpochTime();
    // Runs through 0 to 4 over at least five frames: start the simulation's load, repeat until it
    // reports done, then the same for the expansions, and advance at 4. The expansions therefore
    // never start before the simulation is loaded.
    switch (loadTimeDependentsState) {
        case 0:
            game.LoadSimulation(now);
            ++loadTimeDependentsState;
            return;
        case 1:
            if (game.IterateLoadSimulation()) ++loadTimeDependentsState;
            return;
        case 2:
            game.LoadExpansions(now);
            ++loadTimeDependentsState;
            return;
        case 3:
            if (game.IterateLoadExpansions()) ++loadTimeDependentsState;
            return;
        default:
            break;
    }
    AdvanceState(session);
}

void Session::VisitGameStarting::LoadLocalAssetsSendPendingCommands(Session& session) {
    session.TheGame()->simulation->SendPendingCommands();
    AdvanceState(session);
}

void Session::VisitGameStarting::CreateTerrainMeshes(Session& session) {
    session.TheGame()->terrain->CreateTerrainMeshes();
    AdvanceState(session);
}

void Session::VisitGameStarting::LoadLocalAssetsActivateQuests(Session& session) {
    MVUtils::DebugLog(Value("GAME INITIALIZED"));
    // The friend's quests stay as they are: only its queued dialogs wait for the play state.
    const Game& game = *session.TheGame();
    // Covers dialogs already in the queue by now, through the same mailbox key that the callback
    // from DeferDialogs uses.
    if (game.services.dialogs && game.services.dialogs->NumQueued() > 0)
        session.AddAsyncResponse(Session::GameStarting::kDialogsToShowKey, Value(true));
    AdvanceState(session);
}

// Does nothing, but holds its place: the step numbers, the table and the percentages all count on
// fifteen steps.
void Session::VisitGameStarting::ProcessTriggers(Session& session) { AdvanceState(session); }

void Session::VisitGameStarting::HandleUnusedAssets(Session& session) {
    // The first call starts the unloading and later calls poll it. The monitor is cleared at the
    // end, so the next visit starts a new one.
    if (!mUnloadAssetMonitor) {
        mUnloadAssetMonitor = AssetServices::CreateUnloadUnusedAssetService(nullptr);
        return;
    }
    if (!mUnloadAssetMonitor->IsCompleted) return;
    mUnloadAssetMonitor = nullptr;
    AdvanceState(session);
}

void Session::VisitGameStarting::SetupSimulation(Session& session) {
    Game& game = *session.TheGame();
    // The one-time setup runs in the first frame only; setting the flag sends later frames past
    // this block.
    if (!session.gameInitialized) {
        session.GameInitialized(true);
        game.simulation->OnUpdateVisitParkState(session);
        if (game.treasureManager) game.treasureManager->StartTreasureTimers();
        if (game.playtimeRegistrar) game.playtimeRegistrar->UpdatePlaytime(MVUtils::EpochTime());
        return;
    }
    // While the game still needs its network dialog the pipeline waits here with the label at
    // "100%". The advance then gives 15, and the next OnUpdate goes to play.
    if (!game.needsNetworkDownErrorDialog) AdvanceState(session);
}

}  // namespace town

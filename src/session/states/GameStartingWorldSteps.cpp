// The loading pipeline's world steps: the terrain, the world and its objects, the quests, the
// pending pickups, the asset release, the world's first update and the playtime.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/StaticContentLoader.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/treasure/TreasureManager.h"
#include "foundation/AssetServices.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gui/screens/DialogService.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/engine/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/KXCamera.h"
#include "quests/QuestManager.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/GameDataAhead.h"
#include "session/states/GameStarting.h"
#include "session/states/WorldSceneCamera.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The real time a call of the world's load iterators may take: the loading screen keeps
// animating while no frame runs past half a 60 Hz frame (8 ms). The frame's own work around the
// slice (its scene, its draw) takes a few ms of its own on a large town and stretches under
// load, so the slice keeps to a quarter of it.
constexpr double kLoadSliceSeconds = 0.002;

}  // namespace

bool Session::GameStarting::DecodedAhead(const std::vector<std::string>& materials) {
    if (!decodesAhead) decodesAhead = platform::Resources::DecodeTexturesAhead(materials);
    if (!decodesAhead->isDone()) return false;
    decodesAhead = nullptr;
    return true;
}

void Session::GameStarting::LoadLocalAssetsTerrain(Session& session) {
    if (!DecodedAhead({Terrain::TerrainMaterialPath()})) return;
    contentLoader->Initialize();
    AdvanceState(session);
}

void Session::GameStarting::LoadLocalAssetsCreateSimulation(Session& session) {
    MVUtils::DebugLog(Value("Creating simulation"));
    Game& game = *session.TheGame();
    // The own town's world: every change goes through the game and into its action log.
    game.simulation = game.MakeSimulation(game.entities.get(), game.terrain.get(), true,
                                          WorldPartsOf(session, contentLoader.get()));
    AdvanceState(session);
}

void Session::GameStarting::PrecacheGUI(Session& session) {
    MVUtils::DebugLogTimed("In PrecacheGUI");
    if (precacheGUIState == 0) {
        KXUIBuilder::MakeRewardWidgetPool();
        precacheGUIState = 1;
        return;
    }
    AdvanceState(session);
}

void Session::GameStarting::LoadLocalAssetsLoadTimeDependents(Session& session) {
    Game& game = *session.TheGame();
    const uint64_t now = MVUtils::EpochTime();
    if (Session::loggingTimedDependents)
        MVUtils::DebugLogTimed("In LoadLocalAssetsLoadTimeDependents. State=" +
                               std::to_string(loadTimeDependentsState));
    switch (loadTimeDependentsState) {
        case 0:
            // The first world object's sprite loads the world atlas's image.
            if (!DecodedAhead(StaticContentLoader::WorldAtlasMaterials())) return;
            game.loadSliceSeconds = kLoadSliceSeconds;
            if (session.loadStopwatch) game.loadStopwatch = session.loadStopwatch;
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
    if (!serverSaveAhead) {
        // The server save replays the log; a friend's town is never saved from here.
        const bool canSave = game.CanSave;
        if (!Session::InFriendsGame() && !session.WasInFriendsGame) game.CanSave = true;
        serverSaveAhead =
            game.SaveToServerAhead(MVUtils::EpochTime(), true, performedMigration == 2);
        game.CanSave = canSave;
        if (!serverSaveAhead) {
            AdvanceState(session);
            return;
        }
    }
    // The state's data is read on the worker; it goes to the server before the step ends.
    if (!serverSaveAhead->isDone()) return;
    const std::shared_ptr<GameDataAhead> read = std::move(serverSaveAhead);
    game.SendServerSave(session, *read);
    AdvanceState(session);
}

void Session::GameStarting::LoadLocalAssetsSendPendingCommands(Session& session) {
    session.TheGame()->simulation->SendPendingCommands();
    AdvanceState(session);
}

void Session::GameStarting::CreateTerrainMeshes(Session& session) {
    session.TheGame()->terrain->CreateTerrainMeshes();
    AdvanceState(session);
}

void Session::GameStarting::LoadLocalAssetsActivateQuests(Session& session) {
    MVUtils::DebugLog(Value("GAME INITIALIZED"));
    Game& game = *session.TheGame();
    if (game.questManager) game.questManager->Activate(game);
    // The dialogs left from the last run wait for the play state.
    if (game.services.dialogs && game.services.dialogs->NumQueued() > 0)
        session.AddAsyncResponse(kDialogsToShowKey, Value(true));
    AdvanceState(session);
}

void Session::GameStarting::ProcessTriggers(Session& session) {
    Game& game = *session.TheGame();
    if (game.dropManager) game.dropManager->ExecuteAllPickupTriggers(game);
    AdvanceState(session);
}

void Session::GameStarting::HandleUnusedAssets(Session& session) {
    if (!mUnloadAssetMonitor) {
        mUnloadAssetMonitor = AssetServices::CreateUnloadUnusedAssetService(nullptr);
        return;
    }
    if (!mUnloadAssetMonitor->IsCompleted) return;
    mUnloadAssetMonitor = nullptr;
    AdvanceState(session);
}

void Session::GameStarting::SetupSimulation(Session& session) {
    Game& game = *session.TheGame();
    if (!session.gameInitialized) {
        const double begun = game.LoadStopwatchNow();
        platform::Resources::UnloadUnusedAssets();
        UnloadSaveGameAtlas();
        session.GameInitialized(true);
        if (session.playHavenController)
            session.playHavenController->RequestContent(
                PlayHavenController::LOADING_SCREEN_END_PLACEMENT);
        firstUpdatePending = true;
        // The update's first slice waits for the next frame once this has taken any time.
        if (game.LoadStopwatchNow() > begun) return;
    }
    if (firstUpdatePending) {
        GoOnWithFirstUpdate(session, false);
        return;
    }
    if (!game.needsNetworkDownErrorDialog) AdvanceState(session);
}

void Session::GameStarting::GoOnWithFirstUpdate(Session& session, bool atOnce) {
    Game& game = *session.TheGame();
    // Every object enters its first state over as many frames as the load slices need; the
    // world's time stays where the first slice took it, and the treasure timers start only once
    // the last object has entered. Each call goes on with the update, so the loop ends.
    while (!game.simulation->IterateFirstUpdate(session))
        if (!atOnce) return;
    firstUpdatePending = false;
    if (game.treasureManager) game.treasureManager->StartTreasureTimers();
}

void Session::GameStarting::BeforeSuspendSave(Session& session) {
    if (!firstUpdatePending) return;
    // A failure here is the step's, as it would have been in the step's own frame.
    try {
        GoOnWithFirstUpdate(session, true);
    } catch (const std::exception& e) {
        HandleStepFailure(session, e);
    }
}

void Session::GameStarting::AnalyticsBookkeeping(Session& session) {
    if (const std::shared_ptr<Game>& game = session.TheGame())
        if (game->playtimeRegistrar) game->playtimeRegistrar->UpdatePlaytime(MVUtils::EpochTime());
    AdvanceState(session);
}

}  // namespace town

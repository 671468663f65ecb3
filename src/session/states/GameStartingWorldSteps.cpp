// The loading pipeline's world steps: the terrain, the world and its objects, the quests, the
// pending pickups, the asset release, the world's first update and the playtime.
#include <memory>
#include <string>
#include <utility>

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
#include "session/states/GameStarting.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The real time a call of the world's load iterators may take: the loading screen keeps
// animating while no frame runs past half a 60 Hz frame, and the frame's own work around the
// slice takes the other part.
constexpr double kLoadSliceSeconds = 0.003;

// The scene camera the session's world camera drives, shared with the world seen through it;
// none without one.
std::shared_ptr<platform::Camera> ViewOfWorld(const Session& session) {
    platform::Camera* camera = session.TheCamera ? session.TheCamera->SceneCamera() : nullptr;
    if (camera == nullptr) return nullptr;
    return std::static_pointer_cast<platform::Camera>(camera->shared_from_this());
}

}  // namespace

void Session::GameStarting::LoadLocalAssetsTerrain(Session& session) {
    contentLoader->Initialize();
    AdvanceState(session);
}

void Session::GameStarting::LoadLocalAssetsCreateSimulation(Session& session) {
    MVUtils::DebugLog(Value("Creating simulation"));
    Game& game = *session.TheGame();
    // The own town's world: every change goes through the game and into its action log; its
    // screen points are those of the world camera, its sounds the session's player, its bars on
    // the session's scratch screen, and the content's enclosure manager places its scaffolding
    // and fences; the game's resource calculators and features go with it.
    Game::WorldParts parts;
    parts.camera = ViewOfWorld(session);
    parts.sounds = session.TheSoundEffectManager;
    parts.analytics = session.Analytics.get();
    parts.scratchScreen = session.simulationScratchScreen.get();
    parts.enclosures = contentLoader ? contentLoader->TheEnclosureManager().get() : nullptr;
    parts.resourceCalculators = game.resourceCalculatorManager.get();
    parts.features = game.featureManager.get();
    game.simulation =
        game.MakeSimulation(game.entities.get(), game.terrain.get(), true, std::move(parts));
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
    // The server save replays the log; a friend's town is never saved from here.
    const bool canSave = game.CanSave;
    if (!Session::InFriendsGame() && !session.WasInFriendsGame) game.CanSave = true;
    game.SaveToServer(session, MVUtils::EpochTime(), true, performedMigration == 2);
    game.CanSave = canSave;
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
        platform::Resources::UnloadUnusedAssets();
        UnloadSaveGameAtlas();
        session.GameInitialized(true);
        if (session.playHavenController)
            session.playHavenController->RequestContent("loading_screen_end");
        game.simulation->OnUpdate(session);
        if (game.treasureManager) game.treasureManager->StartTreasureTimers();
        return;
    }
    if (!game.needsNetworkDownErrorDialog) AdvanceState(session);
}

void Session::GameStarting::AnalyticsBookkeeping(Session& session) {
    if (const std::shared_ptr<Game>& game = session.TheGame())
        if (game->playtimeRegistrar) game->playtimeRegistrar->UpdatePlaytime(MVUtils::EpochTime());
    AdvanceState(session);
}

}  // namespace town

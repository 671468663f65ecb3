// Leaving the loading pipeline: the loading screen let go and, once the game is initialised,
// the play services started and the town framed for play.
#include <memory>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/StaticContentLoader.h"
#include "economy/features/FeatureManager.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "guidance/GuidanceService.h"
#include "platform/engine/Vector3.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/store/NotificationManager.h"
#include "services/store/PlayHavenController.h"
#include "session/states/GameStarting.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The music of play.
constexpr const char* kInGameTrack = "InGame";
// The pirate ship: an existing player with it sees the other end-of-loading placement.
constexpr int32_t kPirateShipDid = 9011;

// The camera moved so that the middle of the town's camera extents lies under the screen's
// centre: the start position suits a town far larger than the demo's, which it would miss.
void FrameTown(Session& session, KXCamera& camera, const Terrain* terrain) {
    if (camera.SceneCamera() == nullptr || terrain == nullptr || !terrain->CameraExtents()) return;
    const AlignedBox& extents = *terrain->CameraExtents();
    const platform::Vector3 focus = camera.ScreenPointToWorldPoint(terrain, camera.ScreenCenter());
    const platform::Vector3 middle((extents.xmin + extents.xmax) * 0.5f,
                                   (extents.ymin + extents.ymax) * 0.5f, 0.0f);
    camera.targetPosition += platform::Vector3(middle.x - focus.x, middle.y - focus.y, 0.0f);
    camera.UpdateTransform(&session);
}

bool Unlocked(const Game& game, const char* feature) {
    return game.featureManager && game.featureManager->CheckFeature(feature);
}

}  // namespace

void Session::GameStarting::OnLeave(Session& session) {
    contentLoader = nullptr;
    LOAD_GAME_CONTEXT = nullptr;
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game) game->CanSave = true;

    // Not posted back: the next loading screen posts its own.
    const auto loading = session.CheckAsyncRequest(kStartingProgressKey).AsObject<KXGUIScreen>();
    if (loading)
        if (auto indicator = std::dynamic_pointer_cast<KXGUIActivityIndicator>(
                loading->FindChildSessionActionId("ActivityIndicator", true)))
            indicator->StopActivityIndicator();
    shownScreen_ = nullptr;
    if (!session.gameInitialized || !game) return;

    if (NotificationManager* notifications = game->notificationManager.get()) {
        notifications->CancelAllNotifications();
        notifications->AddAnnoyingNotifications(
            game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0);
    }
    if (game->simulation) {
        game->simulation->ClearPendingTimebarsInSimulateds();
        game->simulation->ClearPendingNamebarsInSimulateds();
    }
    if (session.TheCamera) {
        FrameTown(session, *session.TheCamera, game->terrain.get());
        session.TheCamera->StartCamera();
        // The touches no screen takes reach the camera.
        KXUIBuilder::UpdateGuiEventHandler(&session, nullptr);
    }
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->StartPlay(session.TheSoundEffectManager, session.musicManager.get(), kInGameTrack);
    // The loading screen, unless a change of screen context has let it go already.
    if (loading && KXUIBuilder::PeekTopScreen() == loading.get()) KXUIBuilder::ReleaseTopScreen();
    AnalyticsWrapper::LogSessionBegin(*game, 0);

    if (!Unlocked(*game, "unrestrict_clicks")) {
        if (game->services.guidance) game->services.guidance->ImposeTutorialLock();
        game->tutorialLocked = true;
    }
    if (Unlocked(*game, "purchase_expansions") && game->terrain)
        game->terrain->UpdateRealtySigns(
            game->entities ? game->entities->GetDisplayControllerManager() : nullptr,
            &KXCamera::BillboardDefinition, *game);
    if (!game->tutorialLocked && session.playHavenController) {
        const bool ship =
            (game->simulation && game->simulation->FindSimulated(kPirateShipDid) != nullptr) ||
            (game->inventory && game->inventory->HasItem(kPirateShipDid));
        session.playHavenController->RequestContent(
            ship ? PlayHavenController::LOADING_SCREEN_END_EXISTING_PLAYER_WITH_SHIP_PLACEMENT
                 : PlayHavenController::LOADING_SCREEN_END_EXISTING_PLAYER_NO_SHIP_PLACEMENT);
    }
    saveGameScreen = nullptr;
}

}  // namespace town

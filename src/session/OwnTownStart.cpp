#include "session/OwnTownStart.h"

#include "economy/treasure/TreasureManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineHost.h"
#include "platform/services/Clock.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "services/sync/GamestateMigrator.h"
#include "session/Session.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

uint64_t UtcNow() { return static_cast<uint64_t>(platform::Clock::UnixSeconds()); }

// The scene camera the session's world camera drives, shared with the world that is seen
// through it; none without one.
std::shared_ptr<platform::Camera> ViewOfWorld(const Session& session) {
    platform::Camera* camera = session.TheCamera ? session.TheCamera->SceneCamera() : nullptr;
    if (camera == nullptr) return nullptr;
    return std::static_pointer_cast<platform::Camera>(camera->shared_from_this());
}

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

// Until the play mode shows the town itself: its HUD (hiding allowed, no handlers, the play
// form), entered as the play mode enters it, and the in-game music.
void ShowTownAsPlayed(Session& session) {
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushStandardUI(
        &session, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, false);
    if (hud) {
        hud->EnableUI(true);
        hud->ShowInventoryWidget();
        hud->ShowCurrencies();
        if (KXGUIStandardScreen::userClosedWishList) hud->CloseInventoryWidget();
        hud->ReadyEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
            hud.get(), [raw = hud.get()] { raw->RefreshQuestTrackers(); }));
        session.AddAsyncResponse("standard_screen", Value::FromObject(hud), false);
    }
    if (session.musicManager) session.musicManager->PlayTrack(MusicManager::IN_GAME_TRACK);
}

}  // namespace

void StartOwnTown(Session& session, const std::shared_ptr<Game>& game, int32_t migrationStatus,
                  const std::function<void()>& loadingFrame,
                  const std::function<void()>& playFrame) {
    session.SetThePlayer(game->player);
    session.SetTheGame(game);
    // The own town's world: every change goes through the game and into its action log; its
    // screen points are those of the world camera.
    game->simulation =
        game->MakeSimulation(game->entities.get(), game->terrain.get(), true, ViewOfWorld(session));
    // Nothing is saved while the town is half loaded.
    game->CanSave = false;
    const uint64_t now = UtcNow();
    game->LoadSimulation(now);
    while (!game->IterateLoadSimulation()) loadingFrame();
    game->LoadExpansions(now);
    while (!game->IterateLoadExpansions()) loadingFrame();
    playFrame();
    game->CanSave = true;
    game->SaveToServer(session, UtcNow(), true,
                       migrationStatus == GamestateMigrator::STATUS_MIGRATION_PERFORMED);
    if (game->treasureManager) game->treasureManager->StartTreasureTimers();
    if (session.TheCamera) {
        FrameTown(session, *session.TheCamera, game->terrain.get());
        // As the loading state does when it leaves: the camera moves, and the touches no screen
        // takes reach it.
        session.TheCamera->StartCamera();
        KXUIBuilder::UpdateGuiEventHandler(&session, nullptr);
    }
    ShowTownAsPlayed(session);
}

void ReleaseStartupScreens(Session& session) {
    // Not posted back: the next loading screen posts its own.
    const auto loading = session.CheckAsyncRequest("starting_progress").AsObject<KXGUIScreen>();
    // A change to a new screen context has let the earlier states' screens go already.
    KXGUI* gui = KXGUI::GetInstance();
    if (loading && gui && gui->ContainsGUIScreen(loading.get())) KXUIBuilder::ReleaseTopScreen();
}

int64_t RunPlayFrame(platform::EngineHost& host, Session& session, Game* game) {
    const int64_t ran = host.Run(1);
    if (ran > 0 && game && game->simulation) game->simulation->OnUpdate(session);
    return ran;
}

}  // namespace town

/*
 * Carries out the debug menu's commands on a session, its world and its stored data. The toggles
 * flip a flag and then make the world, camera or store follow it, because changing the flag alone
 * does not refresh what is already on screen. The toggles and the data deletion first ask whether
 * debug operations are refused in production, so a refused call changes nothing. Deletion also
 * passes through a path check that confines it to the persistent data folder.
 */
#include "session/debug/DebugManager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "presentation/KXCamera.h"
#include "services/store/RmtStore.h"
#include "services/sync/DebugOperation.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "session/debug/HUDFPS.h"
#include "session/modes/IControlBinding.h"
#include "session/modes/SelectionService.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/DebrisEntity.h"

namespace town {

namespace {

// Serves both as the name of the readout's scene object and as the key it is posted under in the
// session.
constexpr const char* kFramerateKey = "hudfps";

// The folder, when it lies strictly below the root once both are resolved (links followed), so
// that deleting it can touch nothing outside the root nor the root itself.
std::optional<std::filesystem::path> StrictlyInside(const std::string& root,
                                                    const std::string& folder) {
    // The error-code overloads report a failure as no path instead of throwing. The weak form also
    // resolves paths whose last parts do not exist yet.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error || base.empty()) return std::nullopt;
    const std::filesystem::path target = std::filesystem::weakly_canonical(folder, error);
    if (error || target == base) return std::nullopt;
    const std::filesystem::path relative = target.lexically_relative(base);
    // The comparison goes by path components, not by text. With base /data/app, the target
    // /data/app/players/7 gives "players/7" and is accepted, while /data/app2 gives "../app2" and
    // is refused even though its text starts with the base. An empty result means that no relative
    // path exists, as between two drives.
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return target;
}

}  // namespace

// Flips free placement and rebuilds the controls of the debris already in the world. The flag
// changes even when no world is loaded.
void DebugManager::ToggleDebugPlaceObjects(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    debugPlaceObjects = !debugPlaceObjects;
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    if (!world) return;
    SelectionService* selection = ServiceOf<&GameServices::selection>(*world);
    for (const std::shared_ptr<Simulated>& simulated : world->GetSimulateds()) {
        if (!simulated || !simulated->Entity() || !simulated->HasEntity<DebrisEntity>()) continue;
        // Cleared in both directions: switching on leaves debris without controls, and switching
        // off must not stack a second clear control on top of an old one.
        simulated->InteractionState().ClearControls();
        if (debugPlaceObjects || !selection) continue;
        auto controls = std::make_shared<ControlSet>();
        controls->push_back(selection->ClearDebrisControl(*simulated));
        simulated->InteractionState().PushControls(std::move(controls));
    }
}

void DebugManager::ToggleFramerateCounter(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    // The readout posted in the session decides the direction, not the framerateCounter flag,
    // which is only set to match afterwards.
    const Value posted = session.CheckAsyncRequest(kFramerateKey);
    if (const auto readout = posted.AsObject<platform::SceneObject>()) {
        OrvelGameResources::Destroy(readout);
        framerateCounter = false;
        return;
    }
    const platform::SceneObjectPtr readout = OrvelGameResources::CreateEmpty(kFramerateKey);
    if (readout) readout->AddComponent<HUDFPS>();
    session.AddAsyncResponse(kFramerateKey, Value::FromObject(readout));
    framerateCounter = true;
}

void DebugManager::ToggleHitBoxes(Simulation& simulation) {
    if (DebugOperation::RefusedInProduction()) return;
    showHitBoxes = !showHitBoxes;
    // The flag is flipped first because the world is asked to redraw according to its new value.
    simulation.UpdateDebugHitBoxes();
}

void DebugManager::ToggleFootprints(Simulation& simulation) {
    if (DebugOperation::RefusedInProduction()) return;
    showFootprints = !showFootprints;
    simulation.UpdateDebugFootprints();
}

void DebugManager::ToggleExpansionBorders(Simulation& simulation) {
    if (DebugOperation::RefusedInProduction()) return;
    showExpansionBorders = !showExpansionBorders;
    simulation.UpdateDebugExpansionBorders();
}

void DebugManager::ToggleRMT() {
    if (DebugOperation::RefusedInProduction()) return;
    // The shared copy keeps the game alive while its store is changed.
    const std::shared_ptr<Game> game = session ? session->TheGame() : nullptr;
    if (game && game->store) game->store->rmtEnabled = !game->store->rmtEnabled;
}

void DebugManager::ToggleFreeCameraMode(KXCamera& camera) {
    if (DebugOperation::RefusedInProduction()) return;
    freeCameraMode = !freeCameraMode;
    // The camera holds its own copy of the flag; assigning it, rather than flipping it too, keeps
    // the two from drifting apart.
    camera.freeCameraMode = freeCameraMode;
}

// Deletes the server's copy through the web file server, then the player's local folder. The timer
// stops first so that a timed save does not write the game back. The server request goes out even
// when there is no player or no local folder.
void DebugManager::DeleteGameData() {
    if (DebugOperation::RefusedInProduction() || !session) return;
    session->StopGameSaveTimer();
    if (session->WebFileServer) session->WebFileServer->DeleteGameData(session);
    const std::shared_ptr<Player>& player = session->ThePlayer();
    if (!player) return;
    const std::optional<std::string> folder = Player::FolderInRoot(player->PlayerFolder());
    if (!folder || !platform::FileSystem::DirectoryExists(*folder)) return;
    const std::optional<std::filesystem::path> inside =
        StrictlyInside(MVUtils::ApplicationPersistentDataPath, *folder);
    if (!inside) {
        MVUtils::ErrorLog("Refused to delete a folder outside the persistent data: " + *folder);
        return;
    }
    // Deletes the resolved path that was checked, not the original text, so links cannot lead it
    // elsewhere between the two forms.
    platform::FileSystem::DeleteDirectory(inside->string());
}

void DebugManager::CompleteAllQuests() {
    // The quest manager refuses in production itself.
    const std::shared_ptr<Game> game = session ? session->TheGame() : nullptr;
    if (game && game->services.quests) game->services.quests->DebugCompleteAllQuests();
}

}  // namespace town

/*
 * Handles a press on the stash button of a building being moved. Click rules out the other
 * outcomes in a fixed order: a dead button, a feature still to unlock, an unpaid building and a
 * refusal with a reason. Only then does StashNow store the building with its residents, take them
 * out of the world and name the next state. A refusal travels to StashBuildingConfirmation as
 * async responses.
 */
#include "session/modes/StashControl.h"

#include <memory>
#include <utility>
#include <vector>

#include "economy/features/UnlockService.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "gamestate/actions/MoveAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/MoveBuildingInEdit.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

Session::StashControl::StashControl(Simulated& toStash, bool isEnabled, std::string stashError)
    : toStash(&toStash), isEnabled(isEnabled), stashError(std::move(stashError)) {
    Initialize(WhileAlive(toStash, [this](Session& session) { Click(session); }), nullptr, "Stash");
}

void Session::StashControl::Click(Session& session) {
    // A disabled control with a reason still reacts, so that the player can be told the reason.
    if (!isEnabled && stashError.empty()) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) return;
    // A fresh game first learns what stashing is: this press only unlocks it. Without a
    // feature manager nothing can be unlocked, and stashing goes ahead.
    UnlockService* unlocks = game->services.unlocks.get();
    if (unlocks && unlocks->HasFeatureManager() &&
        !unlocks->CheckFeature(Features::FEATURE_STASHING_SOFT)) {
        unlocks->UnlockFeature(Features::FEATURE_STASHING_SOFT);
        unlocks->ActivateFeatureActions(Features::FEATURE_STASHING_SOFT);
        if (game->simulation && game->simulation->ModifyGameState)
            game->simulation->ModifyGameState(std::make_shared<FeatureUnlocksAction>(
                std::vector<std::string>{Features::FEATURE_STASHING_SOFT}));
        return;
    }
    // The reason has priority: an unpaid building that also has a stash error goes to the refusal
    // below.
    if (stashError.empty() && session.properties->cameFromMarketplace) {
        // Not paid for yet: stashing it would hand it over free, so it is denied instead.
        GUISessionHooks::Play(session.TheSoundEffectManager, "Cancel");
        MoveBuilding::ReturnUnpaidToStore(session);
        return;
    }
    GUISessionHooks::Play(session.TheSoundEffectManager, "Stash");
    if (!stashError.empty()) {
        session.AddAsyncResponse("stash_error", Value(stashError));
        session.AddAsyncResponse("to_stash", Value::FromObject(toStash->shared_from_this()));
        // Noted before the state changes, since afterwards the current state no longer tells which
        // move this was.
        session.AddAsyncResponse(
            "in_state_move_in_edit",
            Value(dynamic_cast<MoveBuildingInEdit*>(session.TheState()) != nullptr));
        session.properties->waitToDecidePlacement = true;
        session.ChangeState("StashBuildingConfirmation", true);
        return;
    }
    session.ChangeState(StashNow(session), true);
}

std::string Session::StashControl::StashNow(Session& session) {
    Game& game = *session.TheGame();
    Simulation& simulation = *game.simulation;
    Simulated& building = *toStash;
    // Residents the crowd keeps indoors come out first, so none is left behind.
    SwarmManager::Instance()->RestoreResidents(simulation, building);
    // Collected while they are still in the simulation; the inventory, the hunger times, the
    // action and the removal all work from this one list.
    const std::vector<Simulated*> residents =
        Simulated::Building::FindResidents(simulation, building);

    PlayerInventory::AssociatedEntities associated;
    for (const Simulated* resident : residents)
        associated.emplace_back(resident->Entity()->DefinitionId(), resident->Id());
    game.inventory->AddItem(building.Entity(), associated);

    // Stored residents keep the hunger time they had left. A resident already hungry wraps
    // around in unsigned arithmetic; placing the building back adds the time again and so
    // restores the moment it was hungry at.
    const uint64_t now = MVUtils::EpochTime();
    for (Simulated* resident : residents) {
        // Hungry at 1000 with now at 400 stores 600. Hungry at 300 wraps to 100 below zero; placed
        // back at 900, it gives 800, again 100 in the past.
        const std::shared_ptr<ResidentEntity> entity = resident->GetEntity<ResidentEntity>();
        entity->SetHungryAt(entity->HungryAt() - now);
    }
    // Posted before anything is removed, because the action is built from the residents and the
    // building's id.
    if (simulation.ModifyGameStateSimulated)
        simulation.ModifyGameStateSimulated(
            building, std::make_shared<MoveAction>(building.Id(), std::nullopt, std::nullopt,
                                                   std::nullopt, std::optional(residents)));

    for (Simulated* resident : residents) {
        // The swarm goes first, as it needs the entity read from the resident before the
        // simulation lets go of it.
        SwarmManager::Instance()->RemoveResident(resident->GetEntity<ResidentEntity>(), &building);
        simulation.RemoveSimulated(*resident);
    }
    simulation.TryWorkerSpawnerCleanup(building.Id());
    if (game.selected) game.selected->SetFootprintVisible(false);
    building.SetFootprint(&simulation, false);
    simulation.RemoveSimulated(building);
    // Cleared so that the game does not keep pointing at a building that has left the simulation.
    game.selected = nullptr;

    const Value fromInventory = session.CheckAsyncRequest("FromInventory");
    bool cameFromInventory = false;
    if (!fromInventory.IsNull()) {
        cameFromInventory = fromInventory.AsBool();
        // Posted again after reading, so a later reader still finds it; an absent flag stays
        // absent.
        session.AddAsyncResponse("FromInventory", fromInventory, false);
    }
    // Either origin, inventory or marketplace, leads to "Playing"; a building that already stood
    // in the world leads to "Editing".
    return cameFromInventory || session.properties->cameFromMarketplace ? "Playing" : "Editing";
}

void Session::StashControl::DynamicUpdate(Session& session) {
    (void)session;
    // Only isEnabled sets the look, so a button shown as disabled may still answer a press with
    // its reason.
    KXUIBuilder::UpdateButton(button.get(), isEnabled);
}

}  // namespace town

/*
 * Answers the land service from the parts of one game, looked up through game_ on each call. The
 * world and the entity manager may be missing; the methods that use them test for that and then do
 * nothing or return a default.
 */
#include "gamestate/GameLand.h"

#include "content/Cost.h"
#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "gamestate/actions/NewExpansionAction.h"
#include "world/grid/Border.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CommandRouter.h"
#include "world/simulation/commands/PurchaseCommand.h"

namespace town {

// Without a world there is nothing to forbid the slot, so the answer is true.
bool GameLand::ExpansionAllowed(int32_t slotId) const {
    return !game_.simulation || game_.simulation->CheckExpansionAllowed(slotId);
}

DisplayControllerManager* GameLand::DisplayControllers() const {
    return game_.entities ? game_.entities->GetDisplayControllerManager() : nullptr;
}

// Lent to the caller: the game keeps ownership.
Border* GameLand::TownBorder() const { return game_.border.get(); }

void GameLand::SendPurchase(const Identity& object) {
    if (game_.simulation)
        game_.simulation->Router().Send(PurchaseCommand::Create(Identity::Null(), object));
}

void GameLand::RecordExpansion(int32_t slotId, const std::shared_ptr<Cost>& cost,
                               const std::vector<TerrainSlotObject>& debris,
                               const std::vector<TerrainSlotObject>& landmarks) {
    game_.ModifyGameState(std::make_shared<NewExpansionAction>(slotId, cost, debris, landmarks));
}

void GameLand::ClearSlotObject(const Identity& object) {
    if (game_.entities) game_.entities->Destroy(object);
    Simulation* world = game_.simulation.get();
    if (!world) return;
    if (Simulated* simulated = world->FindSimulated(object)) {
        // The footprint comes off while the object is still in the world; after RemoveSimulated
        // the reference may no longer be usable.
        simulated->SetFootprint(world, false);
        world->RemoveSimulated(*simulated);
    }
}

}  // namespace town

// The two ends of a move, shared by the moving modes: accept (the obstacle map and the paths
// follow the object, its construction worker walks to it) and deny (the object goes back to its
// old place, the store or the inventory).
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MoveBuilding.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

namespace {

// The worker goes back to the building: it jumps there while working, walks there while idle.
void ReturnWorker(Simulated& building, Simulated& worker, Simulation& world) {
    // Read once, so both tests see the same state. A worker showing anything else, or nothing, is
    // left where he is.
    const std::optional<std::string> shown = worker.GetDisplayState();
    if (shown == std::optional<std::string>("work")) {
        worker.Warp(building.PointOfInterest(), world);
    } else if (shown == std::optional<std::string>("idle")) {
        world.Router().Send(MoveCommand::Create(building.Id(), worker.Id(),
                                                building.PointOfInterest(), building.Flip()));
    }
}

}  // namespace

// Finds a worker only while construction is running. A completion time equal to the present
// already counts as finished: with 1000 due and a clock of 1000 the result is null, with 1001 the
// search goes on. Callers must expect null also when the stored employee is missing or is not an
// identity.
Simulated* Session::MoveBuilding::getWorker(Simulated& buildingSim, Simulation& simulation) {
    if (!buildingSim.HasEntity<ErectableDecorator>()) return nullptr;
    const std::optional<uint64_t> complete =
        buildingSim.GetEntity<ErectableDecorator>()->ErectionCompleteTime();
    if (!complete || *complete <= MVUtils::EpochTime()) return nullptr;
    Value employee;
    if (!buildingSim.Variable().TryGetValue("employee", employee)) return nullptr;
    const std::shared_ptr<Identity> id = employee.AsObject<Identity>();
    return id ? simulation.FindSimulated(*id) : nullptr;
}

// The old box is not stored anywhere; it is today's box shifted back by the distance moved. With a
// start at x 100, a position at x 160 and a box from 150 to 170, the shift is -60 and the old box
// runs from 90 to 110.
void Session::MoveBuilding::ClearOldBox(Session& session, Simulated& selected) {
    Simulation* world = session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
    Terrain* terrain = world ? world->Terrain() : nullptr;
    if (!terrain) return;
    const platform::Vector2 back = session.properties->preMovePosition - selected.Position();
    AlignedBox old = selected.Box().OffsetByVector(back);
    // Tiles off the terrain hold no flags to clear.
    old.xmin = std::max(old.xmin, 0.0f);
    old.ymin = std::max(old.ymin, 0.0f);
    old.xmax = std::min(old.xmax, static_cast<float>(terrain->WorldWidth()));
    old.ymax = std::min(old.ymax, static_cast<float>(terrain->WorldHeight()));
    // Clamping can turn a box inside out: one from -30 to -10 becomes 0 to -10. The test drops
    // such a box, and an empty one, before it reaches the terrain.
    if (old.xmin < old.xmax && old.ymin < old.ymax) terrain->SetOrClearObstacle(old, false);
}

// Level 0 stands for a game or a resource manager that is not there, so analytics can always pass
// a number.
int32_t Session::MoveBuilding::PlayerLevel(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
}

// The common tail of an accept: the modes do their own work first and call this afterwards. The
// decorations and the store flag are reset even when nothing is selected; the map, the paths and
// the worker need an object and a simulation.
void Session::MoveBuilding::AcceptPlacement(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    // Asked before the store flag is cleared below.
    const bool stoodInTown = StoodInTown(session);
    ResetMoveDecorationsOnSelected(session);
    properties.cameFromMarketplace = false;
    if (!selected || !game->simulation) return;
    Simulation& world = *game->simulation;
    Terrain* terrain = world.Terrain();
    if (terrain && selected->HasEntity<StructureDecorator>()) {
        const platform::Vector2 back = properties.preMovePosition - selected->Position();
        const AlignedBox oldBox = selected->Box().OffsetByVector(back);
        // Only an object that stood in the town set flags at its old place; a store or an
        // inventory object only sets its new box.
        const bool update = stoodInTown ? oldBox.xmin >= 0.0f : selected->Box().xmin >= 0.0f;
        if (update) {
            // Clearing has to come before setting, because the two boxes may overlap. For a move
            // from 0-40 to 20-60 the reverse order would wipe the new flags between 20 and 40.
            if (stoodInTown) ClearOldBox(session, *selected);
            terrain->SetOrClearObstacle(selected->Box(), true);
            // Paths are reset after the flags are in place, so a path worked out anew meets the
            // new obstacle.
            world.ResetAllAffectedPaths(selected->Box());
        }
    }
    // Only an idle worker is sent after the building; one showing another state gets no command
    // here.
    if (Simulated* worker = getWorker(*selected, world);
        worker && worker->GetDisplayState() == std::optional<std::string>("idle"))
        world.Router().Send(MoveCommand::Create(selected->Id(), worker->Id(),
                                                selected->PointOfInterest(), selected->Flip()));
}

// Undoes a store placement completely: the object leaves the simulation, its entity is destroyed
// and the selection is dropped before the store opens again.
void Session::MoveBuilding::ReturnUnpaidToStore(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    if (selected && game->simulation) {
        // Not paid for yet: nothing to refund.
        const Identity id = selected->Id();
        // The id was copied above because the object must not be used after this call, while the
        // entity still has to be found by it.
        game->simulation->RemoveSimulated(*selected);
        if (game->entities) game->entities->Destroy(id);
    }
    if (game) game->selected = nullptr;
    properties.waitToDecidePlacement = true;
    properties.preMovePositionSet = false;
    properties.cameFromMarketplace = false;
    session.ChangeState("Shopping", true);
}

// Where the object goes depends on its origin, and the store is asked first. A store or inventory
// object disappears from the town and the state changes; any other object goes back to its start,
// stays selected and the state is left alone.
void Session::MoveBuilding::DenyPlacement(Session& session) {
    SessionProperties& properties = *session.properties;
    Playing::PlaySound(session, std::string("Cancel"));
    ResetMoveDecorationsOnSelected(session);
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    if (!selected || !game->simulation) return;
    Simulation& world = *game->simulation;
    if (properties.cameFromMarketplace) {
        ReturnUnpaidToStore(session);
        return;
    }
    if (!WasFromInventory(session)) {
        selected->Warp(properties.preMovePosition, world);
        // Flipping is done only on a difference, so an object that was never turned is not flipped
        // for nothing.
        if (selected->Flip() != properties.preMoveFlip) {
            selected->SetFlip(properties.preMoveFlip);
            selected->FlipWarp(world);
        }
        // Runs after the building is back, since the worker's target is the building's point of
        // interest at its restored place.
        if (Simulated* worker = getWorker(*selected, world))
            ReturnWorker(*selected, *worker, world);
        selected->Animate(world);
        return;
    }
    // The entity is taken before the removal, because it outlives the object in the world and goes
    // into the inventory below.
    const EntityPtr entity = selected->Entity();
    world.RemoveSimulated(*selected);
    // An accept stores these pairs on the object; a rejection hands them back with the item. When
    // none were posted, the item is added with an empty optional.
    const Value pairs = session.CheckAsyncRequest("AssociatedEntities");
    std::optional<PlayerInventory::AssociatedEntities> associated;
    if (auto posted = pairs.AsObject<PlayerInventory::AssociatedEntities>()) associated = *posted;
    if (game->inventory) game->inventory->AddItem(entity, associated);
    session.CheckAsyncRequest("FromInventory");
    // The removed object must not stay selected when the inventory opens.
    game->selected = nullptr;
    properties.waitToDecidePlacement = true;
    properties.preMovePositionSet = false;
    session.ChangeState("Inventory", true);
}

}  // namespace town

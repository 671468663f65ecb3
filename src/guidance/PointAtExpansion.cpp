/*
 * Points an arrow at one expansion slot and can confine taps to it. Create reads the slot id, the
 * restriction and a template pointer; SpawnPointer looks the slot up in the terrain, spawns a copy
 * of the template, applies the restriction and moves the camera. The restricted flag records that
 * whitelist entries were added, and OnDestroy uses it to remove the same ones.
 */
#include "guidance/PointAtExpansion.h"

#include <string>
#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/PointAtExpansionSimulationExpansionPointer.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionTracker.h"
#include "presentation/KXCamera.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {
using R = RestrictInteraction;
}  // namespace

PointAtExpansion::PointAtExpansion() : pointer(std::make_unique<SimulationExpansionPointer>()) {}

// Needs the pointer's full type, which the header only declares, so it cannot move there.
PointAtExpansion::~PointAtExpansion() = default;

std::shared_ptr<PointAtExpansion> PointAtExpansion::Create(const DictPtr& data, uint32_t id,
                                                           ConditionPtr startConditions,
                                                           uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<PointAtExpansion>(new PointAtExpansion());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    // World units, not used for drawing.
    step->pointer->Parse(data, false, platform::Vector3(), 1.0f);
    step->targetDid = MVUtils::TryLoadInt(data, SLOT_ID);
    step->restrict = MVUtils::LoadBool(data, "restrict_clicks", false);
    return step;
}

DictPtr PointAtExpansion::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    pointer->AddToDict(dict);
    // Tests whether an id was given, not its value, so slot 0 is written too.
    if (targetDid) dict->Set(SLOT_ID, Value(*targetDid));
    dict->Set("restrict_clicks", Value(restrict));
    return dict;
}

void PointAtExpansion::SpawnPointer(Session& session, SessionActionTracker& tracker) const {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || tracker.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    TerrainSlotPtr slot;
    // A missing world or terrain is treated like an unknown slot: it ends in the warning branch
    // below.
    Terrain* terrain = game->simulation ? game->simulation->Terrain() : nullptr;
    if (targetDid && terrain) {
        auto found = terrain->ExpansionSlots().find(*targetDid);
        if (found != terrain->ExpansionSlots().end()) slot = found->second;
    }
    if (!slot) {
        if (!loggedNoSlot)
            MVUtils::WarningLog(Value(Type() + ": no expansion slot " +
                                      (targetDid ? std::to_string(*targetDid) : "none")));
        // Set on the first failure, so a run that stays requested and is tried on many passes does
        // not fill the log.
        loggedNoSlot = true;
        return;
    }
    pointer->Spawn(*game, tracker.shared_from_this(), slot);
    RestrictExpansion(*game);
    const platform::Vector3 at = slot->Position();
    // Without a camera only the pan is skipped; the arrow and the restriction are already in
    // place.
    if (session.TheCamera) FrameCamera(*session.TheCamera, platform::Vector2(at.x, at.y));
}

// Whitelists the real slot id where LockInput uses the expansion sentinel. With slot 7 the entries
// are expansion 7, the GUI block and the world-object block, which leaves slot 7 open to taps.
void PointAtExpansion::RestrictExpansion(Game& game) const {
    if (!restrict || !game.simulation || !targetDid) return;
    Simulation& world = *game.simulation;
    restricted = true;
    R::AddWhitelistExpansion(world, *targetDid);
    R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    R::AddWhitelistSimulated(world, R::RESTRICT_SIM_ID);
}

void PointAtExpansion::OnDestroy(Game& game) const {
    if (!restricted) return;
    // Cleared before the removals, so a second call returns at the check above and takes no count
    // twice.
    restricted = false;
    R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    // The GUI entry is already gone at this point, since it must be released even when the world
    // no longer exists.
    if (!game.simulation || !targetDid) return;
    R::RemoveWhitelistExpansion(*game.simulation, *targetDid);
    R::RemoveWhitelistSimulated(*game.simulation, R::RESTRICT_SIM_ID);
}

// Hands the template's offset, alpha and scale to a new pointer and leaves the template without a
// slot of its own.
std::shared_ptr<PointAtExpansion::SimulationExpansionPointer>
PointAtExpansion::SimulationExpansionPointer::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    const TerrainSlotPtr& target) const {
    auto arrow = std::make_shared<SimulationExpansionPointer>();
    arrow->Initialize(game, parentAction, offset, alpha, scale, target);
    return arrow;
}

// Drops the slot's height: a slot at (12, 5, 3) gives (12, 5, 0). Without a slot, as in the
// template, it gives a default vector.
platform::Vector3 PointAtExpansion::SimulationExpansionPointer::TargetPosition() const {
    if (!slot) return platform::Vector3();
    const platform::Vector3 at = slot->Position();
    return platform::Vector3(at.x, at.y, 0.0f);
}

}  // namespace town

/*
 * Puts an arrow on a fixed point of the town and moves the camera there. The point is the offset
 * held by the step's one pointer template: Create parses it, SpawnPointer copies it into a new
 * arrow, and ToDict writes it back.
 */
#include "guidance/PointAtSimulation.h"

#include <utility>

#include "gamestate/Game.h"
#include "guidance/PointAtSimulationSimulationLocationPointer.h"
#include "guidance/SessionActionTracker.h"
#include "presentation/KXCamera.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"

namespace town {

// The template is made here and never replaced, so the other methods use it without a null check.
PointAtSimulation::PointAtSimulation() : pointer(std::make_unique<SimulationLocationPointer>()) {}

// Defined here because the pointer type is incomplete in the header.
PointAtSimulation::~PointAtSimulation() = default;

std::shared_ptr<PointAtSimulation> PointAtSimulation::Create(const DictPtr& data, uint32_t id,
                                                             ConditionPtr startConditions,
                                                             uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<PointAtSimulation>(new PointAtSimulation());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    // The point itself, in world units.
    step->pointer->Parse(data, false, platform::Vector3(), 1.0f);
    return step;
}

DictPtr PointAtSimulation::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    pointer->AddToDict(dict);
    return dict;
}

void PointAtSimulation::SpawnPointer(Session& session, SessionActionTracker& tracker) const {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || tracker.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    pointer->Spawn(*game, tracker.shared_from_this());
    // The arrow's TargetPosition is this same offset, so camera and arrow agree. The camera takes
    // only the ground part: (10, 20, 3) pans to (10, 20).
    const platform::Vector3 at = pointer->Offset();
    if (session.TheCamera) FrameCamera(*session.TheCamera, platform::Vector2(at.x, at.y));
}

std::shared_ptr<PointAtSimulation::SimulationLocationPointer>
PointAtSimulation::SimulationLocationPointer::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction) const {
    auto arrow = std::make_shared<SimulationLocationPointer>();
    arrow->Initialize(game, parentAction, offset, alpha, scale);
    return arrow;
}

}  // namespace town

/*
 * Builds the step from its data, puts up its arrow when a run asks for one, and keeps the limit on
 * taps paired with its removal. Create makes one of two arrow templates, chosen by whether a
 * sub-HUD target was given, and each spawn method returns early unless its own template exists and
 * the run is still requested. After spawning an arrow, both go through RestrictSimulated and then
 * Frame. RestrictSimulated records what it did in the shared restricted flag, which OnDestroy
 * reads to decide whether there is anything to take back.
 */
#include "guidance/PointAtSimulated.h"

#include <utility>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/GuideArrow.h"
#include "guidance/PointAtSimulatedSimulationTargetPointer.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionTracker.h"
#include "presentation/KXCamera.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {
using R = RestrictInteraction;
using StatusCode = SessionActionTracker::StatusCode;

// Inside a building for a task: its first active task (ready ones included) is an enter task.
bool Entered(const Game& game, const Simulated& target) {
    // Without a task manager or an entity nothing can be looked up, so the object counts as
    // outside and still gets its arrow.
    if (!game.taskManager || !target.Entity()) return false;
    const std::vector<TaskPtr> tasks = game.taskManager->GetActiveTasksForSimulated(
        target.Entity()->DefinitionId(), target.Id(), true);
    // The empty check has to come first, since front() on an empty vector is undefined. Only the
    // first task counts: with an enter task second in the list, the object is still treated as
    // outside.
    return !tasks.empty() && tasks.front() && tasks.front()->m_pTaskData &&
           tasks.front()->m_pTaskData->m_eTaskType() == TaskData::_eTaskType::eEnter;
}
}  // namespace

// The header only forward-declares both arrow types, so the constructor and destructor are defined
// here, where the types are complete and the unique_ptr members can destroy them.
PointAtSimulated::PointAtSimulated() = default;

PointAtSimulated::~PointAtSimulated() = default;

std::shared_ptr<PointAtSimulated> PointAtSimulated::Create(const DictPtr& data, uint32_t id,
                                                           ConditionPtr startConditions,
                                                           uint32_t originatedFromQuest) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new inside
    // this member.
    auto step = std::shared_ptr<PointAtSimulated>(new PointAtSimulated());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    // An absent instance id leaves targetId empty, which is different from an Identity made of an
    // empty string: the later checks ask only whether it is set.
    if (std::optional<std::string> instance = MVUtils::TryLoadString(data, INSTANCE_ID))
        step->targetId = Identity(*instance);
    step->targetDid = MVUtils::TryLoadNullableInt(data, DEFINITION_ID);
    step->targetSelected = MVUtils::LoadBool(data, SELECTED, false);
    step->subHudSubTarget = MVUtils::TryLoadString(data, SUBHUD_SUBTARGET);
    step->restrict = MVUtils::LoadBool(data, RESTRICT_CLICKS, false);
    step->frameCamera = MVUtils::LoadBool(data, FRAME_CAMERA, true);
    // Exactly one of the two templates exists from here on. Offset and ToDict rely on it when they
    // use simPointer unchecked after finding subHudPointer null.
    if (step->subHudSubTarget) {
        // A GUI arrow: pixels, stored in GUI units.
        step->subHudPointer = std::make_unique<GuideArrow>();
        step->subHudPointer->Parse(data, false, platform::Vector3(0.0f, -0.3f, 0.0f), 0.01f);
    } else {
        // World units, stored but not used for drawing.
        step->simPointer = std::make_unique<SimulationTargetPointer>();
        step->simPointer->Parse(data, false, platform::Vector3(-5.0f, -5.0f, 0.0f), 1.0f);
    }
    return step;
}

platform::Vector3 PointAtSimulated::Offset() const {
    return subHudPointer ? subHudPointer->Offset() : simPointer->Offset();
}

DictPtr PointAtSimulated::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    if (subHudPointer)
        subHudPointer->AddToDict(dict);
    else
        simPointer->AddToDict(dict);
    // Unset targets and a false "selected" are left out, while the last three keys are written
    // every time. A step with only definition id 12 and defaults elsewhere gives 12, a null
    // "subhud_subtarget", false for "restrict_clicks" and true for "frame_camera".
    if (targetId) dict->Set(INSTANCE_ID, Value(targetId->Describe()));
    if (targetDid) dict->Set(DEFINITION_ID, Value(*targetDid));
    if (targetSelected) dict->Set(SELECTED, Value(true));
    dict->Set(SUBHUD_SUBTARGET, subHudSubTarget ? Value(*subHudSubTarget) : Value());
    dict->Set(RESTRICT_CLICKS, Value(restrict));
    dict->Set(FRAME_CAMERA, Value(frameCamera));
    return dict;
}

void PointAtSimulated::SpawnSimulatedPointer(
    Session& session, SessionActionTracker& tracker, Simulated& target,
    const std::shared_ptr<KXGUIElement>& /*subTarget*/,
    const std::shared_ptr<KXGUIScreen>& /*subTargetContainer*/) const {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !simPointer || tracker.Status() != StatusCode::REQUESTED) return;
    // Leaves before anything is spawned, restricted or framed, and does not touch the tracker's
    // status, so a later call with the same run can still succeed.
    if (Entered(*game, target)) return;
    simPointer->Spawn(*game, tracker.shared_from_this(), target);
    RestrictSimulated(*game);
    Frame(session, &target);
}

void PointAtSimulated::SpawnSubHudPointer(
    Session& session, SessionActionTracker& tracker, Simulated* target,
    const std::shared_ptr<KXGUIElement>& subTarget,
    const std::shared_ptr<KXGUIScreen>& subTargetContainer) const {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !subHudPointer || !subTarget || tracker.Status() != StatusCode::REQUESTED) return;
    // Must be stored before RestrictSimulated runs: that method picks the button through subHudUi
    // and would otherwise fall back to the object's ids.
    subHudUi = subTarget;
    subHudPointer->Spawn(*game, tracker.shared_from_this(), subTarget, subTargetContainer);
    RestrictSimulated(*game);
    // Without a target object ("selected" alone) there is nothing to frame.
    Frame(session, target);
}

void PointAtSimulated::Frame(Session& session, const Simulated* target) const {
    // The camera is optional, as is the target; lacking either, the arrow and the restriction
    // still stand and only the framing is left out.
    if (frameCamera && target && session.TheCamera)
        FrameCamera(*session.TheCamera, target->PositionCenter());
}

void PointAtSimulated::RestrictSimulated(Game& game) const {
    // Returning before the flag is set matters: OnDestroy then takes nothing back, as nothing was
    // added.
    if (!restrict || !game.simulation) return;
    Simulation& world = *game.simulation;
    restricted = true;
    // Only the most exact target is let through: the button, else the one instance, else every
    // object of the definition. With both instance id and definition id set, only the instance id
    // is added.
    if (std::shared_ptr<KXGUIElement> button = subHudUi.lock())
        R::AddWhitelistElement(button.get());
    else if (targetId)
        R::AddWhitelistSimulated(world, *targetId);
    else if (targetDid)
        R::AddWhitelistSimulated(world, *targetDid);
    // These entries match nothing that can be tapped; they switch the limit on in all three lists.
    // A step pointing at a button, for example, adds no world object of its own, yet objects and
    // expansion slots are blocked too.
    R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    R::AddWhitelistSimulated(world, R::RESTRICT_SIM_ID);
    R::AddWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
}

void PointAtSimulated::OnDestroy(Game& game) const {
    // The flag makes this harmless to call for a step that never restricted, or a second time: the
    // whitelists count entries, so an extra removal could take away one that another step added.
    if (!restricted) return;
    restricted = false;
    // Locked before the reset, because the weak pointer is the only link the step keeps to the
    // button.
    std::shared_ptr<KXGUIElement> button = subHudUi.lock();
    subHudUi.reset();
    if (subHudPointer && button)
        R::RemoveWhitelistElement(button.get());
    else if (game.simulation && targetId)
        R::RemoveWhitelistSimulated(*game.simulation, *targetId);
    else if (game.simulation && targetDid)
        R::RemoveWhitelistSimulated(*game.simulation, *targetDid);
    // The GUI entry goes before the simulation check, so that it is lifted even when the world is
    // already gone.
    R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    if (!game.simulation) return;
    R::RemoveWhitelistExpansion(*game.simulation, R::RESTRICT_EXPANSION_ID);
    R::RemoveWhitelistSimulated(*game.simulation, R::RESTRICT_SIM_ID);
}

std::shared_ptr<PointAtSimulated::SimulationTargetPointer>
PointAtSimulated::SimulationTargetPointer::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    Simulated& target) const {
    // The template stays as it was and only lends its settings, so one step can spawn an arrow for
    // each run.
    auto arrow = std::make_shared<SimulationTargetPointer>();
    arrow->Initialize(game, parentAction, offset, alpha, scale, target);
    return arrow;
}

platform::Vector3 PointAtSimulated::SimulationTargetPointer::TargetPosition() const {
    // The arrow does not keep its object alive; the lock holds it just for this calculation.
    std::shared_ptr<Simulated> object = simulated.lock();
    if (!object) return offset;
    const platform::Vector2 at = object->Position();
    // The ground point has height 0, so the height comes from the bubble offset alone: an object
    // at (12, 7) with offset (0, 3, 1) gives (12, 10, 1).
    return platform::Vector3(at.x, at.y, 0.0f) + object->ThoughtDisplayOffsetWorld();
}

}  // namespace town

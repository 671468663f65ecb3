/*
 * Holds the settings of a mask step aimed at the game world and spawns the mask that fits its
 * type, optionally restricting taps to the target. The three public factories funnel into Create,
 * which reads only the keys that belong to the type. The Spawn methods act on a requested run,
 * then call RestrictSimulated or RestrictExpansion where the type allows a restriction. These set
 * the restricted flag and add whitelist entries, which OnDestroy later removes by following the
 * same choices. Because the step is const while it runs, that bookkeeping lives in mutable fields.
 */
#include "guidance/ScreenMaskSimulation.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/VisualSpawn.h"
#include "quests/DumbCondition.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {
using R = RestrictInteraction;
using StatusCode = SessionActionTracker::StatusCode;
}  // namespace

std::shared_ptr<ScreenMaskSimulation> ScreenMaskSimulation::Create(ScreenMaskType type,
                                                                   const DictPtr& data, uint32_t id,
                                                                   ConditionPtr startConditions,
                                                                   uint32_t originatedFromQuest) {
    // The constructor is private, so std::make_shared could not reach it.
    auto step = std::shared_ptr<ScreenMaskSimulation>(new ScreenMaskSimulation(type));
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, "radius");
    step->radius = ScreenMaskSpawn::RadiusFromPixels(MVUtils::LoadFloat(data, "radius"));
    step->texture = MVUtils::TryLoadString(data, "texture");
    // World units: not scaled.
    if (data->ContainsKey("offset")) step->offset = ReadOffsetValue(data, "offset", 1.0f);
    // The object keys are read for this type alone; on the others targetId and targetDid stay
    // empty, and OnDestroy relies on that. The inner id hides the parameter of the same name,
    // which Parse has already used.
    if (type == ScreenMaskType::SIMULATED) {
        if (std::optional<std::string> id = MVUtils::TryLoadString(data, "instance_id"))
            step->targetId = Identity(*id);
        step->targetDid = MVUtils::TryLoadNullableInt(data, "definition_id");
        step->targetSelected = MVUtils::LoadBool(data, "selected", false);
        step->subHudSubTarget = MVUtils::TryLoadString(data, "subhud_subtarget");
    }
    // Set for no other type, because OnDestroy takes a present slotId to mean that the expansion
    // restriction was applied.
    if (type == ScreenMaskType::EXPANSION) step->slotId = MVUtils::TryLoadInt(data, "slot_id");
    // A SIMULATION step keeps restrict false even if its data has the key, since its spawn path
    // adds no whitelist entries.
    if (type != ScreenMaskType::SIMULATION)
        step->restrict = MVUtils::LoadBool(data, "restrict_clicks", false);
    return step;
}

std::shared_ptr<ScreenMaskSimulation> ScreenMaskSimulation::CreateSimulated(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    return Create(ScreenMaskType::SIMULATED, data, id, std::move(startConditions),
                  originatedFromQuest);
}

std::shared_ptr<ScreenMaskSimulation> ScreenMaskSimulation::CreateSimulation(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    return Create(ScreenMaskType::SIMULATION, data, id, std::move(startConditions),
                  originatedFromQuest);
}

std::shared_ptr<ScreenMaskSimulation> ScreenMaskSimulation::CreateExpansion(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    return Create(ScreenMaskType::EXPANSION, data, id, std::move(startConditions),
                  originatedFromQuest);
}

DictPtr ScreenMaskSimulation::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    ScreenMaskSpawn::AddSettingsToDict(dict, radius, texture, offset);
    if (targetId) dict->Set("instance_id", Value(targetId->Describe()));
    if (targetDid) dict->Set("definition_id", Value(*targetDid));
    if (targetSelected) dict->Set("selected", Value(true));
    // Unlike the optional keys above, this one and "restrict_clicks" are written for each mask
    // type, with a null value when there is no sub-target.
    dict->Set("subhud_subtarget", subHudSubTarget ? Value(*subHudSubTarget) : Value());
    dict->Set("restrict_clicks", Value(restrict));
    // Without it a written expansion mask would read back without its slot.
    if (slotId) dict->Set("slot_id", Value(*slotId));
    return dict;
}

void ScreenMaskSimulation::SpawnSimulatedMask(Game& game, SessionActionTracker& tracker,
                                              Simulated& target) const {
    // Spawn moves the run on from REQUESTED, so repeated calls for one run make one mask and apply
    // the restriction once.
    if (tracker.Status() != StatusCode::REQUESTED) return;
    ScreenMaskSpawn::Spawn(ScreenMaskType::SIMULATED, game, tracker.shared_from_this(), nullptr,
                           nullptr, &target, nullptr, radius, offset, texture, false);
    RestrictSimulated(game);
}

void ScreenMaskSimulation::SpawnSubHudMask(
    Game& game, SessionActionTracker& tracker, const std::shared_ptr<KXGUIElement>& subTarget,
    const std::shared_ptr<KXGUIScreen>& subTargetContainer) const {
    if (tracker.Status() != StatusCode::REQUESTED || !subTarget) return;
    // The mask type is ELEMENT although the step itself is SIMULATED: the spotlight has to follow
    // a GUI button, not the world object that the button belongs to.
    ScreenMaskSpawn::Spawn(ScreenMaskType::ELEMENT, game, tracker.shared_from_this(), subTarget,
                           subTargetContainer, nullptr, nullptr, radius, offset, texture, false);
    // Must be stored before RestrictSimulated, which reads it to whitelist the button. It is weak,
    // so the step does not keep the button alive.
    subHudUi = subTarget;
    RestrictSimulated(game);
}

void ScreenMaskSimulation::SpawnSimulationMask(Game& game, SessionActionTracker& tracker) const {
    if (tracker.Status() != StatusCode::REQUESTED) return;
    ScreenMaskSpawn::Spawn(ScreenMaskType::SIMULATION, game, tracker.shared_from_this(), nullptr,
                           nullptr, nullptr, nullptr, radius, offset, texture, false);
}

void ScreenMaskSimulation::SpawnExpansionMask(Game& game, SessionActionTracker& tracker) const {
    if (tracker.Status() != StatusCode::REQUESTED) return;
    // loggedNoSlot is handed over so that the warning about a missing slot is remembered across
    // calls; a run without its slot stays requested and may come here again.
    const TerrainSlotPtr slot =
        SessionActionSimulationHelper::FindExpansionSlot(game, slotId, Type(), loggedNoSlot);
    if (!slot) return;
    ScreenMaskSpawn::Spawn(ScreenMaskType::EXPANSION, game, tracker.shared_from_this(), nullptr,
                           nullptr, nullptr, slot, radius, offset, texture, false);
    RestrictExpansion(game);
}

void ScreenMaskSimulation::RestrictSimulated(Game& game) const {
    if (!restrict || !game.simulation) return;
    Simulation& world = *game.simulation;
    restricted = true;
    // The instance id wins over the definition id: with both set, only the one object is
    // whitelisted. OnDestroy must keep this order or it would remove an entry that was not added.
    if (targetId)
        R::AddWhitelistSimulated(world, *targetId);
    else if (targetDid)
        R::AddWhitelistSimulated(world, *targetDid);
    if (std::shared_ptr<KXGUIElement> button = subHudUi.lock())
        R::AddWhitelistElement(button.get());
    R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    R::AddWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
}

void ScreenMaskSimulation::RestrictExpansion(Game& game) const {
    // The slot is required here, so whenever this restriction has been applied slotId is set.
    if (!restrict || !game.simulation || !slotId) return;
    Simulation& world = *game.simulation;
    restricted = true;
    R::AddWhitelistExpansion(world, *slotId);
    R::AddWhitelistSimulated(world, R::RESTRICT_SIM_ID);
    R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
}

void ScreenMaskSimulation::OnDestroy(Game& game) const {
    // Without an applied restriction there is nothing to take back. Clearing the flag first makes
    // a second call do nothing.
    if (!restricted) return;
    restricted = false;
    R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    if (std::shared_ptr<KXGUIElement> button = subHudUi.lock())
        R::RemoveWhitelistElement(button.get());
    subHudUi.reset();
    // The GUI entries above need no world, so they are removed even when the simulation is already
    // gone; the entries below belong to the simulation and are skipped with it.
    if (!game.simulation) return;
    Simulation& world = *game.simulation;
    if (targetId)
        R::RemoveWhitelistSimulated(world, *targetId);
    else if (targetDid)
        R::RemoveWhitelistSimulated(world, *targetDid);
    // Tells the two restrictions apart. For slot 7 it removes slot 7 and RESTRICT_SIM_ID, as
    // RestrictExpansion added them; without a slot it removes RESTRICT_EXPANSION_ID, as
    // RestrictSimulated added it.
    if (slotId) {
        R::RemoveWhitelistExpansion(world, *slotId);
        R::RemoveWhitelistSimulated(world, R::RESTRICT_SIM_ID);
    } else {
        R::RemoveWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
    }
}

}  // namespace town

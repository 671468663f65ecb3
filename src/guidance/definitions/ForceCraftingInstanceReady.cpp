/*
 * Finishes a building's craft in one slot ahead of time. Handle finds the building by identity or
 * did, makes the craft ready now and replaces its queued completion command with a fresh one. The
 * run succeeds whether or not there was anything to finish.
 */
#include "guidance/definitions/ForceCraftingInstanceReady.h"

#include <utility>

#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CraftedCommand.h"

namespace town {

std::shared_ptr<ForceCraftingInstanceReady> ForceCraftingInstanceReady::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceCraftingInstanceReady>(new ForceCraftingInstanceReady());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, SLOT_ID);
    step->slotId = MVUtils::LoadInt(data, SLOT_ID);
    // Both ways of naming the building are optional and are kept side by side; Handle passes the
    // two to the target search.
    step->targetDid = MVUtils::TryLoadNullableInt(data, BUILDING_DID);
    step->targetId = TryLoadIdentity(data, BUILDING_IDENTITY);
    return step;
}

DictPtr ForceCraftingInstanceReady::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // Unset keys are left out, not written as null.
    if (targetDid) dict->Set(BUILDING_DID, *targetDid);
    // Written too, so that what is written reads back as the same step.
    if (targetId) dict->Set(BUILDING_IDENTITY, targetId->Describe());
    dict->Set(SLOT_ID, slotId);
    return dict;
}

void ForceCraftingInstanceReady::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    Simulated* building = SessionActionSimulationHelper::FindTarget(session, targetId, targetDid);
    const std::shared_ptr<Game>& game = session.TheGame();
    // The game is read only once a building was found. Without a building, a craft manager or a
    // craft in the slot, this stays null and the block below is skipped.
    CraftingInstancePtr craft =
        building && game->craftManager
            ? game->craftManager->GetCraftingInstance(building->Id(), slotId)
            : nullptr;
    if (craft) {
        craft->SetReadyTimeFromNow(0);
        Simulation& world = *game->simulation;
        // Narrows the cancelling to this slot, so completions queued for the building's other
        // slots stay.
        DictPtr slot = Dictionary::Create();
        slot->Set(Command::SLOT_ID, slotId);
        // Cancelling must come before sending: in the other order the new completion would match
        // too and be dropped, while without it the old one could still arrive after the new.
        world.Router().CancelMatching(Command::TYPE::CRAFTED, building->Id(), building->Id(), slot);
        world.Router().Send(CraftedCommand::Create(building->Id(), building->Id(), slotId));
    }
    action.MarkSucceeded();
}

}  // namespace town

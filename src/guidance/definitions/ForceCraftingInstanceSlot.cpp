/*
 * Reads a step whose data has to carry a slot id, and runs it by posting the tracker itself, not
 * the bare id, to the session under MAILBOX_KEY.
 */
#include "guidance/definitions/ForceCraftingInstanceSlot.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"

namespace town {

std::shared_ptr<ForceCraftingInstanceSlot> ForceCraftingInstanceSlot::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceCraftingInstanceSlot>(new ForceCraftingInstanceSlot());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, SLOT_ID);
    step->slotId = MVUtils::LoadInt(data, SLOT_ID);
    return step;
}

DictPtr ForceCraftingInstanceSlot::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // Written so that what is written reads back as the same step.
    dict->Set(SLOT_ID, slotId);
    return dict;
}

void ForceCraftingInstanceSlot::Handle(Session& session, SessionActionTracker& action) const {
    // Success here means only that the request was posted. The run is marked succeeded in the same
    // call, so it says nothing about whether a craft has used the slot yet.
    session.AddAsyncResponse(MAILBOX_KEY, Value::FromObject(action.shared_from_this()));
    action.MarkStarted();
    action.MarkSucceeded();
}

}  // namespace town

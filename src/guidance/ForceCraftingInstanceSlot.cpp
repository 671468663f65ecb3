/*
 * Adds a crafting slot number to the shared step data, reading it in Create and writing it back in
 * ToDict under the same key, so the two must change together.
 */
#include "guidance/ForceCraftingInstanceSlot.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "quests/DumbCondition.h"

namespace town {

std::shared_ptr<ForceCraftingInstanceSlot> ForceCraftingInstanceSlot::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    // The constructor is private, which rules out make_shared here.
    auto step = std::shared_ptr<ForceCraftingInstanceSlot>(new ForceCraftingInstanceSlot());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, "slot_id");
    step->slotId = MVUtils::LoadInt(data, "slot_id");
    return step;
}

DictPtr ForceCraftingInstanceSlot::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set("slot_id", slotId);
    return dict;
}

}  // namespace town

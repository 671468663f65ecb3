// The guidance step "force_crafting_instance_slot": the slot the next craft of a building uses.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/SessionActionDefinition.h"

namespace town {

// Its tracker is posted to the session mailbox, where the crafting mode takes it for the next
// craft only.
class ForceCraftingInstanceSlot : public SessionActionDefinition {
  public:
    static constexpr const char* TYPE = "force_crafting_instance_slot";

    // "slot_id" is required.
    static std::shared_ptr<ForceCraftingInstanceSlot> Create(const DictPtr& data, uint32_t id,
                                                             ConditionPtr startConditions,
                                                             uint32_t originatedFromQuest);

    // The shared keys, then "slot_id".
    DictPtr ToDict() const override;

    // The slot index: an annex's index for a building that shunts its crafting.
    int32_t SlotID() const { return slotId; }

  private:
    ForceCraftingInstanceSlot() = default;

    int32_t slotId = 0;
};

}  // namespace town

// The guidance step "force_crafting_instance_slot": the next craft goes into a given annex.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceCraftingInstanceSlot : public SessionActionDefinition {
  public:
    static constexpr const char* SLOT_ID = "slot_id";
    // The mailbox key the crafting mode reads at its next craft.
    static constexpr const char* MAILBOX_KEY = "force_crafting_instance_slot_sessionaction";

    static std::shared_ptr<ForceCraftingInstanceSlot> Create(const DictPtr& data, uint32_t id,
                                                             ConditionPtr startConditions,
                                                             uint32_t originatedFromQuest);

    // Posts the run for the crafting mode (a second post replaces the first, warned) and ends.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    int32_t SlotID() const { return slotId; }

  private:
    ForceCraftingInstanceSlot() = default;

    int32_t slotId = 0;
};

}  // namespace town

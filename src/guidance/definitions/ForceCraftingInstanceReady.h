// The guidance step "force_crafting_instance_ready": a building's craft in a slot is done now.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceCraftingInstanceReady : public SessionActionDefinition {
  public:
    static constexpr const char* SLOT_ID = "slot_id";
    static constexpr const char* BUILDING_DID = "building_did";
    static constexpr const char* BUILDING_IDENTITY = "building_identity";

    static std::shared_ptr<ForceCraftingInstanceReady> Create(const DictPtr& data, uint32_t id,
                                                              ConditionPtr startConditions,
                                                              uint32_t originatedFromQuest);

    // Never fails: with a craft in the slot it is ready now, the slot's queued completions are
    // dropped and one is sent at once.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }
    int32_t SlotId() const { return slotId; }

  private:
    ForceCraftingInstanceReady() = default;

    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
    int32_t slotId = 0;
};

}  // namespace town

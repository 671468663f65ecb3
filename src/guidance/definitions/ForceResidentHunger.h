// The guidance step "force_wish": a resident wishes for a given good at once, for ever.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceResidentHunger : public SessionActionDefinition {
  public:
    static constexpr const char* DEFINITION_ID = "definition_id";
    static constexpr const char* IDENTITY = "identity";
    static constexpr const char* RESOURCE_ID = "resource_id";
    // A forced wish does not run out: the largest expiry but one.
    static constexpr uint64_t kForcedWishExpiry = UINT64_MAX - 1;

    static std::shared_ptr<ForceResidentHunger> Create(const DictPtr& data, uint32_t id,
                                                       ConditionPtr startConditions,
                                                       uint32_t originatedFromQuest);

    // Fails without a target; else the wish is set, the resident's pending commands dropped
    // and, when it has no task, it starts wishing at once.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }
    int32_t ResourceId() const { return resourceId; }

  private:
    ForceResidentHunger() = default;

    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
    int32_t resourceId = 0;
};

}  // namespace town

// The guidance step "force_rent_ready": a building's rent is ready now.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceRentReady : public SessionActionDefinition {
  public:
    static constexpr const char* BUILDING_DID = "building_did";
    static constexpr const char* BUILDING_IDENTITY = "building_identity";

    static std::shared_ptr<ForceRentReady> Create(const DictPtr& data, uint32_t id,
                                                  ConditionPtr startConditions,
                                                  uint32_t originatedFromQuest);

    // Never fails: the target drops its completions and enters "produced" with its rent ready
    // now, or "active" when it makes no rent.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }

  private:
    ForceRentReady() = default;

    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
};

}  // namespace town

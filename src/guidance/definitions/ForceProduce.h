// The guidance step "force_produce": a building has produced at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceProduce : public SessionActionDefinition {
  public:
    static constexpr const char* DEFINITION_ID = "definition_id";
    static constexpr const char* IDENTITY = "identity";

    static std::shared_ptr<ForceProduce> Create(const DictPtr& data, uint32_t id,
                                                ConditionPtr startConditions,
                                                uint32_t originatedFromQuest);

    // Fails without a target; else it drops its pending commands and enters "produced".
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }

  private:
    ForceProduce() = default;

    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
};

}  // namespace town

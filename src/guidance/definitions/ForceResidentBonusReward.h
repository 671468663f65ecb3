// The guidance step "force_bonus_reward": the next bonus a resident pays is a given one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/RewardDefinition.h"
#include "gamestate/Identity.h"
#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceResidentBonusReward : public SessionActionDefinition {
  public:
    static constexpr const char* DEFINITION_ID = "definition_id";
    static constexpr const char* IDENTITY = "identity";
    static constexpr const char* REWARD = "reward";

    static std::shared_ptr<ForceResidentBonusReward> Create(const DictPtr& data, uint32_t id,
                                                            ConditionPtr startConditions,
                                                            uint32_t originatedFromQuest);

    // Fails without a target; else the resident's next bonus becomes the step's (none
    // without one).
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }
    const RewardDefinitionPtr& Reward() const { return reward; }

  private:
    ForceResidentBonusReward() = default;

    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
    RewardDefinitionPtr reward;
};

}  // namespace town

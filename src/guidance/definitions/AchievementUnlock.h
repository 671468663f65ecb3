// The guidance step "achievement_unlock": no handler takes it; it waits until its quest ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class AchievementUnlock : public SessionActionDefinition {
  public:
    static constexpr const char* ACHIEVEMENT_ID = "achievement_id";

    static std::shared_ptr<AchievementUnlock> Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startConditions,
                                                     uint32_t originatedFromQuest);

    // Nothing: the run stays requested.
    void PreActivate(Game& game, SessionActionTracker& action) const override;

    DictPtr ToDict() const override;
    const std::string& AchievementId() const { return achievementId; }

  private:
    AchievementUnlock() = default;

    std::string achievementId;
};

}  // namespace town

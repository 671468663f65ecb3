// The guidance step "call_playhaven": asks the ad service for a placement and ends at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class FirePlayHavenPlacement : public SessionActionDefinition {
  public:
    static constexpr const char* PLACEMENT = "placement";

    static std::shared_ptr<FirePlayHavenPlacement> Create(const DictPtr& data, uint32_t id,
                                                          ConditionPtr startConditions,
                                                          uint32_t originatedFromQuest);

    // Asks the game's placement controller for the placement, when one is set.
    void PreActivate(Game& game, SessionActionTracker& action) const override;
    std::string ToString() const override;

    DictPtr ToDict() const override;
    const std::optional<std::string>& Placement() const { return placement; }

  private:
    FirePlayHavenPlacement() = default;

    std::optional<std::string> placement;
};

}  // namespace town

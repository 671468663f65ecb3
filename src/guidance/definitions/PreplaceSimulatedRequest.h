// The guidance step "preplace_simulated_request": the next placement of a did starts at a point.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SimulationSessionActionDefinition.h"
#include "platform/engine/Vector2.h"

namespace town {

class Session;

class PreplaceSimulatedRequest : public SimulationSessionActionDefinition {
  public:
    static constexpr const char* PREPLACE_REQUEST_DICT = "preplace_request_dict";
    static constexpr const char* DEFINITION_ID = "definition_id";
    static constexpr const char* POSITION = "position";

    static std::shared_ptr<PreplaceSimulatedRequest> Create(const DictPtr& data, uint32_t id,
                                                            ConditionPtr startConditions,
                                                            uint32_t originatedFromQuest);

    // Adds the did's point to the posted requests (warning when some were posted) and ends.
    void Preplace(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> TargetDid() const { return targetDid; }
    platform::Vector2 Position() const { return position; }

  private:
    PreplaceSimulatedRequest() = default;

    int32_t targetDid = 0;
    platform::Vector2 position;
};

}  // namespace town

// The guidance step "mock_click_simulated": the play mode taps a world object as the player would.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;
class Simulated;

class MockClickSimulated : public SessionActionDefinition {
  public:
    static constexpr const char* ACTION = "mock_click_sessionaction";
    static constexpr const char* INSTANCE_ID = "instance_id";
    static constexpr const char* DEFINITION_ID = "definition_id";

    static std::shared_ptr<MockClickSimulated> Create(const DictPtr& data, uint32_t id,
                                                      ConditionPtr startConditions,
                                                      uint32_t originatedFromQuest);

    // Posts the object (or nothing) for the play mode and ends.
    void HandleClick(Session& session, SessionActionTracker& action, Simulated* simulated) const;

    DictPtr ToDict() const override;
    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }

  private:
    MockClickSimulated() = default;

    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
};

}  // namespace town

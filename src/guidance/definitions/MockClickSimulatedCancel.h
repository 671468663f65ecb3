// The guidance step "mock_click_simulated_cancel": a pending mock tap is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class MockClickSimulatedCancel : public SessionActionDefinition {
  public:
    static std::shared_ptr<MockClickSimulatedCancel> Create(const DictPtr& data, uint32_t id,
                                                            ConditionPtr startConditions,
                                                            uint32_t originatedFromQuest);

    // Takes whatever tap is posted out of the mailbox and ends.
    void HandleCancel(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;

  private:
    MockClickSimulatedCancel() = default;
};

}  // namespace town

// The guidance step "lock_input": nothing in the GUI or the world takes taps while it runs.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class LockInput : public SessionActionDefinition {
  public:
    static std::shared_ptr<LockInput> Create(const DictPtr& data, uint32_t id,
                                             ConditionPtr startConditions,
                                             uint32_t originatedFromQuest);

    // Started, and the three block-everything sentinels whitelisted. It never succeeds by
    // itself: its end conditions, its quest or a mode change end it.
    void Handle(Session& session, SessionActionTracker& action) const;
    // The three whitelistings taken back, one count each, when it holds them.
    void OnDestroy(Game& game) const override;

    bool Activated() const { return activated; }

  private:
    LockInput() = default;

    // Set while its sentinels are whitelisted; a step is shared data, its lock a run's state.
    mutable bool activated = false;
};

}  // namespace town

// What every condition offers: its id, how often it must match, what it listens to, and how it
// advances a state for one trigger.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/simulation/ITrigger.h"

namespace town {

class ConditionState;
class Game;

// A condition definition: built once from content, never changed, shared by every state that
// tracks it. A null game is a condition asked about without a running game.
class ICondition {
  public:
    using TypeList = std::optional<std::vector<std::string>>;
    using SubstateList = std::vector<std::unique_ptr<ConditionState>>;

    virtual ~ICondition() = default;
    virtual uint32_t Id() const = 0;
    virtual uint32_t Count() const = 0;
    // The trigger types the condition listens to; none means every type.
    virtual const TypeList& RelevantTypes() const = 0;
    // Ids of conditions of the same tree that must be met before this one is evaluated.
    virtual const std::vector<uint32_t>& PrerequisiteConditions() const = 0;
    virtual std::string Description(Game* game) const = 0;
    // An id above every id in this condition.
    virtual uint32_t FindNextId() const = 0;
    // The same, but at least floor.
    virtual uint32_t FindNextId(uint32_t floor) const = 0;
    // Adds the states of the sub-conditions to a new state's list.
    virtual void FillSubstates(SubstateList& substates) const = 0;
    // Updates the state's result and count for one trigger.
    virtual void Evaluate(ConditionState& state, Game* game, const TriggerPtr& trigger) const = 0;
    // True for conditions that query the world on every trigger.
    virtual bool IsExpensiveToCalculate() const = 0;
    virtual std::string ToString() const = 0;
};

using ConditionPtr = std::shared_ptr<const ICondition>;

}  // namespace town

// A logical operator of a condition tree: two operand results in, the tree's result out.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quests/ConditionResult.h"

namespace town {

class IOperator {
  public:
    virtual ~IOperator() = default;
    virtual ConditionResult Operate(ConditionResult left, ConditionResult right) const = 0;
    // "AND", "OR" or "NOT".
    virtual std::string ToString() const = 0;
};

}  // namespace town

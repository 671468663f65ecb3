// The three tree operators. None holds state; each tree gets its own.
#pragma once

#include "quests/IOperator.h"

namespace town {

// PASS when both pass; FAIL when either fails; else UNDECIDED.
class AndOperator : public IOperator {
  public:
    static constexpr const char* DESCRIPTION = "AND";
    ConditionResult Operate(ConditionResult left, ConditionResult right) const override;
    std::string ToString() const override { return DESCRIPTION; }
};

// PASS when either passes; FAIL when both fail; else UNDECIDED.
class OrOperator : public IOperator {
  public:
    static constexpr const char* DESCRIPTION = "OR";
    ConditionResult Operate(ConditionResult left, ConditionResult right) const override;
    std::string ToString() const override { return DESCRIPTION; }
};

// Only the left result: UNDECIDED stays, PASS fails, FAIL or UNINITIALIZED passes.
class NotOperator : public IOperator {
  public:
    static constexpr const char* DESCRIPTION = "NOT";
    ConditionResult Operate(ConditionResult left, ConditionResult right) const override;
    std::string ToString() const override { return DESCRIPTION; }
};

class OperatorFactory {
  public:
    // "AND", "OR" or "NOT" exactly; any other text (or none) gives null.
    static std::unique_ptr<IOperator> StringToOperator(const std::optional<std::string>& opString);
};

}  // namespace town

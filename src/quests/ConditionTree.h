// Two conditions joined by AND, OR or NOT; its state holds one sub-state per operand.
#pragma once

#include <memory>

#include "quests/IOperator.h"
#include "quests/LoadableCondition.h"

namespace town {

class ConditionTree : public LoadableCondition {
  public:
    static constexpr const char* LOAD_TOKEN = "tree";
    static constexpr const char* OPERATOR = "operator";
    static constexpr const char* LOPERAND = "loperand";
    static constexpr const char* ROPERAND = "roperand";

    // Keyword "tree", count 1, no prerequisites, the operands' trigger types.
    ConditionTree(uint32_t id, ConditionPtr left, std::shared_ptr<const IOperator> op,
                  ConditionPtr right);
    // A tree whose id is above every id of both operands.
    static std::shared_ptr<ConditionTree> Create(ConditionPtr first,
                                                 std::shared_ptr<const IOperator> op,
                                                 ConditionPtr last);
    // "operator" is required (KeyNotFoundException); a missing operand, one the factory does
    // not build, or an operator other than "AND", "OR" and "NOT" is the ArgumentException
    // "Invalid condition tree <id>: <reason>".
    static std::shared_ptr<ConditionTree> FromDict(const DictPtr& data);

    const IOperator& Operator() const { return *op; }
    const ConditionPtr& Left() const { return left; }
    const ConditionPtr& Right() const { return right; }

    std::string ToString() const override;
    // "<left> <operator in lower case>\n<right>".
    std::string Description(Game* game) const override;
    uint32_t FindNextId(uint32_t floor) const override;
    using BaseCondition::FindNextId;
    // A new state for the left operand, then one for the right.
    void FillSubstates(SubstateList& substates) const override;
    // The operator over the two sub-results; the count is left as it is.
    void Evaluate(ConditionState& state, Game* game, const TriggerPtr& trigger) const override;
    // The common keys, "operator", and each operand's own saved form (null when not loadable).
    DictPtr ToDict() const override;

  private:
    ConditionTree() = default;
    // None when neither operand has any; else the left's followed by the right's.
    static TypeList BubbleTypes(const ICondition& left, const ICondition& right);

    std::shared_ptr<const IOperator> op;
    ConditionPtr left;
    ConditionPtr right;
};

}  // namespace town

/*
 * Combines condition results in a logic with an open third outcome, and picks the operator object
 * for a given text.
 */
#include "quests/Operators.h"

namespace town {

using R = ConditionResult;

ConditionResult AndOperator::Operate(ConditionResult left, ConditionResult right) const {
    if (left == R::PASS && right == R::PASS) return R::PASS;
    // One FAIL settles the result while the other side is still open: FAIL with UNDECIDED gives
    // FAIL, but PASS with UNDECIDED falls through to UNDECIDED.
    if (left == R::FAIL || right == R::FAIL) return R::FAIL;
    return R::UNDECIDED;
}

ConditionResult OrOperator::Operate(ConditionResult left, ConditionResult right) const {
    // The mirror of AND: one PASS is enough, so PASS with UNDECIDED gives PASS.
    if (left == R::PASS || right == R::PASS) return R::PASS;
    if (left == R::FAIL && right == R::FAIL) return R::FAIL;
    return R::UNDECIDED;
}

ConditionResult NotOperator::Operate(ConditionResult left, ConditionResult /*right*/) const {
    if (left == R::UNDECIDED) return R::UNDECIDED;
    return left == R::PASS ? R::FAIL : R::PASS;
}

std::unique_ptr<IOperator> OperatorFactory::StringToOperator(
    const std::optional<std::string>& opString) {
    if (!opString) return nullptr;
    if (*opString == OrOperator::DESCRIPTION) return std::make_unique<OrOperator>();
    if (*opString == AndOperator::DESCRIPTION) return std::make_unique<AndOperator>();
    if (*opString == NotOperator::DESCRIPTION) return std::make_unique<NotOperator>();
    return nullptr;
}

}  // namespace town

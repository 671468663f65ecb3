/*
 * Joins two conditions under one operator and takes its result from theirs. Create and the public
 * constructor build a tree in code; FromDict builds one from JSON by sending both operands through
 * ConditionFactory, which can come back here for nested trees. At run time FillSubstates gives the
 * state one sub-state per operand, ConditionState updates those, and Evaluate combines their
 * results by position, left at 0 and right at 1.
 */
#include "quests/ConditionTree.h"

#include <algorithm>
#include <cctype>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "quests/ConditionFactory.h"
#include "quests/ConditionState.h"
#include "quests/Operators.h"

namespace town {

ConditionTree::ConditionTree(uint32_t id, ConditionPtr leftOperand,
                             std::shared_ptr<const IOperator> treeOperator,
                             ConditionPtr rightOperand)
    : op(std::move(treeOperator)), left(std::move(leftOperand)), right(std::move(rightOperand)) {
    // Has to come before Initialize, whose arguments dereference both operands.
    if (!op || !left || !right)
        throw ArgumentException("Invalid condition tree " + std::to_string(id) +
                                ": an operand or the operator is missing");
    Initialize(id, 1, LOAD_TOKEN, BubbleTypes(*left, *right), {});
}

std::shared_ptr<ConditionTree> ConditionTree::Create(ConditionPtr first,
                                                     std::shared_ptr<const IOperator> treeOperator,
                                                     ConditionPtr last) {
    if (!first || !last) throw ArgumentException("Invalid condition tree: an operand is missing");
    // The last operand's answer is the floor for the first: with plain operands of ids 9 and 5, 5
    // gives 6 and 9 then gives 10; with ids 3 and 5 the result is 6. It is taken before the moves
    // below empty the pointers.
    const uint32_t id = first->FindNextId(last->FindNextId());
    return std::make_shared<ConditionTree>(id, std::move(first), std::move(treeOperator),
                                           std::move(last));
}

std::shared_ptr<ConditionTree> ConditionTree::FromDict(const DictPtr& data) {
    // Read first so that the error messages below can name the tree.
    const std::string id = std::to_string(MVUtils::LoadUint(data, ID));
    // A missing operator is the dictionary's KeyNotFoundException naming it.
    const Value& opValue = data->Get(OPERATOR);
    auto invalid = [&id](const std::string& reason) {
        return ArgumentException("Invalid condition tree " + id + ": " + reason);
    };
    const std::optional<std::string> opText =
        opValue.IsString() ? std::optional<std::string>(opValue.AsString()) : std::nullopt;
    std::unique_ptr<IOperator> op = OperatorFactory::StringToOperator(opText);
    if (!op) throw invalid("operator \"" + opText.value_or("") + "\" is not AND, OR or NOT");
    auto operand = [&](const char* key) -> ConditionPtr {
        if (!data->ContainsKey(key)) throw invalid(std::string("no \"") + key + "\"");
        const Value& form = data->Get(key);
        // A null from the factory, as for an unknown keyword, becomes an error below, so a loaded
        // tree has both operands.
        ConditionPtr condition =
            form.IsDictionary() ? ConditionFactory::FromDict(form.AsDictionary()) : nullptr;
        if (!condition) throw invalid(std::string("\"") + key + "\" is not a condition");
        return condition;
    };
    // The default constructor is private, so make_shared cannot call it.
    std::shared_ptr<ConditionTree> tree(new ConditionTree());
    tree->left = operand(LOPERAND);
    tree->right = operand(ROPERAND);
    // Needs both operands in place, because their trigger types are merged here.
    tree->Parse(data, LOAD_TOKEN, BubbleTypes(*tree->left, *tree->right));
    tree->op = std::move(op);
    return tree;
}

ICondition::TypeList ConditionTree::BubbleTypes(const ICondition& left, const ICondition& right) {
    if (!left.RelevantTypes() && !right.RelevantTypes()) return std::nullopt;
    // Repeats are kept: [a, b] and [b] give [a, b, b]. An operand without a list adds nothing.
    std::vector<std::string> types;
    if (left.RelevantTypes()) types = *left.RelevantTypes();
    if (right.RelevantTypes())
        types.insert(types.end(), right.RelevantTypes()->begin(), right.RelevantTypes()->end());
    return types;
}

std::string ConditionTree::ToString() const {
    return LoadableCondition::ToString() + "ConditionTree:( Operator=" + op->ToString() +
           ", Left=" + left->ToString() + ", Right=" + right->ToString() + ")";
}

std::string ConditionTree::Description(Game* game) const {
    std::string word = op->ToString();
    // The unsigned char parameter keeps negative values away from tolower, which is undefined for
    // them.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return left->Description(game) + " " + word + "\n" + right->Description(game);
}

uint32_t ConditionTree::FindNextId(uint32_t floor) const {
    // Each result is the floor of the next step: own id 4, left id 9, right id 6 and floor 4 give
    // 5, then 10, then 10.
    return right->FindNextId(left->FindNextId(BaseCondition::FindNextId(floor)));
}

void ConditionTree::FillSubstates(SubstateList& substates) const {
    substates.insert(substates.begin(), std::make_unique<ConditionState>(left));
    substates.insert(substates.begin() + 1, std::make_unique<ConditionState>(right));
}

void ConditionTree::Evaluate(ConditionState& state, Game* /*game*/,
                             const TriggerPtr& /*trigger*/) const {
    // Only reads the two results, so ConditionState must have updated both sub-states beforehand.
    state.SelfExam = op->Operate(state.SubStates()[0]->Examine(), state.SubStates()[1]->Examine());
}

DictPtr ConditionTree::ToDict() const {
    DictPtr dict = LoadableCondition::ToDict();
    dict->Set(OPERATOR, op->ToString());
    auto form = [](const ConditionPtr& operand) -> Value {
        if (auto loadable = std::dynamic_pointer_cast<const LoadableCondition>(operand))
            return Value(loadable->ToDict());
        // FromDict takes only dictionaries as operands, so a tree saved with this null does not
        // load back.
        return Value();
    };
    dict->Set(LOPERAND, form(left));
    dict->Set(ROPERAND, form(right));
    return dict;
}

}  // namespace town

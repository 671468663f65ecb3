/*
 * Checks how a tree combines its operands: the operators' truth tables, the text, saved form and
 * trigger types taken from both sides, and the order of evaluation. An operator is a pure function
 * of the two operand results, so it is tested directly over all sixteen pairs.
 * ConditionState::Recalculate brings the operands up to date before the tree, and the last test
 * shows that this order changes the result of NOT.
 */
#include <gtest/gtest.h>

#include <array>

#include "quests/ConditionFixture.h"
#include "quests/ConditionTree.h"
#include "quests/ConstantCondition.h"
#include "quests/Operators.h"

namespace town::test {
namespace {

using R = ConditionResult;
constexpr R U = R::UNINITIALIZED, P = R::PASS, F = R::FAIL, D = R::UNDECIDED;
// This order gives the row and column indexes of the tables below, so reordering it means
// reordering every table.
constexpr std::array<R, 4> kResults = {U, P, F, D};

// Rows: left; columns: right, in the order U, P, F, D.
using Table = std::array<std::array<R, 4>, 4>;

TEST(ConditionTreeTest, OperatorsFollowTheirTruthTables) {
    // AND fails as soon as either side fails and passes when both pass; OR is its mirror image.
    // Other pairs are UNDECIDED, even when neither side has been evaluated. The NOT rows are
    // constant because the right side is ignored: PASS gives FAIL, UNDECIDED stays, and both
    // UNINITIALIZED and FAIL give PASS.
    const std::vector<std::pair<const char*, Table>> tables = {
        {"AND", {{{D, D, F, D}, {D, P, F, D}, {F, F, F, F}, {D, D, F, D}}}},
        {"OR", {{{D, P, D, D}, {P, P, P, P}, {D, P, F, D}, {D, P, D, D}}}},
        {"NOT", {{{P, P, P, P}, {F, F, F, F}, {P, P, P, P}, {D, D, D, D}}}},
    };
    for (const auto& [name, table] : tables) {
        std::unique_ptr<IOperator> op = OperatorFactory::StringToOperator(std::string(name));
        ASSERT_NE(op, nullptr) << name;
        EXPECT_EQ(op->ToString(), name);
        for (size_t l = 0; l < 4; ++l)
            for (size_t r = 0; r < 4; ++r)
                EXPECT_EQ(op->Operate(kResults[l], kResults[r]), table[l][r])
                    << name << " " << l << " " << r;
    }
    // Operator names match by exact case, and an unknown one gives null, so the caller has to
    // check.
    for (const char* text : {"and", "Or", "XOR", ""})
        EXPECT_EQ(OperatorFactory::StringToOperator(std::string(text)), nullptr) << text;
    EXPECT_EQ(OperatorFactory::StringToOperator(std::nullopt), nullptr);
}

const char* kAndOfTwoTaps = R"({"type":"tree","id":3,"count":2,"operator":"AND",)"
                            R"("loperand":{"type":"button_tap","id":5,"button_id":"a"},)"
                            R"("roperand":{"type":"constant","id":7,"value":1}})";

TEST(ConditionTreeTest, DescriptionSavedFormAndTypesComeFromTheOperands) {
    ConditionPtr tree = Load(kAndOfTwoTaps);
    EXPECT_EQ(tree->Description(nullptr), "button_tap and\nTrue");
    // The operands are written in full inside the tree, with their default count of 1 filled in.
    EXPECT_EQ(Json::Write(std::dynamic_pointer_cast<const ConditionTree>(tree)->ToDict()),
              R"({"type":"tree","id":3,"count":2,"operator":"AND",)"
              R"("loperand":{"type":"button_tap","id":5,"count":1,"button_id":"a"},)"
              R"("roperand":{"type":"constant","id":7,"count":1,"value":1}})");
    // The constant's empty list follows the tap's types; two leaves without types give none.
    EXPECT_EQ(tree->RelevantTypes(), (std::vector<std::string>{"ButtonTapAction"}));
    ConditionPtr queries = Load(R"({"type":"tree","id":3,"operator":"OR",)"
                                R"("loperand":{"type":"query_simulated","id":1,"resource_id":3},)"
                                R"("roperand":{"type":"query_simulated","id":2,"resource_id":3}})");
    // No list at all, which differs from the empty list that a constant has.
    EXPECT_FALSE(queries->RelevantTypes().has_value());
    // The tree's own id, 3, is the highest of 3, 1 and 2, so the next one is 4.
    EXPECT_EQ(queries->FindNextId(), 4u);
}

TEST(ConditionTreeTest, NotOfAnUnevaluatedOperandPassesAndOfAPassFails) {
    // NOT over a leaf that never saw its trigger: the tree evaluates before the leaf has.
    auto notTree = std::make_shared<ConditionTree>(9, std::make_shared<ConstantCondition>(1, true),
                                                   std::make_shared<NotOperator>(),
                                                   std::make_shared<ConstantCondition>(2, true));
    ConditionState state(notTree);
    state.Recalculate(nullptr, Tap("x"));
    // Recalculate settles the left constant first, so NOT sees a PASS and the tree fails at once.
    EXPECT_EQ(state.SubStates()[0]->Examine(), P);
    EXPECT_EQ(state.Examine(), F);  // final
    EXPECT_FALSE(state.Recalculate(nullptr, Tap("x")));

    ConditionState fresh(notTree);
    // Evaluate is called on the definition directly, which skips the operands. The left one is
    // still UNINITIALIZED, and NOT turns that into a PASS, the opposite of the result above.
    notTree->Evaluate(fresh, nullptr, Tap("x"));
    EXPECT_EQ(fresh.Examine(), P);
}

}  // namespace
}  // namespace town::test

// What taps, dragging and editing may do with a world object, and its stack of control sets.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Exception.h"
#include "world/simulation/InteractionState.h"

namespace town {
namespace {

// Drives an InteractionState through setting, pushing, popping and clearing, and checks its four
// flags, its transition and the control set on top of its stack. SetInteractions replaces all of
// these at once, while PushControls, PopControls and ClearControls touch the stack alone.
// Transition adds nothing to its base because the tests only compare pointers.
class Transition : public BaseTransitionBinding {};

TEST(InteractionStateTest, SetInteractionsReplacesFlagsTransitionAndControls) {
    InteractionState state;
    // A fresh state allows nothing, so an object stays inert until its interactions are set.
    EXPECT_FALSE(state.IsEditable() || state.IsGrabbable() || state.IsSelectable() ||
                 state.HasClickCommandFunctionality());
    EXPECT_EQ(state.Controls(), nullptr);

    auto first = std::make_shared<ControlSet>();
    auto transition = std::make_shared<Transition>();
    // The flags are, in order, editable, grabbable, selectable and click command. Alternating
    // values would expose two that were swapped.
    state.SetInteractions(true, false, true, false, transition, first);
    EXPECT_TRUE(state.IsEditable());
    EXPECT_FALSE(state.IsGrabbable());
    EXPECT_TRUE(state.IsSelectable());
    EXPECT_FALSE(state.HasClickCommandFunctionality());
    EXPECT_EQ(state.SelectedTransition(), transition);
    EXPECT_EQ(state.Controls(), first);

    // Null controls leave the stack empty: nothing is shown.
    state.SetInteractions(false, true, false, true, nullptr, nullptr);
    EXPECT_TRUE(state.IsGrabbable());
    EXPECT_TRUE(state.HasClickCommandFunctionality());
    EXPECT_EQ(state.SelectedTransition(), nullptr);
    EXPECT_EQ(state.Controls(), nullptr);
    // Popping an empty stack throws, whereas Controls() on it returns null.
    EXPECT_THROW(state.PopControls(), InvalidOperationException);
}

TEST(InteractionStateTest, PushedControlsShowOverTheSetOnesUntilPoppedOrCleared) {
    InteractionState state;
    auto base = std::make_shared<ControlSet>();
    auto pushed = std::make_shared<ControlSet>();
    state.SetInteractions(false, false, true, false, nullptr, base);
    state.PushControls(pushed);
    EXPECT_EQ(state.Controls(), pushed);
    EXPECT_EQ(state.PopControls(), pushed);
    EXPECT_EQ(state.Controls(), base);

    state.PushControls(pushed);
    // This drops the base set along with the pushed one, yet leaves the flags alone, so the object
    // is still selectable.
    state.ClearControls();
    EXPECT_EQ(state.Controls(), nullptr);
    EXPECT_TRUE(state.IsSelectable());

    // A new set of interactions empties whatever was stacked before.
    state.PushControls(base);
    state.PushControls(pushed);
    state.SetInteractions(false, false, false, false, nullptr, base);
    // One pop reaches the new base and leaves nothing, so neither set stacked earlier survived.
    EXPECT_EQ(state.PopControls(), base);
    EXPECT_EQ(state.Controls(), nullptr);
}

TEST(InteractionStateTest, ClearKeepsNothing) {
    InteractionState state;
    state.SetInteractions(true, true, true, true, std::make_shared<Transition>(),
                          std::make_shared<ControlSet>());
    state.PushControls(std::make_shared<ControlSet>());
    state.Clear();
    EXPECT_FALSE(state.IsEditable() || state.IsGrabbable() || state.IsSelectable() ||
                 state.HasClickCommandFunctionality());
    EXPECT_EQ(state.SelectedTransition(), nullptr);
    EXPECT_EQ(state.Controls(), nullptr);

    // After a clear, the single setters work on their own, without a full SetInteractions.
    state.SetIsSelectable(true);
    EXPECT_TRUE(state.IsSelectable());
    auto transition = std::make_shared<Transition>();
    state.SetSelectedTransition(transition);
    EXPECT_EQ(state.SelectedTransition(), transition);
}

}  // namespace
}  // namespace town

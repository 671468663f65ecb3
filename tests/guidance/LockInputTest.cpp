// The input lock: the world handler takes it, it blocks the GUI, the world and the back key
// until it ends, and it ends only from outside, leaving another step's target tappable.
#include <gtest/gtest.h>

#include <memory>

#include "gui/toolkit/KXGUI.h"
#include "guidance/GuiRestrictions.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/LockInput.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "world/simulation/Trigger.h"

namespace town::test {
namespace {

using R = RestrictInteraction;

class LockInputTest : public GuidanceFixture {
  protected:
    bool Locked() {
        return world_->Whitelisted() && !world_->CheckExpansionAllowed(3) &&
               GuiRestrictions().AllGuiRestricted();
    }
    bool Unlocked() {
        return !world_->Whitelisted() && world_->CheckExpansionAllowed(3) &&
               !GuiRestrictions().AllGuiRestricted();
    }
};

TEST_F(LockInputTest, AStepOfTheTypeAloneIsALockThatNeverEndsByItself) {
    auto step = Step(R"({"type":"lock_input"})", 12);
    auto lock = std::dynamic_pointer_cast<const LockInput>(step);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(step->Id(), 12u);
    EXPECT_FALSE(step->IsFailproof());
    EXPECT_EQ(step->Sound(), std::nullopt);
    EXPECT_EQ(step->Postpone(), 0.0f);
    EXPECT_TRUE(step->UsingDefaultSucceedConditions());
    EXPECT_EQ(step->Slave(), nullptr);

    auto run = Run(step);
    run->MarkRequested();
    SessionActionSimulationHelper::HandleCommonSessionActions(session_, {}, *run);
    EXPECT_EQ(run->Status(), Status::STARTED);
    EXPECT_TRUE(lock->Activated());
    EXPECT_TRUE(Locked());
    // Offered again, it counts nothing twice: one end lifts it.
    SessionActionSimulationHelper::HandleCommonSessionActions(session_, {}, *run);
    run->RecalculateProgress(Trigger::Null());
    EXPECT_EQ(run->Status(), Status::STARTED);
    step->OnDestroy(game_);
    EXPECT_FALSE(lock->Activated());
    EXPECT_TRUE(Unlocked());
    step->OnDestroy(game_);  // not held: nothing is taken twice
    EXPECT_TRUE(Unlocked());
}

TEST_F(LockInputTest, AnotherStepsTargetStaysTappableAndOutlivesTheLockOrItsOwnEnd) {
    struct Case {
        const char* what;
        bool lockEndsFirst;
    };
    const Case cases[] = {{"the lock ends first", true}, {"the target's step ends first", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = Root<KXGUIElement>("target");
        target->MuteButtons(true);
        auto step = Step(R"({"type":"lock_input"})");
        auto run = Run(step);
        run->MarkRequested();
        SessionActionSimulationHelper::HandleCommonSessionActions(session_, {}, *run);
        // Another step restricts taps to its target: the element and the world sentinels.
        R::AddWhitelistElement(target.get());
        R::AddWhitelistSimulated(*world_, R::RESTRICT_SIM_ID);
        R::AddWhitelistExpansion(*world_, R::RESTRICT_EXPANSION_ID);
        EXPECT_FALSE(target->Muted());
        const auto endTarget = [&] {
            R::RemoveWhitelistElement(target.get());
            R::RemoveWhitelistSimulated(*world_, R::RESTRICT_SIM_ID);
            R::RemoveWhitelistExpansion(*world_, R::RESTRICT_EXPANSION_ID);
        };
        if (c.lockEndsFirst) {
            step->OnDestroy(game_);
            EXPECT_FALSE(GuiRestrictions().AllGuiRestricted());
            EXPECT_TRUE(R::ContainsWhitelistElement(target.get()));
            EXPECT_TRUE(world_->Whitelisted());  // the target's step still holds the world
            endTarget();
        } else {
            endTarget();
            EXPECT_TRUE(Locked());  // the lock holds on after the other step's end
            step->OnDestroy(game_);
        }
        EXPECT_TRUE(Unlocked());
    }
}

}  // namespace
}  // namespace town::test

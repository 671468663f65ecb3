// Input restriction: counted whitelists in the world and the GUI, and the block-everything
// sentinels.
#include <gtest/gtest.h>

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "guidance/RestrictInteraction.h"
#include "world/simulation/SimulationFixture.h"

namespace town {
namespace {

using R = RestrictInteraction;

using RestrictInteractionTest = test::SimulationFixture;

TEST_F(RestrictInteractionTest, TwoStepsOnTheSentinelsKeepTheWorldLockedUntilBothEnd) {
    Simulation& world = *world_;
    for (int step = 0; step < 2; ++step) {
        R::AddWhitelistSimulated(world, R::RESTRICT_SIM_ID);
        R::AddWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
    }
    EXPECT_TRUE(world.Whitelisted());
    EXPECT_FALSE(world.CheckExpansionAllowed(3));
    R::RemoveWhitelistSimulated(world, R::RESTRICT_SIM_ID);
    R::RemoveWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
    EXPECT_TRUE(world.Whitelisted());
    EXPECT_FALSE(world.CheckExpansionAllowed(3));
    R::RemoveWhitelistSimulated(world, R::RESTRICT_SIM_ID);
    R::RemoveWhitelistExpansion(world, R::RESTRICT_EXPANSION_ID);
    EXPECT_FALSE(world.Whitelisted());
    EXPECT_TRUE(world.CheckExpansionAllowed(3));
}

TEST_F(RestrictInteractionTest, TheDummyElementIsMadeOnceAndAStepsTargetStaysTappable) {
    KXGUIElement* dummy = R::RESTRICT_ALL_UI_ELEMENT();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(R::RESTRICT_ALL_UI_ELEMENT(), dummy);
    EXPECT_EQ(dummy->sceneObject()->name(), "dummy");

    auto targetObject = platform::SceneObject::Create("target");
    auto target = targetObject->AddComponent<KXGUIElement>();
    target->MuteButtons(true);
    R::AddWhitelistElement(dummy);
    R::AddWhitelistElement(target.get());
    EXPECT_TRUE(R::ContainsWhitelistElement(dummy));
    EXPECT_TRUE(R::ContainsWhitelistElement(target.get()));
    EXPECT_FALSE(target->Muted());
    R::AddWhitelistElement(dummy);  // counted twice
    // One removal takes one count from that entry only: the target and the dummy's other
    // count stay, so a lock and another step's target outlive a step that ends.
    R::RemoveWhitelistElement(dummy);
    EXPECT_TRUE(R::ContainsWhitelistElement(dummy));
    EXPECT_TRUE(R::ContainsWhitelistElement(target.get()));
    EXPECT_FALSE(target->Muted());
    EXPECT_EQ(KXGUI::GetInstance()->whitelistedUI.Count(dummy), 1);
    EXPECT_EQ(KXGUI::GetInstance()->whitelistedUI.Count(target.get()), 1);
    EXPECT_EQ(KXGUI::GetInstance()->backUpWhitelistedUI.Count(dummy), 0);
    R::RemoveWhitelistElement(target.get());
    EXPECT_TRUE(R::ContainsWhitelistElement(dummy));
    EXPECT_FALSE(R::ContainsWhitelistElement(target.get()));
    EXPECT_TRUE(target->Muted());
    R::RemoveWhitelistElement(dummy);
    R::RemoveWhitelistElement(dummy);  // no longer listed: nothing changes
    EXPECT_FALSE(R::ContainsWhitelistElement(dummy));
    platform::SceneObject::DestroyImmediate(targetObject.get());
}

}  // namespace
}  // namespace town

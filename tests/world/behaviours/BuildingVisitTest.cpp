// Buildings in a visited friend's town: the two visit states and a table without transitions,
// so a tap changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/BuildingVisitStates.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town::test {
namespace {

// Switches the shared building table to its visiting form for one case and enters buildings
// straight into named states of it. The tests then check which state object a name leads to and
// that commands leave it alone. The table is static, so SetUp and TearDown must stay a pair.
class BuildingVisitTest : public BehaviourFixture {
  protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        // The flag is raised ahead of both GenerateStates calls, here for the visiting table and
        // in TearDown for the usual one.
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(true);
    }
    void TearDown() override {
        // Later tests in the same run would otherwise find the visiting table, which has no
        // transitions.
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(false);
        BehaviourFixture::TearDown();
    }

    // A building of the visited town entered into that state of its table.
    Simulated& InState(const std::string& id, const char* state) {
        return *world_->CreateSimulated(WorldBlueprints::Entity(BuildingPrint(60), id),
                                        EntityManager::BuildingActions->at(state).get(),
                                        platform::Vector2(60, 60));
    }
};

TEST_F(BuildingVisitTest, ATapOnAVisitedTownsBuildingChangesNothing) {
    Simulated& built = InState("built", "inactive");
    EXPECT_EQ(built.Action(), Simulated::Building::FriendParkInactive.get());
    const InteractionState& interaction = built.InteractionState();
    EXPECT_FALSE(interaction.IsEditable() || interaction.IsGrabbable() ||
                 interaction.IsSelectable() || interaction.HasClickCommandFunctionality());
    EXPECT_EQ(interaction.Controls(), nullptr);
    EXPECT_FALSE(built.SimulatedQueryable());
    EXPECT_NE(built.simFlags & Simulated::FORCE_ANIMATE_ACTION, 0u);

    Simulated& site = InState("site", "prime_erecting");
    EXPECT_EQ(site.Action(), Simulated::Building::PrimeErectingFriend.get());
    // Entering keeps the command in hand.
    const CommandPtr held = ClickedCommand::Create(site.Id(), site.Id());
    // Entering the state again, even the same one, must not drop a command that the building
    // already holds.
    site.command = held;
    site.EnterInitialState(site.Action(), *world_);
    EXPECT_EQ(site.command, held);
    // Taken away again so that the steps below deal with the sent taps alone.
    site.command = nullptr;

    for (Simulated* building : {&built, &site})
        world_->Router().Send(ClickedCommand::Create(Identity::Null(), building->Id()));
    // Several steps give the taps time to be delivered, so an unchanged state does not just mean
    // that they are still waiting.
    Step(3);
    EXPECT_EQ(BuildingState(built), "inactive");
    EXPECT_EQ(BuildingState(site), "prime_erecting");
}

}  // namespace
}  // namespace town::test

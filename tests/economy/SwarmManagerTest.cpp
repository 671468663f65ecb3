// The crowd manager: its single instance, its outside list and the per-step sending home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/swarm/SwarmManager.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "world/simulation/SimulationFixture.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Vector2;
using test::WorldBlueprints;

class SwarmManagerTest : public test::SimulationFixture {
  protected:
    // A resident entity living in home; in the world only when asked.
    SwarmManager::ResidentPtr Resident(const std::string& id, bool mayGoHome, bool inWorld,
                                       const Identity& home) {
        auto blueprint = Print(EntityType::RESIDENT);
        EntityPtr entity = WorldBlueprints::Entity(blueprint, id);
        if (inWorld) {
            auto made = std::make_shared<Simulated>(*world_, entity, Vector2(30, 30));
            world_->SetSimulated(made);
        }
        auto resident = entity->GetDecorator<ResidentEntity>();
        resident->SetResidence(home);
        resident->SetHomeAvailability(mayGoHome);
        return resident;
    }
};

TEST_F(SwarmManagerTest, ResidentsAreListedOnceAndNullIsRefused) {
    auto swarm = SwarmManager::Instance();
    auto walker = Resident("walker", true, false, Identity::Null());
    swarm->AddResident(walker);
    swarm->AddResident(walker);
    swarm->AddResident(nullptr);
    EXPECT_EQ(swarm->OutsideList().size(), 1u);
    EXPECT_EQ(log_.Texts(LogLevel::Warning),
              std::vector<std::string>{"Tried to add a null resident entity to swarm manager."});

    SwarmManager::Cleanup();
    auto fresh = SwarmManager::Instance();
    EXPECT_NE(fresh, swarm);
    EXPECT_TRUE(fresh->OutsideList().empty());
}

TEST_F(SwarmManagerTest, ARemovedResidentLeavesBothLists) {
    auto swarm = SwarmManager::Instance();
    auto outside = Resident("outside", true, false, Identity::Null());
    auto leaving = Resident("leaving", true, false, Identity::Null());
    swarm->AddResident(outside);
    swarm->AddResident(leaving);
    swarm->SwitchResident(leaving);
    swarm->RemoveResident(outside, nullptr);
    swarm->RemoveResident(leaving, nullptr);
    EXPECT_TRUE(swarm->OutsideList().empty());
    EXPECT_TRUE(swarm->TransitionList().empty());
}

TEST_F(SwarmManagerTest, OneResidentWhoMayGoHomeIsSentOnceMoreThanTheMaximumAreOutside) {
    Simulated& home = Building("home", Vector2(100, 20));
    auto swarm = SwarmManager::Instance();
    for (int i = 0; i < 999; ++i)
        swarm->AddResident(Resident("stay" + std::to_string(i), false, false, home.Id()));
    auto goer = Resident("goer", true, true, home.Id());
    swarm->AddResident(goer);
    ASSERT_EQ(swarm->OutsideList().size(), 1000u);

    swarm->OnUpdate(*world_, 0.1f);  // 1000 is not more than the maximum
    EXPECT_TRUE(swarm->TransitionList().empty());

    swarm->AddResident(Resident("stay999", false, false, home.Id()));
    Simulated& walker = *world_->FindSimulated(Identity("goer"));
    walker.AddPendingCommand(CompleteCommand::Create(walker.Id(), walker.Id()), std::nullopt);
    log_.ClearLines();
    platform::Random::Shared().Seed(11);
    swarm->OnUpdate(*world_, 0.1f);
    EXPECT_EQ(swarm->OutsideList().size(), 1000u);
    EXPECT_EQ(swarm->TransitionList(), std::vector<SwarmManager::ResidentPtr>{goer});
    EXPECT_TRUE(walker.PendingCommands().empty());
    world_->Router().Route();
    ASSERT_EQ(walker.Commands().size(), 1u);
    const CommandPtr& goHome = walker.Commands().front();
    EXPECT_EQ(goHome->Type(), Command::TYPE::GO_HOME);
    EXPECT_EQ(*goHome->Item("home_position").AsObject<Vector2>(), home.PointOfInterest());
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(SwarmManagerTest, NobodyIsSentWhenNoOneMayGoHome) {
    Simulated& home = Building("home", Vector2(100, 20));
    auto swarm = SwarmManager::Instance();
    for (int i = 0; i < 1001; ++i)
        swarm->AddResident(Resident("stay" + std::to_string(i), false, false, home.Id()));
    log_.ClearLines();
    swarm->OnUpdate(*world_, 0.1f);
    EXPECT_EQ(swarm->OutsideList().size(), 1001u);
    EXPECT_TRUE(swarm->TransitionList().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SwarmManagerTest, AResidentWhoseHomeIsGoneIsReported) {
    auto swarm = SwarmManager::Instance();
    auto lost = Resident("lost", true, true, Identity("demolished"));
    swarm->ResidentInIdle(*world_, lost);
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{"Failed to find residents home"});
    EXPECT_EQ(world_->Router().QueuedCount(), 0u);
}

}  // namespace
}  // namespace town

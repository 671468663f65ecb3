// The crowd manager: its single instance, its outside list and the per-step sending home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/EntityTypeNamingHelper.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulationFixture.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Vector2;
using test::WorldBlueprints;

// Works on the lists and the per-step update without the residents' full behaviour. Tests about
// the lists use residents with a null home and no presence in the world; those about going home
// need a real one.
class SwarmManagerTest : public test::SimulationFixture {
  protected:
    // A resident entity living in home; in the world only when asked.
    SwarmManager::ResidentPtr Resident(const std::string& id, bool mayGoHome, bool inWorld,
                                       const Identity& home) {
        auto blueprint = Print(EntityType::RESIDENT);
        EntityPtr entity = WorldBlueprints::Entity(blueprint, id);
        // The manager's lists hold the entity, while commands go to its Simulated, so a resident
        // that is to be sent home must be in the world.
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
    // The second add is ignored without a warning: the log below holds just the two lines about
    // null.
    swarm->AddResident(walker);
    swarm->AddResident(nullptr);
    swarm->RemoveResident(nullptr, nullptr);
    EXPECT_EQ(swarm->OutsideList().size(), 1u);
    EXPECT_EQ(
        log_.Texts(LogLevel::Warning),
        (std::vector<std::string>{"Tried to add a null resident entity to swarm manager.",
                                  "Tried to remove a null resident entity to swarm manager."}));

    // Cleanup drops the single instance along with its lists, so the next call to Instance starts
    // empty.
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
    // Moves the resident from the outside list to the transition list, so the two removals below
    // each meet a different list.
    swarm->SwitchResident(leaving);
    swarm->RemoveResident(outside, nullptr);
    swarm->RemoveResident(leaving, nullptr);
    EXPECT_TRUE(swarm->OutsideList().empty());
    EXPECT_TRUE(swarm->TransitionList().empty());
}

TEST_F(SwarmManagerTest, OneResidentWhoMayGoHomeIsSentOnceMoreThanTheMaximumAreOutside) {
    Simulated& home = Building("home", Vector2(100, 20));
    auto swarm = SwarmManager::Instance();
    // 999 residents who may not go home, plus the goer, make exactly 1000. They stay out of the
    // world because none of them can be picked.
    for (int i = 0; i < 999; ++i)
        swarm->AddResident(Resident("stay" + std::to_string(i), false, false, home.Id()));
    auto goer = Resident("goer", true, true, home.Id());
    swarm->AddResident(goer);
    ASSERT_EQ(swarm->OutsideList().size(), 1000u);

    swarm->OnUpdate(*world_, 0.1f);  // 1000 is not more than the maximum
    EXPECT_TRUE(swarm->TransitionList().empty());

    // The 1001st resident tips the count over the maximum. The goer is still the sole candidate,
    // so the random pick has one possible result.
    swarm->AddResident(Resident("stay999", false, false, home.Id()));
    Simulated& walker = *world_->FindSimulated(Identity("goer"));
    // A command already waiting, to show that sending a resident home clears what was pending.
    walker.AddPendingCommand(CompleteCommand::Create(walker.Id(), walker.Id()), std::nullopt);
    log_.ClearLines();
    platform::Random::Shared().Seed(11);
    swarm->OnUpdate(*world_, 0.1f);
    // 1001 less the one now in transition. One update sends one resident.
    EXPECT_EQ(swarm->OutsideList().size(), 1000u);
    EXPECT_EQ(swarm->TransitionList(), std::vector<SwarmManager::ResidentPtr>{goer});
    EXPECT_TRUE(walker.PendingCommands().empty());
    // The command sits in the router until it is routed; before that the walker has not received
    // it.
    world_->Router().Route();
    ASSERT_EQ(walker.Commands().size(), 1u);
    const CommandPtr& goHome = walker.Commands().front();
    EXPECT_EQ(goHome->Type(), Command::TYPE::GO_HOME);
    // The target is the building's point of interest, not the position it was placed at.
    EXPECT_EQ(*goHome->Item("home_position").AsObject<Vector2>(), home.PointOfInterest());
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(SwarmManagerTest, NobodyIsSentWhenNoOneMayGoHome) {
    Simulated& home = Building("home", Vector2(100, 20));
    auto swarm = SwarmManager::Instance();
    // Over the maximum, but with no candidate. The search has to end by itself, and this normal
    // state is not worth a log line.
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
    // The resident is in the world and may go home, so the unknown home id is all that stops the
    // command.
    auto lost = Resident("lost", true, true, Identity("demolished"));
    swarm->ResidentInIdle(*world_, lost);
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{"Failed to find residents home"});
    EXPECT_EQ(world_->Router().QueuedCount(), 0u);
}

// Residents reaching home are stored there and come back when the home goes: the real state
// tables, two resident types living in one house, and the standing UTC clock.
class SwarmStoreTest : public test::BehaviourFixture {
  protected:
    static constexpr int32_t kGardener = 201;
    static constexpr int32_t kBaker = 202;

    void SetUp() override {
        BehaviourFixture::SetUp();
        // The filter is a static shared by all tests in the program, so the old value is kept and
        // put back in TearDown.
        savedFilter_ = MVUtils::LOG_FILTER;
        MVUtils::LOG_FILTER = 0;
        home_ = &Add(HousePrint({kGardener, kBaker}), "home", Vector2(100, 100));
        log_.ClearLines();
    }
    void TearDown() override {
        MVUtils::LOG_FILTER = savedFilter_;
        BehaviourFixture::TearDown();
    }

    // A resident of the house in the world and outside, hungry at hungryAt.
    SwarmManager::ResidentPtr MoveIn(int32_t did, uint64_t hungryAt) {
        return BehaviourFixture::MoveIn(*home_, did, hungryAt);
    }

    Simulated* home_ = nullptr;
    int32_t savedFilter_ = 0;
};

TEST_F(SwarmStoreTest, AStoredResidentLeavesTheWorldKeepingItsHungerLeft) {
    auto swarm = SwarmManager::Instance();
    // The time left never wraps: a hunger already due is none left.
    struct Case {
        int64_t hungryIn;
        uint64_t left;
    };
    // The time left is hungryAt minus now in unsigned numbers, so 5 seconds overdue would wrap to
    // an enormous value unless it is held at 0.
    for (const Case c : {Case{100, 100}, Case{0, 0}, Case{-5, 0}}) {
        // The sum is done signed because hungryIn can be negative.
        auto resident =
            MoveIn(kGardener, static_cast<uint64_t>(static_cast<int64_t>(kNow) + c.hungryIn));
        // Follows the path of a resident on the way home: outside, then in transition, then
        // stored. The outside list is read between the two steps and is already empty.
        swarm->SwitchResident(resident);
        const std::vector<SwarmManager::ResidentPtr> outside = swarm->GetValidOutsideList();
        swarm->StoreResident(*world_, resident);
        // Storing changes what this field means: before it is a point in time, afterwards the
        // seconds left.
        EXPECT_EQ(resident->HungryAt(), c.left) << c.hungryIn;
        EXPECT_EQ(world_->FindSimulated(resident->Id()), nullptr);
        EXPECT_TRUE(swarm->OutsideList().empty());
        EXPECT_TRUE(swarm->TransitionList().empty());
        EXPECT_EQ(swarm->StoredIn(*home_), std::optional<Identity>(resident->Id()));
        EXPECT_TRUE(outside.empty());
    }
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());

    // The outside list is handed out as a copy, in order.
    auto gardener = MoveIn(kGardener, kNow);
    auto baker = MoveIn(kBaker, kNow);
    std::vector<SwarmManager::ResidentPtr> copy = swarm->GetValidOutsideList();
    EXPECT_EQ(copy, (std::vector<SwarmManager::ResidentPtr>{gardener, baker}));
    // Emptying the copy must not touch the manager's own list, which still counts two.
    copy.clear();
    EXPECT_EQ(swarm->OutsideList().size(), 2u);
}

TEST_F(SwarmStoreTest, NoResidentOrNoHomeStoresNothing) {
    auto swarm = SwarmManager::Instance();
    swarm->StoreResident(*world_, nullptr);
    auto resident = MoveIn(kGardener, kNow + 50);
    // With the home unknown, the resident has to stay as it was: in the world, on the outside
    // list, and with its hunger still a point in time. So the home must be found before anything
    // is changed.
    resident->SetResidence(Identity("demolished"));
    swarm->StoreResident(*world_, resident);
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{"Tried to store a null resident in swarm manager",
                                        "Failed to find residents home"}));
    EXPECT_NE(world_->FindSimulated(resident->Id()), nullptr);
    EXPECT_EQ(resident->HungryAt(), kNow + 50);
    EXPECT_EQ(swarm->OutsideList().size(), 1u);
}

TEST_F(SwarmStoreTest, ASoldHomeGetsItsStoredResidentBackAnew) {
    auto swarm = SwarmManager::Instance();
    // The baker stays in the world throughout, so that the restore meets one resident to bring
    // back and one already there.
    auto walking = MoveIn(kBaker, kNow + 30);
    // Nothing stored: nothing happens, though the house has a resident in the world.
    const size_t objects = world_->GetSimulateds().size();
    swarm->RestoreResidents(*world_, *home_);
    EXPECT_EQ(world_->GetSimulateds().size(), objects);
    // (Loading the residents warns that the test's blueprints have no wish table.)
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());

    auto stored = MoveIn(kGardener, kNow + 100);
    // Gives the stored resident a wish, so that finding none after the restore means something.
    stored->SetHungerResourceId(102);
    swarm->StoreResident(*world_, stored);
    // Ten seconds pass in store. Resuming the 100 seconds left would give kNow + 110; the check
    // below expects kNow + 10, so the hunger is due at once.
    clock->SetUnixSeconds(static_cast<int64_t>(kNow + 10));
    log_.ClearLines();
    swarm->RestoreResidents(*world_, *home_);
    // The gardener is made anew, hungry now and wishing for nothing; the baker, still in the
    // world, cannot be made twice.
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "SwarmManager.RestoreResident - Failed to retrieve resident from building"});
    EXPECT_EQ(swarm->StoredIn(*home_), std::nullopt);
    // Looks up by definition id instead of identity; the explicit optional selects that overload.
    Simulated* back = world_->FindSimulated(std::optional<int32_t>(kGardener));
    ASSERT_NE(back, nullptr);
    auto entity = back->GetEntity<ResidentEntity>();
    EXPECT_NE(entity, stored);
    EXPECT_EQ(entity->Residence(), home_->Id());
    EXPECT_EQ(entity->HungryAt(), kNow + 10);
    EXPECT_EQ(entity->HungerResourceId(), std::nullopt);
    EXPECT_EQ(entity->MatchBonus(), nullptr);
    EXPECT_EQ(back->Position(), home_->PointOfInterest());

    // Then the sale takes the house's residents with it.
    const std::vector<Simulated*> residents = Simulated::Building::FindResidents(*world_, *home_);
    // The gardener just made and the baker who never left.
    ASSERT_EQ(residents.size(), 2u);
    // The residents are collected before the loop, so removing them does not disturb the search.
    // Each leaves the manager first, since the entity is reached through the Simulated that is
    // removed next.
    for (Simulated* resident : residents) {
        swarm->RemoveResident(resident->GetEntity<ResidentEntity>(), home_);
        world_->RemoveSimulated(*resident);
    }
    EXPECT_EQ(world_->FindSimulated(walking->Id()), nullptr);
    EXPECT_TRUE(Simulated::Building::FindResidents(*world_, *home_).empty());
    EXPECT_TRUE(swarm->OutsideList().empty());
}

}  // namespace
}  // namespace town

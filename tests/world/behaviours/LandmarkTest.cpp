// Landmarks over the demo content's Old well (did 401) on TestTown: the state table, loading by
// purchase and activation, and buying the land that holds one.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/MarshalReads.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "support/StateSprite.h"
#include "support/TownScript.h"
#include "world/behaviours/LandmarkStateSetup.h"
#include "world/behaviours/SimulatedLandmark.h"
#include "world/behaviours/StateTableRows.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"

namespace town::test {
namespace {

// Checks the landmark state machine at two levels: the generated transition table by itself, then
// landmarks loaded into a running simulation. The fixture swaps the display entry of a blueprint
// and can rebuild the state tables held in EntityManager, both of which lie outside the fixture,
// so its teardown sets them again. A test loads a landmark with chosen purchase and activation
// values, sends commands through the router, steps the simulation once per command and compares
// the name of the resulting state.
constexpr int32_t kWell = 401;

TEST(LandmarkStateTableTest, ThreeStatesWithFourTransitionsNoneWhenVisiting) {
    using T = Command::TYPE;
    StateActionTablePtr actions;
    StateActionMachinePtr machine;
    LandmarkStateSetup::Generate(actions, machine, false);
    EXPECT_EQ(Names(*actions), (std::vector<std::string>{"unpurchased", "inactive", "active"}));
    // Compared as whole sets, so an extra transition fails the test as surely as a missing one,
    // while the order of rows does not matter.
    EXPECT_EQ(Transitions(*actions, *machine),
              (std::set<TransitionRow>{{"unpurchased", T::PURCHASE, "inactive"},
                                       {"inactive", T::ACTIVATE, "active"},
                                       {"active", T::COMPLETE, "inactive"},
                                       {"active", T::ABORT, "inactive"}}));
    // The same two pointers are passed again, so the checks below read the visiting result: the
    // three states remain and the four transitions are gone.
    LandmarkStateSetup::Generate(actions, machine, true);
    EXPECT_EQ(actions->size(), 3u);
    EXPECT_TRUE(Transitions(*actions, *machine).empty());
}

class LandmarkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = TownScript::StartedGame();
        // The Old well drawn by a sprite with the landmark's display states.
        print_ = EntityManager::GetBlueprint(EntityType::LANDMARK, kWell, true);
        // Must be read before the next line overwrites the entry, because TearDown writes this
        // value back.
        print_->Invariable().TryGetValue("display", shipped_);
        print_->Invariable().SetItem("display", StateSprite({"default", "inactive", "active"}));
    }
    // Besides the sprite, the own town's states are generated again, so the table without
    // transitions from the friend's town test is not left in EntityManager.
    void TearDown() override {
        print_->Invariable().SetItem("display", shipped_);
        UseStates(false);
    }
    // The states of the own or a friend's town, and the well's blueprint moved onto them.
    void UseStates(bool friendTown) {
        // The flag is raised before the generating call, and SetStates comes last because it hands
        // on the machine and actions found in EntityManager after that call. Call this before
        // loading a landmark: StateOf looks a landmark's state up by pointer in the current table.
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(friendTown);
        MarshalReads::SetStates(*print_, EntityManager::LandmarkMachine,
                                EntityManager::LandmarkActions, "inactive");
    }

    Simulation& World() { return *script_->TheGame().simulation; }
    // The label becomes the landmark's identity, so each landmark in a test needs its own.
    // Decorator values are set before Landmark::Load, which picks the first state from them.
    Simulated& Load(const char* label, std::optional<bool> purchased, uint64_t activated) {
        const Identity id(label);
        EntityPtr entity =
            script_->TheGame().entities->Create(EntityType::LANDMARK, kWell, &id, true);
        // An empty optional leaves the value the entity was created with, which is how the default
        // case is tested.
        if (purchased) entity->GetDecorator<PurchasableDecorator>()->SetPurchased(*purchased);
        entity->GetDecorator<ActivatableDecorator>()->SetActivated(activated);
        return *Simulated::Landmark::Load(entity, World(), platform::Vector2(100, 100),
                                          MVUtils::EpochTime());
    }
    static std::string StateOf(const Simulated& landmark) {
        for (const auto& [name, state] : *EntityManager::LandmarkActions)
            if (state.get() == landmark.Action()) return name;
        return "<none>";
    }
    // Routes the command and runs one simulation step, so callers can check the state as soon as
    // this returns.
    void Send(Command::TYPE type, Simulated& landmark) {
        World().Router().Send(std::make_shared<Command>(type, Identity::Null(), landmark.Id()));
        World().Simulate(script_->Town().TheSession());
    }

    std::unique_ptr<TownScript> script_;
    std::shared_ptr<Blueprint> print_;
    Value shipped_;
};

TEST_F(LandmarkTest, ALandmarkLoadsByItsPurchaseAndActivation) {
    struct Case {
        const char* label;
        std::optional<bool> purchased;
        uint64_t activated;
        const char* state;
    };
    // Purchase outranks activation: with purchased false, an activation of 1000 still loads as
    // unpurchased. With no purchase value set the landmark loads as inactive, so it counts as
    // bought by default.
    const Case cases[] = {
        {"unbought", false, 0, "unpurchased"},
        {"unbought_active", false, 1000, "unpurchased"},
        {"default", std::nullopt, 0, "inactive"},
        {"active", true, 1000, "active"},
    };
    for (const Case& c : cases) {
        Simulated& landmark = Load(c.label, c.purchased, c.activated);
        EXPECT_EQ(StateOf(landmark), c.state) << c.label;
        EXPECT_TRUE(landmark.Visible()) << c.label;
        EXPECT_EQ(World().FindSimulated(Identity(c.label)), &landmark) << c.label;
    }
}

TEST_F(LandmarkTest, BuyingItsLandMakesItTheirsAndActivationComesAndGoes) {
    Simulated& landmark = Load("l1", false, 0);
    EXPECT_EQ(landmark.GetDisplayState(), "inactive");
    // The unpurchased state has no transition for ACTIVATE, so the state must stay as it was.
    Send(Command::TYPE::ACTIVATE, landmark);
    EXPECT_EQ(StateOf(landmark), "unpurchased") << "not the player's yet";
    Send(Command::TYPE::PURCHASE, landmark);
    EXPECT_EQ(StateOf(landmark), "inactive");
    EXPECT_TRUE(landmark.GetEntity<PurchasableDecorator>()->Purchased());
    EXPECT_EQ(landmark.GetDisplayState(), "inactive") << "buying changes only the owner";
    // Both ways back are tried on one landmark. Each pass needs it inactive at the start, which is
    // where the pass before leaves it.
    for (const Command::TYPE back : {Command::TYPE::COMPLETE, Command::TYPE::ABORT}) {
        Send(Command::TYPE::ACTIVATE, landmark);
        EXPECT_EQ(StateOf(landmark), "active");
        Send(back, landmark);
        EXPECT_EQ(StateOf(landmark), "inactive");
    }
}

// In a friend's town every command is dropped: the landmark keeps the state it loaded in.
TEST_F(LandmarkTest, InAFriendsTownCommandsAreDropped) {
    UseStates(true);
    struct Case {
        const char* label;
        bool purchased;
        uint64_t activated;
        const char* state;
    };
    const Case cases[] = {
        {"friend_unbought", false, 0, "unpurchased"},
        {"friend_inactive", true, 0, "inactive"},
        {"friend_active", true, 1000, "active"},
    };
    for (const Case& c : cases) {
        Simulated& landmark = Load(c.label, c.purchased, c.activated);
        // All four commands go to the same landmark in turn, so a change caused by one would also
        // show in the checks after the next.
        for (const Command::TYPE type : {Command::TYPE::PURCHASE, Command::TYPE::ACTIVATE,
                                         Command::TYPE::COMPLETE, Command::TYPE::ABORT}) {
            Send(type, landmark);
            EXPECT_EQ(StateOf(landmark), c.state) << c.label;
            // An unchanged state alone could mean the command is still waiting, so the queue and
            // the current command must be empty too.
            EXPECT_TRUE(landmark.Commands().empty()) << c.label;
            EXPECT_EQ(landmark.command, nullptr) << c.label;
        }
        // The unbought landmark was sent PURCHASE as well, and its flag must still be false.
        EXPECT_EQ(landmark.GetEntity<PurchasableDecorator>()->Purchased(), c.purchased) << c.label;
    }
}

}  // namespace
}  // namespace town::test

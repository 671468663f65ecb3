// Landmarks over the demo content's Old well (did 401) on TestTown: the state table, loading by
// purchase and activation, and buying the land that holds one.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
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

constexpr int32_t kWell = 401;

TEST(LandmarkStateTableTest, ThreeStatesWithFourTransitionsNoneWhenVisiting) {
    using T = Command::TYPE;
    StateActionTablePtr actions;
    StateActionMachinePtr machine;
    LandmarkStateSetup::Generate(actions, machine, false);
    EXPECT_EQ(Names(*actions), (std::vector<std::string>{"unpurchased", "inactive", "active"}));
    EXPECT_EQ(Transitions(*actions, *machine),
              (std::set<TransitionRow>{{"unpurchased", T::PURCHASE, "inactive"},
                                       {"inactive", T::ACTIVATE, "active"},
                                       {"active", T::COMPLETE, "inactive"},
                                       {"active", T::ABORT, "inactive"}}));
    LandmarkStateSetup::Generate(actions, machine, true);
    EXPECT_EQ(actions->size(), 3u);
    EXPECT_TRUE(Transitions(*actions, *machine).empty());
}

class LandmarkTest : public ::testing::Test {
  protected:
    void SetUp() override { script_ = TownScript::StartedGame(); }

    Simulation& World() { return *script_->TheGame().simulation; }
    Simulated& Load(const char* label, std::optional<bool> purchased, uint64_t activated) {
        const Identity id(label);
        EntityPtr entity =
            script_->TheGame().entities->Create(EntityType::LANDMARK, kWell, &id, true);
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
    void Send(Command::TYPE type, Simulated& landmark) {
        World().Router().Send(std::make_shared<Command>(type, Identity::Null(), landmark.Id()));
        World().Simulate(script_->Town().TheSession());
    }

    std::unique_ptr<TownScript> script_;
};

TEST_F(LandmarkTest, ALandmarkLoadsByItsPurchaseAndActivation) {
    struct Case {
        const char* label;
        std::optional<bool> purchased;
        uint64_t activated;
        const char* state;
    };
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
    Send(Command::TYPE::ACTIVATE, landmark);
    EXPECT_EQ(StateOf(landmark), "unpurchased") << "not the player's yet";
    Send(Command::TYPE::PURCHASE, landmark);
    EXPECT_EQ(StateOf(landmark), "inactive");
    EXPECT_TRUE(landmark.GetEntity<PurchasableDecorator>()->Purchased());
    for (const Command::TYPE back : {Command::TYPE::COMPLETE, Command::TYPE::ABORT}) {
        Send(Command::TYPE::ACTIVATE, landmark);
        EXPECT_EQ(StateOf(landmark), "active");
        Send(back, landmark);
        EXPECT_EQ(StateOf(landmark), "inactive");
    }
}

}  // namespace
}  // namespace town::test

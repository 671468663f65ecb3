// The world steps' hand-offs to the game modes on the road over the demo content: a mock tap
// waits in the store for the play mode, a cancel drops it, and the placement mode starts a bought
// building at its preplaced point and posts the other points back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"
#include "session/Session.h"
#include "session/modes/Placing.h"
#include "support/DemoRoadToPlay.h"
#include "support/TownScript.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using Status = SessionActionTracker::StatusCode;

class WorldStepHandOffsTest : public ::testing::Test {
  protected:
    // The demo's gardener, in the town from the start.
    static constexpr const char* kGardener = "1a2b3c4d-0000-4000-8000-000000000201";

    void SetUp() override {
        script_ = PlayDemoRoadToPlay("handoffs", "dev-road-0071");
        ASSERT_EQ(State(), "Session+Playing");
    }

    Session& TheSession() { return script_->Town().TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    std::string State() { return TheSession().TheState()->ToString(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) script_->Town().Frame();
    }
    void Enter(const char* state) {
        TheSession().ChangeState(state, true);
        Frames(1);
    }
    // One handling call of the world handler for a new run of the step; its status after.
    Status Handle(const std::string& json) {
        auto step = SessionActionFactory::Create(
            Json::Parse(json).AsDictionary(), std::make_shared<ConstantCondition>(0, true), 0, 0);
        if (!step) {
            ADD_FAILURE() << "not built: " << json;
            return Status::INITIAL;
        }
        auto run = std::make_shared<SessionActionTracker>(step);
        SessionActionSimulationHelper::HandleCommonSessionActions(TheSession(), {}, *run);
        return run->Status();
    }
    bool TapPending() {
        return !TheSession().PeekAsyncRequest("mock_click_sessionaction").IsNull();
    }

    std::unique_ptr<TownScript> script_;
};

TEST_F(WorldStepHandOffsTest, AMockTapWaitsInTheStoreAndIsATapInPlayOrIsDroppedByACancel) {
    Simulated* gardener = TheGame().simulation->FindSimulated(Identity(kGardener));
    ASSERT_NE(gardener, nullptr);
    int taps = 0;
    auto listener = std::make_shared<std::function<void()>>([&] { ++taps; });
    gardener->AddClickListener(listener);
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "tapped");
        Enter("Shopping");
        ASSERT_EQ(State(), "Session+Shopping");
        const int before = taps;
        TheGame().selected = nullptr;
        EXPECT_EQ(Handle(std::string(R"({"type":"mock_click_simulated","instance_id":")") +
                         kGardener + "\"}"),
                  Status::FINISHED_SUCCESS);
        Frames(3);
        EXPECT_TRUE(TapPending());
        EXPECT_EQ(taps, before);
        if (cancelled) {
            EXPECT_EQ(Handle(R"({"type":"mock_click_simulated_cancel"})"),
                      Status::FINISHED_SUCCESS);
        }
        Enter("Playing");
        EXPECT_FALSE(TapPending());
        // The tap reaches the resident as the player's own would, once; a cancelled one never.
        const int expected = before + (cancelled ? 0 : 1);
        EXPECT_EQ(taps, expected);
        Frames(2);
        EXPECT_EQ(taps, expected);
    }
    gardener->RemoveClickListener(listener);
}

TEST_F(WorldStepHandOffsTest, APlacementStartsAtItsPreplacedPointAndPostsTheOthersBack) {
    using Requests = Session::Placing::PreplaceRequests;
    EXPECT_EQ(Handle(R"({"type":"preplace_simulated_request","definition_id":30,
                         "position":{"x":120,"y":160}})"),
              Status::FINISHED_SUCCESS);
    EXPECT_EQ(Handle(R"({"type":"preplace_simulated_request","definition_id":20,
                         "position":{"x":40,"y":80}})"),
              Status::FINISHED_SUCCESS);
    // The store leaves the bought cottage selected, and the player can pay for it.
    ResourceManager& resources = *TheGame().resourceManager;
    for (int32_t currency : {2, 3}) resources.Add(currency, 100000, TheGame());
    std::shared_ptr<Simulated> cottage =
        TheGame().simulation->CreateSimulated(EntityType::BUILDING, 30, platform::Vector2(0, 0));
    TheGame().selected = cottage.get();
    Enter("Placing");
    EXPECT_EQ(cottage->Position(), platform::Vector2(120, 160));
    const auto left = TheSession().PeekAsyncRequest("preplace_request_dict").AsObject<Requests>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(*left, (Requests{{20, platform::Vector2(40, 80)}}));
}

}  // namespace
}  // namespace town::test

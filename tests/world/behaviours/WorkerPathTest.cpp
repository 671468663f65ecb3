// Walking along routes, and construction workers going to a site and back to a spawner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamestate/GameServices.h"
#include "support/RecordingSounds.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/behaviours/SimulatedWorker.h"
#include "world/grid/Path.h"
#include "world/grid/Terrain.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/ErectCommand.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/commands/ReturnCommand.h"

namespace town::test {
namespace {

using platform::Vector2;
using Route = Path<GridPosition>;

class WorkerPathTest : public BehaviourFixture {
  protected:
    // A worker standing at the point, walking at speed with no variance.
    Simulated& Walker(const std::string& id, Vector2 at, float speed) {
        Simulated& worker = Add(workerPrint, id, at);
        worker.Variable().SetItem("speed", speed);
        worker.Variable().SetItem("speed.variance", 1.0f);
        return worker;
    }
    // A route over the cells, stored on the object with its cursor at the first.
    static void GiveRoute(Simulated& simulated, const std::vector<GridPosition>& cells) {
        auto route = std::make_shared<Route>();
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) route->Add(*it);
        route->Begin();
        simulated.Variable().SetItem("path", Value::FromObject(route));
    }
    bool Holds(const Simulated& simulated) const {
        for (const auto& s : world_->GetSimulateds())
            if (s.get() == &simulated) return true;
        return false;
    }
    Simulated::FollowingPath& walk = *Simulated::Worker::Moving;
};

TEST_F(WorkerPathTest, AWalkerCoversSpeedTimesTheStepAndNeverPassesANode) {
    struct Case {
        float speed;
        float firstStep;
        int stepsToArrive;
    };
    // From the centre of cell (0, 0) to that of (0, 3), 60 units; within 10 counts as there.
    for (const Case& c : {Case{25, 2.5f, 22}, Case{2000, 60, 2}}) {
        SCOPED_TRACE(c.speed);
        Simulated& worker =
            Walker("w" + std::to_string(static_cast<int>(c.speed)), Vector2(10, 10), c.speed);
        GiveRoute(worker, {GridPosition(0, 3)});
        int steps = 1;
        EXPECT_FALSE(walk.FollowPath(*world_, worker));
        EXPECT_FLOAT_EQ(worker.Position().x - 10, c.firstStep);
        while (!walk.FollowPath(*world_, worker)) {
            EXPECT_LE(worker.Position().x, 70.0f);
            ASSERT_LT(++steps, 100);
        }
        EXPECT_EQ(++steps, c.stepsToArrive);
        EXPECT_LE(worker.Position().x, 70.0f);
        // Arrival warps: nothing is left to slide between frames.
        EXPECT_EQ(worker.PreviousPosition(), worker.Position());
    }
}

TEST_F(WorkerPathTest, NodesWithinReachArePassedInOneStep) {
    Simulated& worker = Walker("w", Vector2(12, 12), 25);
    GiveRoute(worker, {GridPosition(0, 0), GridPosition(0, 0), GridPosition(0, 0)});
    EXPECT_TRUE(walk.FollowPath(*world_, worker));
    EXPECT_EQ(worker.Position(), Vector2(12, 12));
}

TEST_F(WorkerPathTest, AFailedSearchDropsTheQueueOnceAndLaterCommandsStillCount) {
    Simulated& worker = Walker("w", Vector2(10, 10), 25);
    // The goal lies off the terrain: no route there.
    worker.Push(MoveCommand::Create(Identity::Null(), worker.Id(), Vector2(-100, -100), false));
    worker.Push(ClickedCommand::Create(Identity::Null(), worker.Id()));
    worker.Push(ClickedCommand::Create(Identity::Null(), worker.Id()));
    Step();
    EXPECT_EQ(WorkerState(worker), "moving");
    EXPECT_TRUE(worker.Commands().empty());
    EXPECT_TRUE(Simulated::FollowingPath::Stranded(worker));
    Step(2);  // ABORT arrives and is dropped; the failed search is not run again
    EXPECT_EQ(WorkerState(worker), "moving");
    world_->Router().Send(ReturnCommand::Create(Identity::Null(), worker.Id()));
    Step();
    EXPECT_EQ(WorkerState(worker), "returning");
}

TEST_F(WorkerPathTest, AWorkerGoesToTheSiteAndTurnsRoundOnReturn) {
    Add(Print(EntityType::BUILDING, {{"footprint", BoxValue(20, 20)}, {"worker_spawner", true}}),
        "spawner", Vector2(0, 0));
    Simulated& worker = Walker("w", Vector2(10, 10), 25);
    world_->Router().Send(
        MoveCommand::Create(Identity::Null(), worker.Id(), Vector2(210, 10), false));
    Step(10);
    EXPECT_EQ(WorkerState(worker), "moving");
    const float outward = worker.Position().x;
    EXPECT_GT(outward, 10.0f);
    world_->Router().Send(ReturnCommand::Create(Identity::Null(), worker.Id()));
    Step(3);
    EXPECT_EQ(WorkerState(worker), "returning");
    EXPECT_LT(worker.Position().x, outward);
    for (int i = 0; i < 200 && Holds(worker); ++i) Step();
    EXPECT_FALSE(Holds(worker));
}

TEST_F(WorkerPathTest, AReturningWorkerWithoutAWayToASpawnerLeavesWhereItStands) {
    for (const bool walled : {false, true}) {
        SCOPED_TRACE(walled);
        // The second town's only spawner stands off the terrain: no route leads there.
        if (walled)
            Add(Print(EntityType::BUILDING,
                      {{"footprint", BoxValue(20, 20)}, {"worker_spawner", true}}),
                "spawner", Vector2(-100, -100));
        Simulated& worker = Walker(walled ? "walled" : "free", Vector2(50, 50), 25);
        world_->Router().Send(ReturnCommand::Create(Identity::Null(), worker.Id()));
        for (int i = 0; i < 5 && Holds(worker); ++i) Step();
        EXPECT_FALSE(Holds(worker));
    }
}

TEST_F(WorkerPathTest, AWorkerAtWorkNamesItselfAndTheBuildingAndSoundsTheWork) {
    std::vector<std::string> sounds;
    // A bare world: the test hands it a bundle with the recording sound service alone.
    GameServices services;
    services.sounds = std::make_unique<RecordingSounds>(
        [&](const std::string& id, float) { sounds.push_back(id); });
    world_->services = &services;
    Simulated& worker = Walker("w", Vector2(10, 10), 25);
    world_->Router().Send(
        ErectCommand::Create(worker.Id(), worker.Id(), Identity("site"), uint64_t{60}));
    Step();
    world_->services = nullptr;
    EXPECT_EQ(WorkerState(worker), "erecting");
    EXPECT_EQ(sounds, std::vector<std::string>{"Construction"});
    EXPECT_TRUE(log_.Contains(
        platform::LogLevel::Info,
        "Worker(" + worker.Id().ToString() + "):Erecting(" + Identity("site").ToString() + ")"));
    EXPECT_EQ(worker.command, nullptr);
}

}  // namespace
}  // namespace town::test

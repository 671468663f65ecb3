// CommandRouter::Route over a queue of 20,000 delayed commands: none due, and one in ten due.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "foundation/MVUtils.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CommandRouter.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/CoreEntity.h"

namespace {

using namespace town;

// 20,000 commands over 200 receivers come to 100 for each.
constexpr int kQueued = 20'000;
constexpr int kReceivers = 200;

// Members are destroyed in reverse order, so the objects go before the entities and the world they
// were made with.
struct Town {
    Simulation world;
    std::vector<EntityPtr> entities;
    std::vector<std::unique_ptr<Simulated>> objects;

    Town() {
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 1);
        // A machine without states and no visuals: all a world object needs to be made.
        blueprint.Invariable().SetItem("machine",
                                       Value::FromObject(std::make_shared<Simulated::Machine>()));
        for (const char* key :
             {"dropshadow", "display.position_offset", "display", "thought_display"})
            blueprint.Invariable().SetItem(key, Value());
        blueprint.Invariable().SetItem("thought_display_movement", false);
        for (int i = 0; i < kReceivers; ++i)
            entities.push_back(
                std::make_shared<CoreEntity>(Identity("object_" + std::to_string(i)), blueprint));
    }

    // Fresh objects registered with router (their queues start empty).
    void Register(CommandRouter& router) {
        // This destroys the objects of an earlier call, so a router they were registered with
        // should not be used afterwards.
        objects.clear();
        for (const auto& entity : entities) {
            objects.push_back(std::make_unique<Simulated>(world, entity, platform::Vector2()));
            // The router is given the object itself, not the pointer to it, so the object keeps
            // its address while the vector grows.
            router.Register(*objects.back());
        }
    }

    // Timers spread over the receivers; every dueEvery-th one is already due (0 for none).
    std::vector<CommandPtr> Timers(int dueEvery) const {
        // Read once, so all the times are set from the same moment.
        const uint64_t now = MVUtils::EpochTime();
        std::vector<CommandPtr> commands;
        for (int i = 0; i < kQueued; ++i) {
            const Identity& id = entities[static_cast<size_t>(i % kReceivers)]->Id();
            auto command = CompleteCommand::Create(id, id);
            // Testing dueEvery first avoids a remainder by zero. With 10, i = 0, 10, ... 19,990
            // are due, 2,000 in all. As 200 is a multiple of 10, they go to only 20 receivers: i =
            // 10 and i = 210 both reach object_10, whose 100 commands are all due.
            const bool due = dueEvery > 0 && i % dueEvery == 0;
            // Adding i gives each waiting command its own time, while the due ones share now - 1.
            command->SetTimeEpoch(due ? now - 1 : now + 3600 + static_cast<uint64_t>(i));
            commands.push_back(command);
        }
        return commands;
    }
};

void BM_RouteNoneDue(benchmark::State& state) {
    Town town;
    CommandRouter router;
    town.Register(router);
    // Filled once for the whole run: with nothing due, Route leaves the queue as it was, which the
    // count after the loop confirms.
    for (const auto& command : town.Timers(0)) router.Send(command);
    for (auto _ : state) router.Route();
    if (router.QueuedCount() != kQueued) state.SkipWithError("a command was delivered");
    state.SetItemsProcessed(state.iterations() * kQueued);
}
BENCHMARK(BM_RouteNoneDue)->Unit(benchmark::kMicrosecond);

void BM_RouteTenPercentDue(benchmark::State& state) {
    Town town;
    // The same commands are sent to a new router in each pass; those due at the start remain due
    // later.
    const std::vector<CommandPtr> timers = town.Timers(10);
    for (auto _ : state) {
        state.PauseTiming();
        auto router = std::make_unique<CommandRouter>();
        town.Register(*router);
        for (const auto& command : timers) router->Send(command);
        state.ResumeTiming();
        router->Route();
        state.PauseTiming();
        // 2,000 of the 20,000 must be gone, leaving 18,000.
        if (router->QueuedCount() != kQueued - kQueued / 10)
            state.SkipWithError("wrong number delivered");
        // Frees the router and its remaining commands untimed, and before the next Register
        // destroys the objects it was given.
        router.reset();
        state.ResumeTiming();
    }
    // Counts every queued command, not just the delivered ones, so both benchmarks give a rate per
    // command looked at.
    state.SetItemsProcessed(state.iterations() * kQueued);
}
// The untimed set-up of a pass makes 200 objects and sends 20,000 commands; a fixed count bounds
// that work.
BENCHMARK(BM_RouteTenPercentDue)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();

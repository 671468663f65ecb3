// The command router: delivery times and order, dropped and cancelled commands, registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/SimulatedKeys.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CommandRouter.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town::test {
namespace {

class CommandRouterTest : public FakeClockTest {
  protected:
    // A registered world object under that identity text.
    Simulated& Add(const std::string& id) {
        // The blueprint needs a did and the keys from AddSimulatedKeys before an entity and its
        // world object are built on it.
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 1);
        AddSimulatedKeys(blueprint.Invariable());
        auto entity = std::make_shared<CoreEntity>(Identity(id), blueprint);
        // Each object lives behind its own pointer, so its address stays the same when the vector
        // grows. References handed to the router and to the tests depend on this.
        objects_.push_back(std::make_unique<Simulated>(world_, entity, platform::Vector2()));
        router_.Register(*objects_.back());
        return *objects_.back();
    }

    // A COMPLETE from a to a, named by its "label" property.
    CommandPtr Labelled(const std::string& label) {
        // Sender and receiver are the same, so one registered object is enough for the delivery
        // tests.
        auto command = CompleteCommand::Create(Identity("a"), Identity("a"));
        command->SetItem("label", label);
        return command;
    }

    // Reads the object's commands in order of arrival. Each of them must carry a "label", because
    // Item throws for an absent property.
    static std::vector<std::string> Labels(const Simulated& object) {
        std::vector<std::string> labels;
        for (const auto& c : object.Commands()) labels.push_back(c->Item("label").AsString());
        return labels;
    }

    LogCapture logs_;
    Simulation world_;
    CommandRouter router_;
    // Declared last and so destroyed first, while the world the objects were built with still
    // exists.
    std::vector<std::unique_ptr<Simulated>> objects_;
};

TEST_F(CommandRouterTest, DeliversEachCommandAtTheFirstRouteAtOrAfterItsTime) {
    // The wrapped delay of a completion time 100 s in the past.
    const uint64_t pastDue = uint64_t{0} - 100;
    struct Send {
        const char* label;
        uint64_t delay;
    };
    struct Route {
        double at;  // seconds after the sends
        std::vector<std::string> arrived;
    };
    struct Case {
        const char* name;
        std::vector<Send> sends;
        std::vector<Route> routes;
    };
    // Due time decides which route a command arrives at, but within one route the sending order
    // holds. With p due at 5 and q at 3, a route at 6 delivers p first. Late and early change
    // places only because a route at 5 comes between their due times.
    const Case cases[] = {
        {"delay 0 arrives at the next route", {{"x", 0}}, {{0, {"x"}}, {1, {}}}},
        {"now + 10 s waits for that second",
         {{"x", 10}},
         {{0, {}}, {9, {}}, {9.9, {}}, {10, {"x"}}, {11, {}}}},
        {"a route well after the time delivers it", {{"x", 10}}, {{30, {"x"}}}},
        {"same frame keeps sending order", {{"x", 0}, {"y", 0}, {"z", 0}}, {{0, {"x", "y", "z"}}}},
        {"later sent but due earlier overtakes",
         {{"late", 10}, {"early", 5}},
         {{5, {"early"}}, {10, {"late"}}}},
        {"due together keep sending order", {{"p", 5}, {"q", 3}}, {{6, {"p", "q"}}}},
        {"a wrapped past-due delay arrives next", {{"x", pastDue}}, {{0, {"x"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own router, since the object "a" is registered anew each time and a
        // second registration under the same identity throws.
        CommandRouter router;
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 1);
        AddSimulatedKeys(blueprint.Invariable());
        Simulated a(world_, std::make_shared<CoreEntity>(Identity("a"), blueprint),
                    platform::Vector2());
        router.Register(a);
        FakeTime().SetUnixSeconds(1'000'000);
        for (const Send& s : c.sends) router.Send(Labelled(s.label), s.delay);
        size_t seen = 0;
        for (const Route& r : c.routes) {
            // Set in ticks because whole seconds cannot express the route at +9.9 s, which must
            // not yet deliver a command due at +10 s.
            FakeTime().SetUtcTicks(
                platform::Clock::kUnixEpochTicks +
                static_cast<int64_t>((1'000'000 + r.at) * platform::Clock::kTicksPerSecond));
            router.Route();
            std::vector<std::string> all = Labels(a);
            // Nothing takes commands off the object here, so its list only grows and the part from
            // seen onwards is what this route brought. For late and early, the second route has
            // two commands in all and seen is 1, which leaves {"late"}.
            std::vector<std::string> arrived(all.begin() + static_cast<ptrdiff_t>(seen), all.end());
            EXPECT_EQ(arrived, r.arrived) << "route at +" << r.at << " s";
            seen = all.size();
        }
        EXPECT_EQ(router.QueuedCount(), 0u);
    }
    EXPECT_TRUE(logs_.Texts(platform::LogLevel::Warning).empty());
}

TEST_F(CommandRouterTest, ACommandSentNowWaitsForTheNextRoute) {
    Simulated& a = Add("a");
    auto command = Labelled("x");
    EXPECT_EQ(command->TimeEpoch(), MVUtils::EpochTime());
    router_.Send(command);
    // Send only queues, even for a known receiver with nothing to wait for. Delivery belongs to
    // Route.
    EXPECT_TRUE(a.Commands().empty());
    router_.Route();
    ASSERT_EQ(a.Commands().size(), 1u);
    // Compares pointers: the receiver gets the same command object that was sent, not a copy.
    EXPECT_EQ(a.Commands().front(), command);
}

TEST_F(CommandRouterTest, AnUnknownReceiverGivesOneWarningAndNoCallback) {
    Add("a");
    bool ran = false;
    router_.Send(CompleteCommand::Create(Identity("a"), Identity("ghost")), [&] { ran = true; });
    // A valid command that stays queued while the first route drops the other one. The second
    // route then shows that the dropped command is gone and does not warn again.
    router_.Send(Labelled("x"), uint64_t{5});
    router_.Route();
    FakeTime().Advance(5);
    router_.Route();
    EXPECT_FALSE(ran);
    EXPECT_EQ(logs_.Texts(platform::LogLevel::Warning),
              std::vector<std::string>{"Dropped command(Command(a,ghost):COMPLETE). Could not find "
                                       "receiver(Identity(guid=ghost))."});
    EXPECT_EQ(router_.QueuedCount(), 0u);
}

TEST_F(CommandRouterTest, CancelMatchingRemovesOnlyTheMatchingQueuedCommands) {
    Simulated& a = Add("a");
    Add("b");
    const Identity id("a");
    std::vector<std::string> ran;
    auto send = [&](CommandPtr command, const std::string& name) {
        // The name is captured by value because the callback outlives this call of the helper,
        // whereas ran lives as long as the test.
        router_.Send(command, [&ran, name] { ran.push_back(name); });
        // Changes the due time after sending, which works because the queue shares the command
        // object. All five then remain queued for 60 s, out of reach of a route, while the
        // cancelling is tested.
        command->SetTimeEpoch(MVUtils::EpochTime() + 60);
    };
    send(CraftedCommand::Create(id, id, 1), "slot 1");
    send(CraftedCommand::Create(id, id, 2), "slot 2");
    send(CraftedCommand::Create(Identity("b"), id, 2), "from b");
    send(CompleteCommand::Create(id, id), "complete");
    send(CraftedCommand::Create(id, Identity("b"), 2), "to b");

    auto slot2 = Dictionary::Create();
    slot2->Set(Command::SLOT_ID, 2);
    // Type, sender, receiver and properties must all fit, which leaves "slot 2" alone. The
    // repeated call finds nothing and returns 0, and a null dictionary puts no condition on
    // properties, so it takes "slot 1". The other three stay queued.
    EXPECT_EQ(router_.CancelMatching(Command::TYPE::CRAFTED, id, id, slot2), 1);
    EXPECT_EQ(router_.CancelMatching(Command::TYPE::CRAFTED, id, id, slot2), 0);
    EXPECT_EQ(router_.CancelMatching(Command::TYPE::CRAFTED, id, id, nullptr), 1);
    EXPECT_EQ(router_.QueuedCount(), 3u);

    FakeTime().Advance(60);
    router_.Route();
    // Of the three commands left, two are for a and arrive in sending order. The third goes to b.
    ASSERT_EQ(a.Commands().size(), 2u);
    EXPECT_EQ(a.Commands()[0]->Sender(), Identity("b"));
    EXPECT_EQ(a.Commands()[1]->Type(), Command::TYPE::COMPLETE);
    // Delivery runs no callback; cancelled ones never run.
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandRouterTest, UnregisterPurgesTheQueueSilently) {
    Simulated& a = Add("a");
    Simulated& b = Add("b");
    bool ran = false;
    router_.Send(CompleteCommand::Create(Identity("b"), Identity("a")), [&] { ran = true; });
    router_.Send(CompleteCommand::Create(Identity("a"), Identity("a")), uint64_t{30});
    router_.Send(CompleteCommand::Create(Identity("a"), Identity("b")));
    // Drops the commands addressed to a, both the immediate and the delayed one. The command that
    // a itself sent to b stays, hence the count of 1.
    router_.Unregister(a);
    router_.Unregister(a);  // absent: nothing
    EXPECT_EQ(router_.QueuedCount(), 1u);
    FakeTime().Advance(30);
    router_.Route();
    EXPECT_TRUE(a.Commands().empty());
    EXPECT_EQ(b.Commands().size(), 1u);
    EXPECT_FALSE(ran);
    // Purged commands never reach Route, so there is no warning about a missing receiver, in
    // contrast to a command sent to an identity that was never registered.
    EXPECT_TRUE(logs_.Texts(platform::LogLevel::Warning).empty());

    // Registered again, it receives new commands.
    router_.Register(a);
    router_.Send(CompleteCommand::Create(Identity("b"), Identity("a")));
    router_.Route();
    EXPECT_EQ(a.Commands().size(), 1u);
}

TEST_F(CommandRouterTest, RegisteringAnIdentityTwiceFails) {
    Add("a");
    // The second object is a different one with the same identity text, so it is the identity that
    // has to be unique.
    EXPECT_THROW(Add("a"), ArgumentException);
}

}  // namespace
}  // namespace town::test

// The state machine: transitions and delegates by state and command type, its errors and logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"
#include "support/LogCapture.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/StateMachine.h"
#include "world/simulation/commands/Command.h"

namespace town::test {
namespace {

using TYPE = Command::TYPE;
using Machine = StateMachine<Simulated::StateAction, TYPE>;

// Does nothing in each hook, because the tests treat states purely as keys: what counts is an
// object's address for lookup and its class name in the log.
class Idle : public Simulated::StateAction {
  public:
    void Enter(Simulation&, Simulated&) override {}
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
};
// Separate classes rather than three objects of one class, since the log text names the class.
// With one shared class the messages for c_ and otherA_ could not be told apart.
class A : public Idle {};
class B : public Idle {};
class C : public Idle {};

class StateMachineTest : public ::testing::Test {
  protected:
    // The order matters: both ends of a transition or delegate must already be added, or the add
    // throws KeyNotFoundException. Adding a_ a second time through AddState is accepted without
    // effect, and the fixture relies on that in each test.
    void SetUp() override {
        machine_.AddState(&a_);
        machine_.AddState(&b_);
        machine_.AddState(&a_);
        machine_.AddTransition(&a_, TYPE::COMPLETE, &b_);
        machine_.AddDelegate(&a_, TYPE::CLICKED, &b_);
    }
    // The console switch is static and outlives the test object. Left on, it would make the
    // outcome of TheConsoleIsSilentByDefault depend on which test ran before it.
    void TearDown() override { CirrantDebug::EnableLogToConsole(false); }

    LogCapture logs_;
    A a_;
    A otherA_;  // same class, another object: another state
    B b_;
    // Never added to the machine, so it serves as the unknown state and as a marker value that no
    // lookup here can return.
    C c_;
    Machine machine_;
};

TEST_F(StateMachineTest, LooksUpTransitionsAndDelegatesByState) {
    EXPECT_EQ(machine_.States(), (std::vector<Simulated::StateAction*>{&a_, &b_}));
    struct Case {
        const char* name;
        Simulated::StateAction* from;
        TYPE command;
        Simulated::StateAction* transition;
        Simulated::StateAction* delegate;
    };
    const Case cases[] = {
        {"(A, COMPLETE)", &a_, TYPE::COMPLETE, &b_, nullptr},
        {"(A, CLICKED) is parked", &a_, TYPE::CLICKED, nullptr, &b_},
        {"(B, COMPLETE)", &b_, TYPE::COMPLETE, nullptr, nullptr},
        {"(A, WISH)", &a_, TYPE::WISH, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Starts at a marker instead of null, so a miss passes only if the lookup itself writes
        // null. For (B, COMPLETE) the call returns false and next must change from &c_ to nullptr.
        Simulated::StateAction* next = &c_;
        EXPECT_EQ(machine_.Transition(c.from, c.command, next), c.transition != nullptr) << c.name;
        EXPECT_EQ(next, c.transition) << c.name;
        Simulated::StateAction* handler = &c_;
        // The same pair goes to both tables, which shows that they are separate: (A, CLICKED) has
        // a delegate and no transition, (A, COMPLETE) the reverse.
        EXPECT_EQ(machine_.Delegate(c.from, c.command, handler), c.delegate != nullptr) << c.name;
        EXPECT_EQ(handler, c.delegate) << c.name;
    }
}

TEST_F(StateMachineTest, AnUnknownStateIsLoggedByItsClassName) {
    // The messages counted below are written only while this switch is on.
    CirrantDebug::EnableLogToConsole(true);
    Simulated::StateAction* next = &a_;
    EXPECT_FALSE(machine_.Transition(&c_, TYPE::COMPLETE, next));
    EXPECT_EQ(next, nullptr);
    // otherA_ is of the same class as the added a_, yet it is unknown because states are found by
    // address. Its message still reads "A".
    EXPECT_FALSE(machine_.Delegate(&otherA_, TYPE::CLICKED, next));
    // A null state is an ordinary miss: it returns false, does not throw, and adds nothing to the
    // two counts below.
    EXPECT_FALSE(machine_.Transition(nullptr, TYPE::COMPLETE, next));
    const auto lines = logs_.Texts(platform::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Cirrant: Key - C does not exist in states"),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Cirrant: Key - A does not exist in states"),
              1);
}

TEST_F(StateMachineTest, TheConsoleIsSilentByDefault) {
    Simulated::StateAction* next = nullptr;
    EXPECT_FALSE(machine_.Transition(&c_, TYPE::COMPLETE, next));
    for (const auto& line : logs_.Lines())
        EXPECT_EQ(line.text.find("does not exist in states"), std::string::npos);
}

TEST_F(StateMachineTest, BadTablesFailAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> add;
        // Picks the expected exception: true for ArgumentException, false for
        // KeyNotFoundException.
        bool duplicate;  // else a never-added state
    };
    const Case cases[] = {
        {"state twice, unsafe", [&] { machine_.AddState_Unsafe(&a_); }, true},
        {"second (A, COMPLETE)", [&] { machine_.AddTransition(&a_, TYPE::COMPLETE, &a_); }, true},
        {"second (A, CLICKED) delegate", [&] { machine_.AddDelegate(&a_, TYPE::CLICKED, &a_); },
         true},
        {"transition to C", [&] { machine_.AddTransition(&a_, TYPE::WISH, &c_); }, false},
        {"transition from C", [&] { machine_.AddTransition(&c_, TYPE::WISH, &a_); }, false},
        {"delegate to C", [&] { machine_.AddDelegate(&a_, TYPE::WISH, &c_); }, false},
    };
    for (const Case& c : cases) {
        if (c.duplicate)
            EXPECT_THROW(c.add(), ArgumentException) << c.name;
        else
            EXPECT_THROW(c.add(), KeyNotFoundException) << c.name;
    }
    EXPECT_THROW(machine_.AddState(nullptr), ArgumentException);
    EXPECT_EQ(machine_.States().size(), 2u);
    Simulated::StateAction* next = nullptr;
    // The rejected adds must leave no trace. COMPLETE still leads to b_, although the failed
    // second add named a_, and WISH has neither a transition nor a delegate after its three failed
    // adds.
    EXPECT_TRUE(machine_.Transition(&a_, TYPE::COMPLETE, next));
    EXPECT_EQ(next, &b_);
    EXPECT_FALSE(machine_.Transition(&a_, TYPE::WISH, next));
    EXPECT_FALSE(machine_.Delegate(&a_, TYPE::WISH, next));
}

}  // namespace
}  // namespace town::test

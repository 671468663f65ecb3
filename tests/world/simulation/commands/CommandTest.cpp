// Commands: every factory's type, name and properties, Describe, Match and the callback.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "support/FakeClock.h"
#include "world/simulation/commands/AbortCommand.h"
#include "world/simulation/commands/ActivateCommand.h"
#include "world/simulation/commands/AdvanceCommand.h"
#include "world/simulation/commands/BonusCommand.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/commands/CheerCommand.h"
#include "world/simulation/commands/ClearCommand.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/CraftCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/commands/DelegateClickCommand.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/commands/EnterCommand.h"
#include "world/simulation/commands/ErectCommand.h"
#include "world/simulation/commands/ExpandCommand.h"
#include "world/simulation/commands/ExpireCommand.h"
#include "world/simulation/commands/FleeCommand.h"
#include "world/simulation/commands/GoHomeCommand.h"
#include "world/simulation/commands/HUBCraftCommand.h"
#include "world/simulation/commands/HungerCommand.h"
#include "world/simulation/commands/IdlePauseCommand.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/commands/OfferFoodCommand.h"
#include "world/simulation/commands/PerformTaskCommand.h"
#include "world/simulation/commands/ProduceCommand.h"
#include "world/simulation/commands/PurchaseCommand.h"
#include "world/simulation/commands/ResideCommand.h"
#include "world/simulation/commands/ResumeFullCommand.h"
#include "world/simulation/commands/ResumeWishingCommand.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/commands/RushTaskCommand.h"
#include "world/simulation/commands/SpawnCommand.h"
#include "world/simulation/commands/StandCommand.h"
#include "world/simulation/commands/StoreResidentCommand.h"
#include "world/simulation/commands/TaskCommand.h"
#include "world/simulation/commands/TemptCommand.h"
#include "world/simulation/commands/TemptExpireCommand.h"
#include "world/simulation/commands/UpgradeCommand.h"
#include "world/simulation/commands/UpgradeCompleteCommand.h"
#include "world/simulation/commands/WaitAsTaskTargetCommand.h"
#include "world/simulation/commands/WanderCommand.h"
#include "world/simulation/commands/WishCommand.h"

namespace town::test {
namespace {

using Props = std::vector<std::pair<std::string, Value>>;

// Wraps the identity in an object value, as the factories do with theirs. Each call makes a new
// object, so such values have to be compared by text form and not by pointer.
Value Id(const std::string& text) { return Value::FromObject(std::make_shared<Identity>(text)); }
Value Vec(float x, float y) { return Value::FromObject(std::make_shared<platform::Vector2>(x, y)); }

class CommandTest : public FakeClockTest {};

TEST_F(CommandTest, EveryFactoryMakesItsTypeWithItsProperties) {
    // The factories in the table capture these by reference and run later in the loop, so both
    // must live to the end of the test.
    const Identity s("s"), r("r");
    struct Case {
        // A literal number and not the enumerator, so that inserting or reordering enumerators
        // makes the test fail instead of silently shifting the values.
        int value;
        const char* name;
        std::function<CommandPtr()> make;
        Props props;
        // Most rows rely on these defaults. The RUSH and BONUS factories take just one identity
        // and use it for both ends, so their rows name "r" twice.
        const char* sender = "s";
        const char* receiver = "r";
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0, "MOVE", [&] { return MoveCommand::Create(s, r, {1.5f, -2}, true); },
         {{"position", Vec(1.5f, -2)}, {"flip", true}}},
        {2, "RETURN", [&] { return ReturnCommand::Create(s, r); }, {}},
        {3, "RUSH", [&] { return RushCommand::Create(r); }, {}, "r", "r"},
        {3, "RUSH", [&] { return RushCommand::Create(r, 4); }, {{"slot_id", 4}}, "r", "r"},
        {4, "EMPLOY", [&] { return EmployCommand::Create(s, r, Identity("w")); },
         {{"employee", Id("w")}}},
        {5, "ERECT", [&] { return ErectCommand::Create(s, r, Identity("b"), 3600); },
         {{"building", Id("b")}, {"time.build", uint64_t{3600}}}},
        {6, "RESIDE", [&] { return ResideCommand::Create(s, r, Identity("h")); },
         {{"residence", Id("h")}}},
        {7, "PRODUCE", [&] { return ProduceCommand::Create(s, r); }, {}},
        {8, "ADVANCE", [&] { return AdvanceCommand::Create(s, r); }, {}},
        {9, "COMPLETE", [&] { return CompleteCommand::Create(s, r); }, {}},
        {10, "BONUS", [&] { return BonusCommand::Create(r); }, {}, "r", "r"},
        {11, "EXPIRE", [&] { return ExpireCommand::Create(s, r); }, {}},
        {11, "EXPIRE", [&] { return TemptExpireCommand::Create(s, r); }, {}},
        {12, "CLICKED", [&] { return ClickedCommand::Create(s, r); }, {}},
        {13, "DELEGATE_CLICK", [&] { return DelegateClickCommand::Create(s, r); }, {}},
        {14, "ABORT", [&] { return AbortCommand::Create(s, r); }, {}},
        {15, "WANDER", [&] { return WanderCommand::Create(s, r); }, {}},
        {16, "HUNGER", [&] { return HungerCommand::Create(s, r); }, {}},
        {17, "WISH", [&] { return WishCommand::Create(s, r); }, {}},
        {18, "TEMPT", [&] { return TemptCommand::Create(s, r, 7); }, {{"product_id", 7}}},
        {18, "TEMPT", [&] { return TemptCommand::Create(s, r, std::nullopt); },
         {{"product_id", Value()}}},
        {19, "FEED", [&] { return OfferFoodCommand::Create(s, r, 8); }, {{"product_id", 8}}},
        {20, "SPAWN", [&] { return SpawnCommand::Create(s, r, "worker_0"); },
         {{"blueprint", "worker_0"}}},
        {21, "PERFORM_TASK", [&] { return PerformTaskCommand::Create(s, r); }, {}},
        {23, "CRAFT", [&] { return CraftCommand::Create(s, r); }, {}},
        {24, "CRAFTED", [&] { return CraftedCommand::Create(s, r, 2); }, {{"slot_id", 2}}},
        {25, "CLEAR", [&] { return ClearCommand::Create(s, r); }, {}},
        {26, "WAIT_AS_TASK_TARGET", [&] { return WaitAsTaskTargetCommand::Create(s, r); }, {}},
        {27, "PURCHASE", [&] { return PurchaseCommand::Create(s, r); }, {}},
        {28, "ACTIVATE", [&] { return ActivateCommand::Create(s, r); }, {}},
        {29, "EXPAND", [&] { return ExpandCommand::Create(s, r); }, {}},
        {30, "HUBCRAFT", [&] { return HUBCraftCommand::Create(s, r, false); }, {{"start", false}}},
        {31, "IDLE_PAUSE", [&] { return IdlePauseCommand::Create(s, r); }, {}},
        {32, "RESUME_FULL", [&] { return ResumeFullCommand::Create(s, r); }, {}},
        {33, "RESUME_WISHING", [&] { return ResumeWishingCommand::Create(s, r); }, {}},
        {34, "GO_HOME", [&] { return GoHomeCommand::Create(s, r, {3, 4}); },
         {{"home_position", Vec(3, 4)}}},
        {35, "STORE_RESIDENT", [&] { return StoreResidentCommand::Create(s, r); }, {}},
        {36, "FLEE", [&] { return FleeCommand::Create(s, r); }, {}},
        {37, "CHEER", [&] { return CheerCommand::Create(s, r); }, {}},
        {38, "TASK", [&] { return TaskCommand::Create(s, r); }, {}},
        {39, "ENTER", [&] { return EnterCommand::Create(s, r); }, {}},
        {40, "STAND", [&] { return StandCommand::Create(s, r); }, {}},
        {41, "BONUS_REWARD", [&] { return BonusRewardCommand::Create(s, r, 12); },
         {{"source_id", 12}}},
        {42, "RUSH_TASK", [&] { return RushTaskCommand::Create(s, r); }, {}},
        {43, "UPGRADE", [&] { return UpgradeCommand::Create(s, r, Identity("b"), 7200); },
         {{"building", Id("b")}, {"time.upgrade", uint64_t{7200}}}},
        {44, "UPGRADE_COMPLETE", [&] { return UpgradeCompleteCommand::Create(s, r); }, {}},
    };
    // clang-format on
    std::set<std::string> allKeys;
    // A set, because RUSH, EXPIRE and TEMPT have two rows each and must count once.
    std::set<int> values;
    for (const Case& c : cases) {
        values.insert(c.value);
        // Gathers the property names of the whole table first, since the later check for unwanted
        // properties needs the complete list before it looks at the first command.
        for (const auto& [key, value] : c.props) allKeys.insert(key);
    }
    // Every type but the two nothing sends (FLIP, COLLECT_TASK_REWARD) has a factory.
    EXPECT_EQ(values.size(), static_cast<size_t>(Command::TYPE_COUNT - 2));
    EXPECT_EQ(Command::TypeName(Command::TYPE::FLIP), "FLIP");
    EXPECT_EQ(Command::TypeName(Command::TYPE::COLLECT_TASK_REWARD), "COLLECT_TASK_REWARD");

    // Has to come before the loop, because the commands are made inside it and take their time
    // from the clock at that moment.
    FakeTime().SetUnixSeconds(1'700'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandPtr command = c.make();
        EXPECT_EQ(static_cast<int>(command->Type()), c.value);
        EXPECT_EQ(Command::TypeName(command->Type()), c.name);
        EXPECT_EQ(command->Sender(), Identity(c.sender));
        EXPECT_EQ(command->Receiver(), Identity(c.receiver));
        EXPECT_EQ(command->TimeEpoch(), 1'700'000'000u);
        for (const auto& [key, expected] : c.props) {
            // Stops the test at a missing property. Going on would call Item, which throws for an
            // absent key and would hide which key it was.
            ASSERT_TRUE(command->HasProperty(key)) << key;
            const Value& actual = command->Item(key);
            // The text form alone is too weak, as an int and a uint64 of the same number read
            // alike. The kind check makes sure that "time.build" really is a uint64 and not an
            // int.
            EXPECT_EQ(actual.Kind(), expected.Kind()) << key;
            EXPECT_EQ(Command::TextForm(actual), Command::TextForm(expected)) << key;
        }
        // The reverse check: a command must not carry properties that its row does not list. RUSH
        // without a slot must have no "slot_id" at all, while TEMPT without a product does have
        // "product_id", holding null.
        for (const std::string& key : allKeys) {
            bool expected = false;
            for (const auto& p : c.props) expected = expected || p.first == key;
            if (!expected) {
                EXPECT_FALSE(command->HasProperty(key)) << key;
            }
        }
    }
}

TEST_F(CommandTest, DescribeNamesSenderReceiverAndType) {
    auto command = CraftedCommand::Create(Identity("a"), Identity::Null(), 1);
    EXPECT_EQ(command->Describe(), "Command(a,00000000-0000-0000-0000-000000000000):CRAFTED");
    // A number outside the enumeration gives its digits and does not throw, so describing a
    // command with an odd type still works.
    EXPECT_EQ(Command::TypeName(static_cast<Command::TYPE>(99)), "99");
}

TEST_F(CommandTest, MatchComparesTextForms) {
    struct Case {
        const char* name;
        Props matching;
        bool matches;
    };
    // Matching goes by text, so the int 2 fits "2" and a uint64 2, and true fits "True" with a
    // capital letter. An identity's text form is more than its bare text, so "b" does not fit it.
    // All the given keys must fit: a correct slot_id does not make up for a wrong start.
    const Case cases[] = {
        {"empty matching", {}, true},
        {"int equals int", {{"slot_id", 2}}, true},
        {"int matches its digits", {{"slot_id", "2"}}, true},
        {"uint64 matches an int", {{"slot_id", uint64_t{2}}}, true},
        {"other number", {{"slot_id", 3}}, false},
        {"absent key", {{"missing", 2}}, false},
        {"bool text", {{"start", "True"}}, true},
        {"same identity text", {{"building", Id("b")}}, true},
        {"other identity", {{"building", Id("c")}}, false},
        {"identity is not its bare text", {{"building", "b"}}, false},
        {"every key must match", {{"slot_id", 2}, {"start", false}}, false},
        {"null matches only null", {{"none", Value()}}, true},
    };
    // The factory sets slot_id to 2, and the three lines below add the other properties the cases
    // ask for. "missing" is never set, so it stands for an absent key.
    auto command = CraftedCommand::Create(Identity("a"), Identity("a"), 2);
    command->SetItem("start", true);
    command->SetItem("building", Id("b"));
    // Sets the property to null, which is not the same as leaving it out: HasProperty and Match
    // can still find the key.
    command->SetItem("none", Value());
    for (const Case& c : cases) {
        auto matching = Dictionary::Create();
        for (const auto& [key, value] : c.matching) matching->Set(key, value);
        EXPECT_EQ(command->Match(matching), c.matches) << c.name;
    }
    // No dictionary sets no conditions, just like an empty one, so a caller without criteria can
    // pass null.
    EXPECT_TRUE(command->Match(nullptr));
}

TEST_F(CommandTest, PropertiesAndCallback) {
    auto command = CompleteCommand::Create(Identity("a"), Identity("a"));
    // Reading an absent property throws and does not give a null value, so optional properties
    // need a HasProperty check first.
    EXPECT_THROW(command->Item("slot_id"), KeyNotFoundException);
    command->SetItem("slot_id", 1);
    // Setting a property again replaces its value without an error, unlike the router's
    // registration, which refuses a duplicate.
    command->SetItem("slot_id", 5);
    EXPECT_EQ(command->Item("slot_id").AsInt32(), 5);

    // Callers may use this without knowing whether a callback was set. The count starts after this
    // call, so the single run found below comes from the second one.
    command->TryExecuteOnComplete();  // no callback: nothing
    int runs = 0;
    command->SetOnComplete([&] { ++runs; });
    command->TryExecuteOnComplete();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace town::test

// Triggers: the saved form and its reading, the shared null trigger, the builders' stamps and
// data, and the router's pass over its observers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/EntityType.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "session/Session.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ObjectStepper.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/ReevaluateTrigger.h"
#include "world/simulation/SimulatedTrigger.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"
#include "world/simulation/TriggerableMixin.h"
#include "world/simulation/UnlockableTrigger.h"

namespace town::test {
namespace {

// Keeps the order in which the dictionary gives its keys, so comparing with a vector checks the
// order of the saved form as well as its content.
std::vector<std::string> Keys(const DictPtr& dict) { return dict->Keys(); }

// Mixes a number, a text and a nested dictionary, so that the round trip through JSON text has to
// preserve each of these kinds.
DictPtr SampleData() {
    auto data = Dictionary::Create();
    data->Set("resource_id", 3);
    data->Set("label", "coins");
    auto nested = Dictionary::Create();
    nested->Set("3", 25);
    data->Set("amounts", nested);
    return data;
}

TEST(TriggerTest, SavedFormHasItsKeysAndReadsBack) {
    struct Case {
        const char* what;
        // An empty optional must leave its key out of the saved form altogether, not write it as
        // null. The expected keys therefore grow from three to four to five over the cases.
        std::optional<Identity> target;
        std::optional<Identity> dropID;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"plain", std::nullopt, std::nullopt, {"type", "utcTimeStamp", "data"}},
        {"aimed", Identity("house-1"), std::nullopt, {"type", "utcTimeStamp", "data", "target"}},
        {"pickup",
         Identity("house-1"),
         Identity("drop-9"),
         {"type", "utcTimeStamp", "data", "target", "dropID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trigger original("CraftCollectAction", SampleData(), 1'600'000'123, c.target, c.dropID);
        DictPtr saved = original.ToDict();
        EXPECT_EQ(Keys(saved), c.keys);
        EXPECT_EQ(saved->Get("utcTimeStamp").AsUInt64(), 1'600'000'123u);

        // Through JSON text, as the saved game keeps it.
        auto back = Trigger::FromDict(Json::Parse(Json::Write(Value(saved))).AsDictionary());
        EXPECT_EQ(back->Type(), "CraftCollectAction");
        EXPECT_EQ(back->TimeStamp(), 1'600'000'123u);
        // The data read back is a new dictionary, and comparing the two pointers would compare
        // addresses. Writing both to JSON compares content, nested values and key order.
        EXPECT_EQ(Json::Write(Value(back->Data())), Json::Write(Value(original.Data())));
        EXPECT_EQ(back->Target(), c.target);
        EXPECT_EQ(back->DropID(), c.dropID);
    }
}

// The stamp may come as a number or as text. Empty text and null quietly mean 0, while text that
// is no number also gives 0 but logs an error, so a bad stamp does not stop a trigger from
// loading.
TEST(TriggerTest, TimeStampReadsNumbersDigitsAndEmptyValues) {
    struct Case {
        const char* what;
        Value stamp;
        uint64_t expected;
        bool logged;
    };
    const Case cases[] = {
        {"number", Value(int64_t{1'600'000'000}), 1'600'000'000u, false},
        {"digits as text", Value("1600000000"), 1'600'000'000u, false},
        {"largest unsigned as text", Value("18446744073709551615"), UINT64_MAX, false},
        {"empty text", Value(""), 0u, false},
        {"null", Value(), 0u, false},
        {"not a number", Value("soon"), 0u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that the count of errors below covers this case alone.
        LogCapture logs;
        auto dict = Dictionary::Create();
        dict->Set("type", "t");
        dict->Set("utcTimeStamp", c.stamp);
        dict->Set("data", Dictionary::Create());
        EXPECT_EQ(Trigger::FromDict(dict)->TimeStamp(), c.expected);
        const auto errors = logs.Texts(platform::LogLevel::Error);
        EXPECT_EQ(errors.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. Whatever follows the first line of the message is left open.
            EXPECT_EQ(errors[0].rfind("Could not convert value to Uint64!\n", 0), 0u);
        }
    }
}

TEST(TriggerTest, ReadingFailsWithoutItsRequiredKeys) {
    for (const char* missing : {"type", "utcTimeStamp", "data"}) {
        SCOPED_TRACE(missing);
        // Starts from a complete saved form, which has all three keys even when the data given is
        // null. After the removal exactly one key is absent, so the exception can be due to
        // nothing else.
        DictPtr dict = Trigger("t", nullptr).ToDict();
        dict->Remove(missing);
        EXPECT_THROW(Trigger::FromDict(dict), KeyNotFoundException);
    }
    auto dict = Trigger("t", nullptr).ToDict();
    // A key that is present with the wrong kind of value fails differently from an absent one:
    // InvalidCastException here, KeyNotFoundException above, and NullReferenceException when there
    // is no dictionary at all.
    dict->Set("data", "not a dictionary");
    EXPECT_THROW(Trigger::FromDict(dict), InvalidCastException);
    EXPECT_THROW(Trigger::FromDict(nullptr), NullReferenceException);
}

TEST(TriggerTest, NullTriggerIsOneSharedEmptyTrigger) {
    const auto& first = Trigger::Null();
    // Compares addresses: two calls must give the same object, not two equal ones. Since it is
    // shared, a change made to its data through one holder would be seen by all the others.
    EXPECT_EQ(first.get(), Trigger::Null().get());
    EXPECT_EQ(first->Type(), "nulltrigger");
    // The data is an empty dictionary and not a null pointer, so code that receives this trigger
    // can read it without a null check.
    EXPECT_EQ(first->Data()->Count(), 0u);
    EXPECT_EQ(first->TimeStamp(), 0u);
    EXPECT_FALSE(first->Target().has_value());
    EXPECT_FALSE(first->DropID().has_value());
}

TEST(TriggerTest, ToStringShowsTypeAndDataView) {
    auto data = Dictionary::Create();
    data->Set("a", 1);
    auto nested = Dictionary::Create();
    nested->Set("b", "x");
    data->Set("n", nested);
    struct Case {
        const char* what;
        Trigger trigger;
        const char* expected;
    };
    // The expected text fixes the layout exactly: entries in the order they were set, a comma
    // after each, also the last, and the nested entry b indented by two spaces while its closing
    // brace is indented too.
    const Case cases[] = {
        {"with data", Trigger("reevaluate", data),
         "Trigger:(type=reevaluate, data=[Dictionary Debug View]\n{\na:1,\nn:{\n  b:x,\n  },\n})"},
        {"null data is an empty dictionary", Trigger("t", nullptr),
         "Trigger:(type=t, data=[Dictionary Debug View]\n{\n})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.trigger.ToString(), c.expected);
    }
}

class TriggerBuildersTest : public FakeClockTest {};

TEST_F(TriggerBuildersTest, BuiltTriggersCarryTheTimeOfBuildingAndStaticOnesZero) {
    // The fake clock stands still until it is told to move, so the EpochTime read after building
    // equals the one taken while building. Real time could tick over between the two.
    FakeTime().SetUnixSeconds(1'700'000'000);
    TriggerableMixin mixin;
    // The builder passes its data dictionary by reference to the callback, which fills it before
    // the trigger is returned. The two identities then become target and drop.
    auto built = mixin.BuildTrigger(
        "NewBuildingAction", [](DictPtr& data) { data->Set("simulated_id", 7); },
        Identity("target"), Identity("drop"));
    EXPECT_EQ(built->TimeStamp(), MVUtils::EpochTime());
    EXPECT_NE(built->TimeStamp(), 0u);
    EXPECT_EQ(built->Data()->Get("simulated_id").AsInt32(), 7);
    EXPECT_EQ(built->Target(), Identity("target"));
    EXPECT_EQ(built->DropID(), Identity("drop"));

    // The callback may put another dictionary in place of the one it is given.
    auto replacement = Dictionary::Create();
    replacement->Set("x", 1);
    auto replaced = mixin.BuildTrigger(
        "t", [&](DictPtr& data) { data = replacement; }, std::nullopt, std::nullopt);
    // Compares pointers: the trigger must hold the very dictionary the callback put in place,
    // which shows that the builder reads the variable again after the callback has run.
    EXPECT_EQ(replaced->Data(), replacement);

    auto reevaluate = ReevaluateTrigger::CreateTrigger();
    EXPECT_EQ(reevaluate->Type(), "reevaluate");
    EXPECT_EQ(reevaluate->Data()->Count(), 0u);

    auto unlockable = UnlockableTrigger::CreateTrigger("recipe", 101);
    EXPECT_EQ(unlockable->Type(), "unlockable");
    EXPECT_EQ(Keys(unlockable->Data()),
              (std::vector<std::string>{"unlockable_type", "unlockable_id"}));
    EXPECT_EQ(unlockable->Data()->Get("unlockable_type").AsString(), "recipe");
    EXPECT_EQ(unlockable->Data()->Get("unlockable_id").AsInt32(), 101);

    // The clock still stands at 1'700'000'000 here, so a zero stamp shows that these two factories
    // do not read it, unlike BuildTrigger.
    for (const auto& trigger : {reevaluate, unlockable}) {
        EXPECT_EQ(trigger->TimeStamp(), 0u) << trigger->Type();
        EXPECT_FALSE(trigger->Target().has_value());
        EXPECT_FALSE(trigger->DropID().has_value());
    }
}

class SimulatedTriggerTest : public FakeClockTest {
  protected:
    // Makes a blueprint with the smallest usable machine: one waiting state, given both in the
    // machine's list and as the last argument. The type and did are what the trigger data will
    // later report.
    std::shared_ptr<Blueprint> Kind(EntityType type, int32_t did) {
        auto state = std::make_shared<WaitingState>("waiting");
        return WorldBlueprints::Make(type, did, WorldBlueprints::Machine({state}), state);
    }

    LogCapture logs_;
    Simulation world_;
    Session session_;
    // Built from world_ and session_, so it has to be declared after them. Members are destroyed
    // in reverse order, which lets it go while both still exist.
    ObjectStepper objects_{world_, session_};
};

TEST_F(SimulatedTriggerTest, DataNameTheObjectAndItsTypeWord) {
    struct Case {
        EntityType type;
        int32_t did;
        const char* word;
    };
    // The word is not always the lower-case name of the enumerator: RESIDENT is written as "unit".
    // Changing a word changes the saved form of the trigger.
    const Case cases[] = {
        {EntityType::ANNEX, 1101, "annex"},
        {EntityType::RESIDENT, 201, "unit"},
        {EntityType::WANDERER, 256, "wanderer"},
        {EntityType::BUILDING, 1001, "building"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Simulated& object = objects_.Add(Kind(c.type, c.did), std::string(c.word) + "-1");
        auto trigger =
            SimulatedTrigger::CreateTrigger(object, SimulatedTrigger::CONSTRUCTION_COMPLETE);
        EXPECT_EQ(trigger->Type(), "contruction_complete");
        EXPECT_EQ(trigger->TimeStamp(), 0u);
        EXPECT_FALSE(trigger->Target().has_value());
        const DictPtr& data = trigger->Data();
        EXPECT_EQ(Keys(data), (std::vector<std::string>{"simulated_guid", "simulated_id",
                                                        "simulated_type", "simulated"}));
        // Live data holds the identity as an object, so it is read with AsObject. It turns into
        // text only in the saved form.
        EXPECT_EQ(*data->Get("simulated_guid").AsObject<Identity>(), object.Id());
        EXPECT_EQ(data->Get("simulated_id").AsInt32(), c.did);
        EXPECT_EQ(data->Get("simulated_type").AsString(), c.word);
        EXPECT_EQ(SimulatedTrigger::GetSimulated(data).get(), &object);
    }
}

TEST_F(SimulatedTriggerTest, ATriggerKeptAfterItsObjectIsGoneAnswersNoObject) {
    // Made directly and not through a helper, so that this test holds the sole owning pointer and
    // decides when the object dies.
    auto object = std::make_shared<Simulated>(
        world_, WorldBlueprints::Entity(Kind(EntityType::BUILDING, 1001), "gone-1"),
        platform::Vector2());
    auto trigger = SimulatedTrigger::CreateTrigger(*object, "CraftPickup");
    // The pointer returned by GetSimulated owns the object only until the end of this statement,
    // so the count on the next line is back to 1.
    ASSERT_EQ(SimulatedTrigger::GetSimulated(trigger->Data()), object);
    EXPECT_EQ(object.use_count(), 1);  // the trigger does not keep it alive
    object.reset();
    EXPECT_EQ(SimulatedTrigger::GetSimulated(trigger->Data()), nullptr);
    // Data without the "simulated" key gives null as well and does not throw, so a caller can
    // treat a missing object and a dead one alike.
    EXPECT_EQ(SimulatedTrigger::GetSimulated(Dictionary::Create()), nullptr);
    // Its saved form is whole all the same.
    EXPECT_EQ(trigger->ToDict()->Get("data").AsDictionary()->Get("simulated_guid").AsString(),
              "gone-1");
}

TEST_F(SimulatedTriggerTest, SavedFormWritesIdentitiesAsTextAndLeavesTheObjectOut) {
    Simulated& object = objects_.Add(Kind(EntityType::BUILDING, 1001), "house-1");
    auto trigger = SimulatedTrigger::CreateTrigger(object, "CraftPickup");
    // Places identities at three depths: directly in a nested dictionary, as an element of a list,
    // and in a dictionary inside that list. The conversion to text has to reach all of them.
    auto nested = Dictionary::Create();
    nested->Set("hub", Value::FromObject(std::make_shared<Identity>("hub-7")));
    auto inner = Dictionary::Create();
    inner->Set("by", Value::FromObject(std::make_shared<Identity>("hub-9")));
    auto list = List::Create();
    list->Add(Value::FromObject(std::make_shared<Identity>("hub-8")));
    list->Add(Value(inner));
    list->Add(Value(3));
    nested->Set("hubs", list);
    // Goes into the live data after the trigger was made, which shows that ToDict works from the
    // data as it is at the time of the call.
    trigger->Data()->Set("extra", nested);

    DictPtr saved = trigger->ToDict();
    DictPtr data = saved->Get("data").AsDictionary();
    // "simulated" is missing from these keys while "extra", added later, is kept: the live object
    // is left out, and the order of the rest is unchanged.
    EXPECT_EQ(Keys(data), (std::vector<std::string>{"simulated_guid", "simulated_id",
                                                    "simulated_type", "extra"}));
    EXPECT_EQ(data->Get("simulated_guid").AsString(), "house-1");
    EXPECT_EQ(data->Get("extra").AsDictionary()->Get("hub").AsString(), "hub-7");
    // Identities inside lists become their text too, the live list keeps its objects.
    EXPECT_EQ(Json::Write(data->Get("extra").AsDictionary()->Get("hubs")),
              R"(["hub-8",{"by":"hub-9"},3])");
    // ToDict must build a converted copy. Had it changed the list in place, this element would now
    // be text.
    EXPECT_TRUE((*nested->Get("hubs").AsList())[0].IsObject());
    // It can be written into the saved game, and the live trigger keeps its object.
    EXPECT_NO_THROW(Json::Write(Value(saved)));
    EXPECT_TRUE(trigger->Data()->ContainsKey("simulated"));
    EXPECT_TRUE(trigger->Data()->Get("simulated_guid").IsObject());
}

// Writes its name into a shared journal; the first one may add another observer.
class JournalObserver : public ITriggerObserver {
  public:
    // Keeps a reference to the journal, which therefore has to outlive the observer. Sharing one
    // journal is what makes the order between observers visible.
    JournalObserver(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal) {}
    void ProcessTrigger(const TriggerPtr& trigger, Game& /*game*/) override {
        journal.push_back(name + ":" + trigger->Type());
        if (onProcess) {
            // The callback is moved out and the member cleared before the call, so it runs for the
            // first trigger only. Clearing is explicit because a moved-from std::function has an
            // unspecified value. Doing it before the call also means that a callback set during
            // the call would not be wiped afterwards.
            auto once = std::move(onProcess);
            onProcess = nullptr;
            once();
        }
    }
    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> onProcess;
};

TEST(TriggerRouterTest, CallsObserversInOrderIncludingOnesAddedWhileRouting) {
    std::vector<std::string> journal;
    auto quests = std::make_shared<JournalObserver>("quests", journal);
    auto notifications = std::make_shared<JournalObserver>("notifications", journal);
    TriggerRouter router({quests, notifications});
    auto guidance = std::make_shared<JournalObserver>("guidance", journal);
    // Runs inside RouteTrigger, so the list of observers grows, and may move in memory, in the
    // middle of a pass. The expected "guidance:first" requires the router to notice the longer
    // list during that same pass.
    quests->onProcess = [&] { router.Observers().push_back(guidance); };
    Game game;

    router.RouteTrigger(std::make_shared<Trigger>("first", nullptr), game);
    // The second pass shows that guidance stays in the list and was added once: the callback is
    // spent, so each name appears a single time per trigger.
    router.RouteTrigger(Trigger::Null(), game);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"quests:first", "notifications:first", "guidance:first",
                                        "quests:nulltrigger", "notifications:nulltrigger",
                                        "guidance:nulltrigger"}));
}

}  // namespace
}  // namespace town::test

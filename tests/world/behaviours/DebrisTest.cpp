// Debris over the demo content's Rock (did 301: 5 coins to clear, 60 s, 2 XP) on TestTown: the
// load table, the clearing, "more info" and rush states, collecting, and the "ds" and "dc"
// records with their replays and confirmations.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/Blueprint.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/RecordReader.h"
#include "gamestate/actions/DebrisCompleteAction.h"
#include "gamestate/actions/DebrisStartAction.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/services/LogSink.h"
#include "support/LogCapture.h"
#include "support/ServiceDouble.h"
#include "support/StubRewardDrops.h"
#include "support/TownScript.h"
#include "world/behaviours/DebrisStateSetup.h"
#include "world/behaviours/SimulatedDebris.h"
#include "world/behaviours/StateTableRows.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"

namespace town::test {
namespace {

constexpr int32_t kRock = 301;
// The time of a clearing begun afresh; loaded or replayed debris can have a different time left.
constexpr uint64_t kClearTime = 60;

// Runs Rocks in a started town. Load places one in the saved game and lets the debris code choose
// its state, Send and Clear hand it commands and step once, and Advance with Steps lets time pass.
// The tests then read the state name, the amounts in play, the saved list and the record types
// that the town's observer has seen. The rush cost is changed in the blueprint, outside the town,
// so TearDown must restore it.
class DebrisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();
        print_ = EntityManager::GetBlueprint(EntityType::DEBRIS, kRock, true);
        // Read before the replacement below. The new price, 10 for a full 60 s, makes the share
        // for the time left easy to work out.
        shippedRush_ = print_->Invariable().Item("clear_rush_cost");
        print_->Invariable().SetItem(
            "clear_rush_cost",
            Value::FromObject(Cost::FromDict(Json::Parse(R"({"2":10})").AsDictionary())));
    }
    void TearDown() override { print_->Invariable().SetItem("clear_rush_cost", shippedRush_); }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    uint64_t Now() { return MVUtils::EpochTime(); }
    void Advance(double seconds) { script_->Town().Clock().Advance(seconds); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(script_->Town().TheSession());
    }
    ListPtr SavedDebris() {
        return MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "debris",
                                 ListKind::Any);
    }
    // A Rock saved under the label and loaded; purchased and completion time as given.
    Simulated& Load(const char* label, std::optional<bool> purchased = std::nullopt,
                    std::optional<uint64_t> complete = std::nullopt, bool save = true) {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::DEBRIS, kRock, &id, true);
        // A value that is not given is not set at all, so the load code meets the decorator as the
        // entity was created.
        if (purchased) entity->GetDecorator<PurchasableDecorator>()->SetPurchased(*purchased);
        if (complete) entity->GetDecorator<ClearableDecorator>()->SetClearCompleteTime(*complete);
        if (save) {
            DictPtr entry = Dictionary::Create();
            entry->Set("did", kRock);
            entry->Set("label", label);
            SavedDebris()->Add(entry);
        }
        // The state is not chosen here: Load derives it from the land, the completion time and the
        // current time, so both decorators must be filled in before this call.
        return *Simulated::Debris::Load(entity, World(), 100, 100, Now());
    }
    // "clearing" and "confirming_rush" name the same state object, and the loop returns the name
    // met first, so the tests see "clearing" for both. To check the confirmation they compare the
    // action itself.
    static std::string StateOf(const Simulated& debris) {
        for (const auto& [name, state] : *EntityManager::DebrisActions)
            if (state.get() == debris.Action()) return name;
        return "<none>";
    }
    // The one step delivers the command, so a caller can check the new state right after this
    // returns.
    void Send(Command::TYPE type, Simulated& debris) {
        World().Router().Send(std::make_shared<Command>(type, Identity::Null(), debris.Id()));
        Steps(1);
    }
    // The clearing mode's purchase: the cost paid, CLEAR sent, "ds" recorded.
    void Clear(Simulated& debris) {
        const auto clearable = debris.GetEntity<ClearableDecorator>();
        // The payment, the command and the record are all made before the single step, so the
        // debris enters its clearing state with the purchase complete.
        TheGame().resourceManager->Apply(clearable->ClearCost(), TheGame());
        World().Router().Send(
            std::make_shared<Command>(Command::TYPE::CLEAR, Identity::Null(), debris.Id()));
        World().ModifyGameStateSimulated(
            debris, std::make_shared<DebrisStartAction>(debris.Id(), Now() + clearable->ClearTime(),
                                                        clearable->ClearCost()));
        Steps(1);
    }
    int32_t Amount(int32_t resource) { return TheGame().resourceManager->Query(resource); }
    int32_t Gems() { return Amount(ResourceManager::HARD_CURRENCY); }
    int Recorded(const std::string& type) {
        int count = 0;
        // Each match adds one, since the comparison counts as 0 or 1. The count runs over the
        // whole town, not over one debris.
        for (const std::string& seen : script_->Town().Observer().types) count += seen == type;
        return count;
    }
    uint64_t Completion(Simulated& debris) {
        // An absent completion time reads as 0, which cannot be mistaken for a time taken from the
        // current clock.
        return debris.GetEntity<ClearableDecorator>()->ClearCompleteTime().value_or(0);
    }
    // Steps with the clock moved until the debris leaves "clearing"; the seconds it took.
    int SecondsUntilDeleting(Simulated& debris, int limit) {
        // Steps before it looks and advances only after that, so the result is the number of
        // seconds the clock has moved: 0 if the debris is due at once, 60 for a fresh clearing.
        // The limit ends a wait that would not finish, with -1.
        for (int s = 0; s <= limit; ++s) {
            Steps(1);
            if (StateOf(debris) == "deleting") return s;
            Advance(1);
        }
        return -1;
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<Blueprint> print_;
    Value shippedRush_;
};

TEST(DebrisStateTableTest, NineNamesOverEightStatesAndThirteenTransitionsNoneWhenVisiting) {
    using T = Command::TYPE;
    StateActionTablePtr actions;
    StateActionMachinePtr machine;
    // Fills two local tables, so the static ones used by running towns are left as they are.
    DebrisStateSetup::Generate(actions, machine, false);
    // The order of the names counts as well: "clearing" stands before "confirming_rush", on which
    // a search by state object depends.
    EXPECT_EQ(Names(*actions),
              (std::vector<std::string>{"unpurchased", "inactive", "clearing", "clearing_more",
                                        "priming_rush", "confirming_rush", "rushing", "deleting",
                                        "deleted"}));
    // This shared object is why nine names lead to eight states.
    EXPECT_EQ(actions->at("confirming_rush"), actions->at("clearing"));
    EXPECT_EQ(machine->States().size(), 8u);
    const auto transitions = Transitions(*actions, *machine);
    EXPECT_EQ(transitions.size(), 13u);
    // The clearing state answers the rush confirmation's commands too.
    for (const auto& row : std::vector<std::tuple<std::string, T, std::string>>{
             {"priming_rush", T::COMPLETE, "clearing"},
             {"clearing", T::RUSH, "rushing"},
             {"clearing", T::ABORT, "clearing"},
             {"deleting", T::CLICKED, "deleted"}})
        EXPECT_TRUE(transitions.contains(row)) << std::get<0>(row) << " -> " << std::get<2>(row);

    // Generates into the same variables, so the old transitions have to be gone, while the nine
    // names stay available to a visited town.
    DebrisStateSetup::Generate(actions, machine, true);
    EXPECT_EQ(actions->size(), 9u);
    EXPECT_TRUE(Transitions(*actions, *machine).empty());
}

TEST_F(DebrisTest, ASavedDebrisLoadsIntoTheStateItsLandAndTimeCallFor) {
    const uint64_t now = Now();
    struct Case {
        const char* label;
        std::optional<bool> purchased;
        std::optional<uint64_t> complete;
        const char* state;
    };
    // Land that is not bought comes first: even a time already past loads as "unpurchased". Debris
    // with no purchase value is treated like bought debris. The time limit is inclusive, so a
    // clearing due exactly now is finished, while 30 s left still means "clearing".
    const Case cases[] = {
        {"unbought_past", false, now - 10, "unpurchased"},
        {"unbought_none", false, std::nullopt, "unpurchased"},
        {"past", std::nullopt, now - 10, "deleting"},
        {"due_now", true, now, "deleting"},
        {"running", true, now + 30, "clearing"},
        {"none", std::nullopt, std::nullopt, "inactive"},
    };
    for (const Case& c : cases) {
        Simulated& debris = Load(c.label, c.purchased, c.complete);
        EXPECT_EQ(StateOf(debris), c.state) << c.label;
        EXPECT_TRUE(debris.Visible()) << c.label;
    }
}

TEST_F(DebrisTest, BuyingTheLandMakesItClearableWithTheClearControl) {
    Simulated& debris = Load("d1", false);
    // The step shows that time in the simulation does not make the debris selectable by itself;
    // the PURCHASE command does.
    Steps(1);
    EXPECT_FALSE(debris.InteractionState().IsSelectable());
    Send(Command::TYPE::PURCHASE, debris);
    EXPECT_EQ(StateOf(debris), "inactive");
    EXPECT_TRUE(debris.GetEntity<PurchasableDecorator>()->Purchased());
    EXPECT_TRUE(debris.InteractionState().IsSelectable());
    ASSERT_NE(debris.InteractionState().Controls(), nullptr);
    EXPECT_EQ(debris.InteractionState().Controls()->size(), 1u);
}

TEST_F(DebrisTest, ClearingPaysTheCostRecordsTheStartAndCompletesOnTime) {
    Simulated& debris = Load("d1");
    // Taken before Clear, which pays the cost itself.
    const int32_t coins = Amount(ResourceManager::SOFT_CURRENCY);
    Clear(debris);
    EXPECT_EQ(StateOf(debris), "clearing");
    EXPECT_EQ(Amount(ResourceManager::SOFT_CURRENCY), coins - 5);
    EXPECT_EQ(Recorded("DebrisStartAction"), 1);
    const DictPtr entry = SavedDebris()->Get(0).AsDictionary();
    // The saved time and the time in play must agree, or a reload would finish the clearing at
    // another moment.
    EXPECT_EQ(MVUtils::LoadUlong(entry, "clear_complete_time", 0), Completion(debris));
    EXPECT_EQ(Completion(debris), Now() + kClearTime);
    // The clock has not moved since Clear, so the whole 60 s are still to come; the limit of 70
    // leaves room to notice a late end.
    EXPECT_EQ(SecondsUntilDeleting(debris, 70), static_cast<int>(kClearTime));
}

TEST_F(DebrisTest, MoreInfoClosesItselfAfterEightSecondsOrAtASecondTap) {
    // With 100 s left the clearing cannot end during the views, so a change of state comes from
    // the view or from a tap.
    Simulated& debris = Load("d1", true, Now() + 100);
    Send(Command::TYPE::CLICKED, debris);
    EXPECT_EQ(StateOf(debris), "clearing_more");
    // Seven seconds are one short of the limit, and the next one closes the view.
    Advance(7);
    Steps(1);
    EXPECT_EQ(StateOf(debris), "clearing_more");
    Advance(1);
    Steps(1);
    EXPECT_EQ(StateOf(debris), "clearing");

    // A second tap at once closes it and its pending close is gone.
    Send(Command::TYPE::CLICKED, debris);
    Send(Command::TYPE::CLICKED, debris);
    EXPECT_EQ(StateOf(debris), "clearing");
    Send(Command::TYPE::CLICKED, debris);
    ASSERT_EQ(StateOf(debris), "clearing_more");
    Advance(7);
    Steps(1);
    EXPECT_EQ(StateOf(debris), "clearing_more") << "an earlier view's close arrived";
}

TEST_F(DebrisTest, AViewOfAClearingDueWithinEightSecondsEndsInDeleting) {
    // The clearing ends after 3 s, before the view would close at 8 s. The debris has to go to
    // "deleting" straight from the view.
    Simulated& debris = Load("d1", true, Now() + 3);
    Send(Command::TYPE::CLICKED, debris);
    Advance(3);
    Steps(1);
    EXPECT_EQ(StateOf(debris), "deleting");
}

TEST_F(DebrisTest, DecliningTheRushReArmsTheTimerForTheTimeActuallyLeft) {
    Simulated& debris = Load("d1");
    Clear(debris);
    Advance(20);
    Send(Command::TYPE::CLICKED, debris);
    Send(Command::TYPE::RUSH, debris);
    EXPECT_EQ(StateOf(debris), "priming_rush");
    ASSERT_NE(debris.rushParameters, nullptr);
    // The step inside Send took the debris to "priming_rush"; this one moves it on to the
    // confirmation.
    Steps(1);
    // "confirming_rush" is the clearing state itself.
    EXPECT_EQ(debris.Action(), EntityManager::DebrisActions->at("confirming_rush").get());
    EXPECT_FALSE(script_->Town().TheSession().CheckAsyncRequest("request_rush_sim").IsNull());
    debris.rushParameters->cancel(script_->Town().TheSession());
    Steps(1);
    EXPECT_EQ(StateOf(debris), "clearing");
    // 20 of the 60 s passed before the tap, so 40 are left. A timer started again at the full time
    // would give 60.
    EXPECT_EQ(SecondsUntilDeleting(debris, 50), 40);
    EXPECT_EQ(Recorded("RushDebrisAction"), 0);
}

TEST_F(DebrisTest, AConfirmedRushChargesWhatIsLeftOfTheRushCostAndFinishesAtOnce) {
    struct Case {
        int elapsed;
        int32_t charged;
    };
    // With nothing elapsed the price is 10 x 60 / 60 = 10. After 59 s it is 10 x 1 / 60, about
    // 0.17, and a whole gem is charged.
    for (const Case c : {Case{0, 10}, Case{59, 1}}) {
        // Both Rocks live in the same town, so they need labels of their own.
        const std::string label = "d" + std::to_string(c.elapsed);
        Simulated& debris = Load(label.c_str());
        Clear(debris);
        Advance(c.elapsed);
        Send(Command::TYPE::CLICKED, debris);
        Send(Command::TYPE::RUSH, debris);
        Steps(1);
        // Taken just before the answer, so the difference is the price of this rush alone.
        const int32_t gems = Gems();
        debris.rushParameters->execute(script_->Town().TheSession());
        Steps(2);
        EXPECT_EQ(StateOf(debris), "deleting") << c.elapsed;
        EXPECT_EQ(gems - Gems(), c.charged) << c.elapsed;
        // The rush moves the completion time to the present instead of leaving the old one in the
        // future.
        EXPECT_EQ(Completion(debris), Now()) << c.elapsed;
    }
    // Checked after the loop, because the observer counts both rushes of this town together.
    EXPECT_EQ(Recorded("RushDebrisAction"), 2);
}

// The rush offer can outlive its debris (the confirmation stays open while the debris goes):
// answering it then reaches nothing.
TEST_F(DebrisTest, ARushOfferAnsweredAfterItsDebrisHasGoneDoesNothing) {
    Simulated& debris = Load("d1");
    Clear(debris);
    Send(Command::TYPE::CLICKED, debris);
    Send(Command::TYPE::RUSH, debris);
    Steps(1);
    // A reference of the test's own, since the debris that holds the offer is about to be removed.
    // After the removal the test does not touch the debris again.
    const auto offer = debris.rushParameters;
    ASSERT_NE(offer, nullptr);
    World().RemoveSimulated(debris);
    Steps(1);
    const int32_t gems = Gems();
    // All three callbacks are tried, because each of them would have to find the debris first.
    offer->log(script_->Town().TheSession(), offer->cost(Now()), true);
    offer->execute(script_->Town().TheSession());
    offer->cancel(script_->Town().TheSession());
    Steps(2);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Recorded("RushDebrisAction"), 0);
}

TEST_F(DebrisTest, ATapOnAClearedDebrisRecordsTheRewardAndRemovesIt) {
    Simulated& debris = Load("d1", true, Now() - 1);
    // Copied while the debris still exists; the tap removes it, and the lookup below needs the
    // identity.
    const Identity id = debris.Id();
    Send(Command::TYPE::CLICKED, debris);
    Steps(1);
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Recorded("DebrisCompleteAction"), 1);
    EXPECT_EQ(SavedDebris()->Count(), 0u);
    // The reward lies in the saved game as a drop that names the record it came from, so it is
    // looked for in the written text of the pickups.
    EXPECT_NE(Json::Write(TheGame().gameState->Get("farm").AsDictionary()->Get("drop_pickups"))
                  .find("DebrisCompleteAction"),
              std::string::npos);
}

TEST_F(DebrisTest, ACollectionThatDropsNothingStillLeavesTheSavedGame) {
    // The double takes the place of the town's drop service and returns an empty result, which the
    // deleting state reports as an error.
    StubRewardDrops* drops = PutDouble<StubRewardDrops>(TheGame().services.rewardDrops);
    drops->make = [](const RewardPtr&, Simulation&, Simulated&, uint64_t) {
        return RewardDropService::DropIds();
    };
    Simulated& debris = Load("d1", true, Now() - 1);
    const Identity id = debris.Id();
    Send(Command::TYPE::CLICKED, debris);
    Steps(1);
    drops->make = nullptr;
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Error,
                               "Debris.DeletingState.SpawnDrops - dropResults is null"));
    // The failed drop must not hold the debris back: it leaves the simulation and the saved list
    // just as in the ordinary collection.
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Recorded("DebrisCompleteAction"), 1);
    EXPECT_EQ(SavedDebris()->Count(), 0u);
}

TEST_F(DebrisTest, AnEmptyClearingTimeStartsTheClearingAfresh) {
    const Identity id("d1");
    EntityPtr entity = TheGame().entities->Create(EntityType::DEBRIS, kRock, &id, true);
    // The key is there but its value is null, which is not the same as a debris without the key.
    // Load is bypassed below so that the clearing state itself has to deal with it.
    entity->Variable().SetItem("clearCompleteTime", Value());
    Simulated& debris = *World().CreateSimulated(
        entity, EntityManager::DebrisActions->at("clearing").get(), platform::Vector2(100, 100));
    // The empty value is replaced by a full 60 s from now, and the timer runs to the same moment.
    EXPECT_EQ(Completion(debris), Now() + kClearTime);
    EXPECT_EQ(SecondsUntilDeleting(debris, 70), static_cast<int>(kClearTime));
}

TEST_F(DebrisTest, AReplayedStartArmsTheFullTimeThenFollowsTheRecordedTime) {
    Simulated& debris = Load("d1");
    const uint64_t recorded = Now() + 30;
    // The record is applied directly, without a step and with no cost. Its time is 30 s ahead,
    // half of the usual clearing time.
    DebrisStartAction(debris.Id(), recorded, nullptr).Apply(TheGame(), Now());
    EXPECT_EQ(StateOf(debris), "clearing");
    EXPECT_EQ(Completion(debris), recorded);
    // The armed timer runs the full clear time from the replay ...
    EXPECT_EQ(SecondsUntilDeleting(debris, 70), static_cast<int>(kClearTime));

    // ... while a later entry into the clearing state follows the recorded time.
    Simulated& second = Load("d2");
    DebrisStartAction(second.Id(), Now() + 30, nullptr).Apply(TheGame(), Now());
    // The two taps open and close the "more info" view, so the debris enters its clearing state
    // again and arms the timer from the recorded time: 30 s, not 60.
    Send(Command::TYPE::CLICKED, second);
    Send(Command::TYPE::CLICKED, second);
    EXPECT_EQ(SecondsUntilDeleting(second, 70), 30);
}

TEST_F(DebrisTest, AReplayedStartOfAPastClearingIsDueAtTheNextStep) {
    // A past time loads as "deleting", and the replayed start then puts the debris back into
    // "clearing". As the time is already over, one step without moving the clock is enough to end
    // it.
    Simulated& debris = Load("d1", true, Now() - 100);
    DebrisStartAction(debris.Id(), Now() - 100, nullptr).Apply(TheGame(), Now());
    ASSERT_EQ(StateOf(debris), "clearing");
    Steps(1);
    EXPECT_EQ(StateOf(debris), "deleting");
}

TEST_F(DebrisTest, AReplayedCompletionRemovesTheDebrisAndPaysOnceAndItsConfirmationSaves) {
    Simulated& debris = Load("d1", true, Now() - 1);
    const Identity id = debris.Id();
    // Resource 5 is the XP that is counted below, so the reward is worth 2.
    RewardPtr reward = Reward::FromObject(Json::Parse(R"({"resources":{"5":2}})"));
    auto record = std::make_shared<DebrisCompleteAction>(id, reward);
    record->AddDropData(debris, std::nullopt);
    const int32_t xp = Amount(ResourceManager::XP);
    record->Apply(TheGame(), Now());
    EXPECT_EQ(World().FindSimulated(id), nullptr);
    EXPECT_EQ(Amount(ResourceManager::XP), xp + 2);
    // The debris is gone after the first call, so applying the same record again must not pay a
    // second time.
    record->Apply(TheGame(), Now());
    EXPECT_EQ(Amount(ResourceManager::XP), xp + 2);

    // Confirm works on the saved game alone: the debris is out of the list, and the 2 XP stand
    // there as earned.
    record->Confirm(TheGame().gameState);
    EXPECT_EQ(SavedDebris()->Count(), 0u);
    EXPECT_NE(Json::Write(TheGame().gameState->Get("farm")).find("\"amount_earned\":2"),
              std::string::npos);
}

TEST_F(DebrisTest, ConfirmingARecordOfAnUnsavedDebrisIsLoggedAndChangesNothing) {
    const CostPtr cost = Cost::FromDict(Json::Parse(R"({"3":5})").AsDictionary());
    const RewardPtr reward = Reward::FromObject(Json::Parse(R"({"resources":{"5":2}})"));
    const Identity id("missing");
    struct Case {
        std::shared_ptr<PersistedSimulatedAction> record;
        const char* line;
    };
    auto complete = std::make_shared<DebrisCompleteAction>(id, reward);
    const Case cases[] = {
        {std::make_shared<DebrisStartAction>(id, Now() + 60, cost),
         "DebrisStartAction.Confirm - No Debris Found: missing"},
        {complete, "DebrisCompleteAction.Confirm - No Debris Found: missing"},
    };
    for (const Case& c : cases) {
        c.record->AddEnvelope(Now(), std::string("tag1"));
        // The whole saved game is written out before and after, so a change anywhere in it would
        // be noticed, not just one in the debris list.
        const std::string before = Json::Write(TheGame().gameState);
        c.record->Confirm(TheGame().gameState);
        EXPECT_EQ(Json::Write(TheGame().gameState), before) << c.line;
        EXPECT_TRUE(log_->Contains(platform::LogLevel::Error, c.line)) << c.line;
    }
}

TEST_F(DebrisTest, BothRecordsReadBackWhatTheyWrite) {
    Simulated& debris = Load("d1");
    auto start = std::make_shared<DebrisStartAction>(
        debris.Id(), 1234, Cost::FromDict(Json::Parse(R"({"3":5})").AsDictionary()));
    start->AddEnvelope(1000, std::nullopt);
    auto complete = std::make_shared<DebrisCompleteAction>(
        debris.Id(), Reward::FromObject(Json::Parse(R"({"resources":{"5":2}})")));
    complete->AddDropData(debris, Identity("drop1"));
    complete->AddEnvelope(1000, std::nullopt);
    // Both are cast to their common base, because the braces need one type for the loop.
    for (const auto& record : {std::static_pointer_cast<PersistedSimulatedAction>(start),
                               std::static_pointer_cast<PersistedSimulatedAction>(complete)}) {
        const DictPtr written = record->ToDict();
        // Read through the general entry point, which has to pick the right record from the
        // written dictionary. The result is compared as text after being written again, so a field
        // lost on the way shows as a difference.
        const auto read = PersistedActionBuffer::PersistedAction::FromDict(written);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Json::Write(read->ToDict()), Json::Write(written));
    }
    EXPECT_EQ(start->ToDict()->Get("type").AsString(), "ds");
    EXPECT_EQ(complete->ToDict()->Get("dropID").AsString(), "drop1");
}

}  // namespace
}  // namespace town::test

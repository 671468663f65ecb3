// Building upgrades over the demo House (did 10) given the upgrade values of
// fixtures/upgrade_house.json: 600 s a level, 10 XP a finished upgrade, {"2":9} to rush.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/ReadWriteIndexer.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/actions/UpgradeCompleteAction.h"
#include "gamestate/actions/UpgradeStartAction.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/behaviours/BuildingUpgradingState.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town::test {
namespace {

// Each case runs a real started town: SetUp puts the fixture's three upgrade values into the House
// blueprint, House places an opened building in the simulation and the saved game, and
// StartUpgrade applies the start record to it. From there a test moves the clock with Advance and
// lets the simulation react with Steps, then compares the house in play with its saved entry. The
// blueprint belongs to EntityManager and not to the town, so it outlives a case and TearDown has
// to put the shipped values back.
class BuildingUpgradeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_.reset();  // a case starts over: one town at a time
        // The reset above is needed because a plain assignment would build the new town first and
        // destroy the old one only afterwards, leaving two alive at once.
        script_ = TownScript::StartedGame();
        const std::optional<std::string> text = platform::FileSystem::ReadAllText(
            std::string(TOWN_SOURCE_DIR) + "/tests/world/behaviours/fixtures/upgrade_house.json");
        // A failure here leaves SetUp before anything is changed: shipped_ is still empty, so
        // TearDown has nothing to put back.
        ASSERT_TRUE(text);
        const DictPtr values = Json::Parse(*text).AsDictionary();
        ReadWriteIndexer& invariable = Print()->Invariable();
        // The shipped values are kept in the order of kKeys, with nullopt for a key the blueprint
        // lacks, so that TearDown can tell an absent key from one that holds a null value. This
        // must run before the first SetItem below.
        for (const char* key : kKeys) {
            Value value;
            shipped_.push_back(invariable.TryGetValue(key, value) ? std::optional(value)
                                                                  : std::nullopt);
        }
        // Content holds times unsigned.
        invariable.SetItem("time.upgrade", Value(MVUtils::LoadUlong(values, "time.upgrade", 0)));
        // The reward and the rush cost go in as RewardDefinition and Cost objects built from the
        // JSON, not as the raw dictionaries.
        invariable.SetItem(
            "upgrade_reward",
            Value::FromObject(RewardDefinition::FromObject(values->Get("upgrade_reward"))));
        invariable.SetItem(
            "build_rush_cost",
            Value::FromObject(Cost::FromDict(values->Get("build_rush_cost").AsDictionary())));
        log_.reset();  // a case starts over with a capture of its own
        log_ = std::make_unique<LogCapture>();
    }
    // Undoes SetUp key by key: shipped_[i] belongs to kKeys[i], and a key that was absent is
    // removed again instead of being left with a null value.
    void TearDown() override {
        ReadWriteIndexer& invariable = Print()->Invariable();
        for (size_t i = 0; i < shipped_.size(); ++i) {
            if (shipped_[i])
                invariable.SetItem(kKeys[i], *shipped_[i]);
            else
                invariable.Remove(kKeys[i]);
        }
        // Tests that loop over cases call TearDown and SetUp themselves. Without this, the next
        // SetUp would append three more values behind the old ones, and the loop above would run
        // past the end of kKeys.
        shipped_.clear();
    }
    // The order links these keys to the entries of shipped_, so a new fixture value needs its key
    // here as well as a SetItem in SetUp.
    static constexpr const char* kKeys[] = {"time.upgrade", "upgrade_reward", "build_rush_cost"};
    static std::shared_ptr<Blueprint> Print() {
        return EntityManager::GetBlueprint(EntityType::BUILDING, 10, true);
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    // An opened House "h1" (or another did under another label) at that upgrade level, listed
    // in the saved game.
    Simulated& House(std::optional<int32_t> level, int32_t did = 10, const char* label = "h1") {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, did, &id, true);
        // The entry holds just the label and the did. An "upgrade_level" or "upgrade_finish_time"
        // that a test finds there later was therefore written by the upgrade, not by this helper.
        DictPtr entry = Dictionary::Create();
        entry->Set("label", label);
        entry->Set("did", did);
        MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "buildings",
                          ListKind::Any)
            ->Add(entry);
        Simulated& house = *World().CreateSimulated(
            entity, EntityManager::BuildingActions->at("active").get(), platform::Vector2(40, 40));
        // The level goes in before the first animation and the first steps; nullopt stands for a
        // house without an upgrade level, which differs from a level given as a number.
        house.GetEntity<ErectableDecorator>()->SetUpgradeLevel(level);
        house.FirstAnimate(World());
        Steps(2);
        return house;
    }
    // Starts the upgrade as the task-start record does.
    void StartUpgrade(Simulated& house) {
        // No step is run here, so the house is not expected in "upgrading" until the caller has
        // called Steps. The first test uses that gap to look at the commands still waiting in the
        // router.
        TheGame().ModifyGameStateSimulated(house, std::make_shared<UpgradeStartAction>(house));
    }
    // Simulates without moving the clock. A test that waits for a time needs Advance first and
    // then Steps, since Advance alone does not run the simulation.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(script_->Town().TheSession());
    }
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    // Looks the entry up afresh at each call and knows the label "h1" alone, so a house made under
    // another label is not found. Without a match the result is nullptr.
    DictPtr Saved() {
        for (const Value& entry : *MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"),
                                                     "buildings", ListKind::Any))
            if (entry.AsDictionary()->Get("label").AsString() == "h1") return entry.AsDictionary();
        return nullptr;
    }
    // Tests compare this count before and after an upgrade, so drops that already lie in the town
    // do not matter.
    size_t Pickups() {
        return MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "drop_pickups",
                                 ListKind::Any)
            ->Count();
    }
    // The amount in play. What the saved game holds is checked separately, through "amount_spent"
    // in its resource list.
    int32_t Amount(int32_t did) { return TheGame().resourceManager->Query(did); }
    void Advance(double seconds) { script_->Town().Clock().Advance(seconds); }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    std::vector<std::optional<Value>> shipped_;
};

TEST_F(BuildingUpgradeTest, TheStartRecordSendsTheWorkerAndSavesItsTimes) {
    Simulated& house = House(std::nullopt);
    // The clock is not advanced between this line and the start, so the finish time can be checked
    // exactly: a house without a level takes 600 s.
    const uint64_t now = MVUtils::EpochTime();
    StartUpgrade(house);
    const std::optional<Identity> worker = Simulated::Building::Employee(house);
    ASSERT_TRUE(worker);
    ASSERT_NE(World().FindSimulated(*worker), nullptr);
    EXPECT_EQ(MVUtils::LoadUlong(Saved(), "upgrade_finish_time", 0), now + 600);
    EXPECT_EQ(Saved()->Get("employee").AsString(), worker->Describe());
    const Identity id = house.Id();
    using T = Command::TYPE;
    struct Sent {
        T type;
        Identity sender, receiver;
    };
    // With no step run since the start, the commands still wait in the router. CancelMatching
    // returns how many fitted the type, sender and receiver, so 1 means sent and not doubled. The
    // house tells the worker to COMPLETE and RETURN, the worker sends ERECT to itself, and UPGRADE
    // goes from the worker back to the house.
    for (const Sent& sent : {Sent{T::EMPLOY, Identity::Null(), id}, Sent{T::COMPLETE, id, *worker},
                             Sent{T::RETURN, id, *worker}, Sent{T::ERECT, *worker, *worker},
                             Sent{T::UPGRADE, *worker, id}})
        EXPECT_EQ(World().Router().CancelMatching(sent.type, sent.sender, sent.receiver, nullptr),
                  1)
            << Command::TypeName(sent.type);
}

// Each upgrade runs (level + 1) x 600 s (600 s without a level), then the level rises and the
// 10 XP wait in a drop; level 3 stays 3.
TEST_F(BuildingUpgradeTest, AnUpgradeLastsByLevelAndRaisesItOnce) {
    struct Case {
        std::optional<int32_t> level;
        uint64_t duration;
        int32_t after;
    };
    // Level 2 takes (2 + 1) x 600 = 1800 s and becomes 3. Level 3 takes (3 + 1) x 600 = 2400 s,
    // the full time, although the level does not rise any more.
    for (const Case& c : {Case{std::nullopt, 600, 1}, Case{2, 1800, 3}, Case{3, 2400, 3}}) {
        SCOPED_TRACE(c.after);
        // TearDown has to come first: a second SetUp on its own would read the fixture values back
        // from the blueprint and keep them as the shipped ones.
        TearDown();
        SetUp();
        Simulated& house = House(c.level);
        const size_t pickups = Pickups();
        StartUpgrade(house);
        Steps(3);
        ASSERT_EQ(StateOf(house), "upgrading");
        // Stops one second short, at 599 s for the first case, to show that the upgrade does not
        // end early; the single second below then brings it to its end.
        Advance(static_cast<double>(c.duration) - 1);
        Steps(2);
        EXPECT_EQ(StateOf(house), "upgrading");
        Advance(1);
        Steps(2);
        EXPECT_NE(StateOf(house), "upgrading");
        EXPECT_EQ(house.GetEntity<ErectableDecorator>()->UpgradeLevel(), c.after);
        EXPECT_EQ(MVUtils::LoadInt(Saved(), "upgrade_level"), c.after);
        EXPECT_EQ(Pickups(), pickups + 1);
    }
}

TEST_F(BuildingUpgradeTest, AnUpgradeAlreadyPastCompletesAtTheNextStep) {
    Simulated& house = House(1);
    // The state is entered directly below, without a start record, so this time, 50 s in the past,
    // is what the upgrade has to go by.
    house.GetEntity<ErectableDecorator>()->SetUpgradeCompleteTime(MVUtils::EpochTime() - 50);
    house.EnterInitialState(EntityManager::BuildingActions->at("upgrading").get(), World());
    // The time left stops at zero and does not become -50.
    EXPECT_EQ(house.GetEntity<ErectableDecorator>()->RaisingTimeRemaining(), 0.0);
    Steps(2);
    EXPECT_NE(StateOf(house), "upgrading");
    EXPECT_EQ(house.GetEntity<ErectableDecorator>()->UpgradeLevel(), 2);
}

// Without an upgrade reward nothing drops, yet "cu" is recorded, so the saved level still rises.
TEST_F(BuildingUpgradeTest, AnUpgradeWithoutARewardStillRaisesTheLevel) {
    // Replaces the fixture's reward before the house is made. SetUp has already kept the shipped
    // value, so TearDown still restores the right one.
    Print()->Invariable().SetItem("upgrade_reward", Value());
    Simulated& house = House(std::nullopt);
    const size_t pickups = Pickups();
    StartUpgrade(house);
    Steps(3);
    Advance(600);
    Steps(2);
    EXPECT_NE(StateOf(house), "upgrading");
    EXPECT_EQ(MVUtils::LoadInt(Saved(), "upgrade_level"), 1);
    EXPECT_EQ(Pickups(), pickups);
}

// The rush at the middle pays half of {"2":9} (5), saves game.json at once with the new level
// and no finish time, waits in "inactive", and the rushed upgrade's end never arrives.
TEST_F(BuildingUpgradeTest, ARushPaysSavesAtOnceAndCancelsTheEnd) {
    Simulated& house = House(std::nullopt);
    StartUpgrade(house);
    Steps(3);
    ASSERT_EQ(StateOf(house), "upgrading");
    ASSERT_NE(house.rushParameters, nullptr);
    // 300 of the 600 s are left, so the price is 9 x 300 / 600 = 4.5, charged as 5.
    Advance(300);
    const int32_t gems = Amount(ResourceManager::HARD_CURRENCY);
    house.rushParameters->execute(script_->Town().TheSession());
    EXPECT_EQ(Amount(ResourceManager::HARD_CURRENCY), gems - 5);
    // Checked without a step in between, so the change of state has to happen inside execute
    // itself.
    EXPECT_EQ(StateOf(house), "inactive");

    // Reads the file and not the game state in memory, again before any further step, so the save
    // must have been written by the rush.
    const std::optional<std::string> file =
        platform::FileSystem::ReadAllText(*Game::GamePath(*TheGame().player));
    ASSERT_TRUE(file);
    const DictPtr saved = Json::Parse(*file).AsDictionary();
    DictPtr entry;
    for (const Value& building :
         *MVUtils::LoadList(MVUtils::LoadDict(saved, "farm"), "buildings", ListKind::Any))
        if (building.AsDictionary()->Get("label").AsString() == "h1")
            entry = building.AsDictionary();
    // The entry stays null when the loop finds no "h1", and the checks below would then read
    // through a null pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(MVUtils::LoadInt(entry, "upgrade_level"), 1);
    EXPECT_FALSE(entry->ContainsKey("upgrade_finish_time"));
    // Stays empty when the saved game has no entry for resource 2, so a missing entry fails the
    // comparison instead of passing as some number.
    std::optional<int32_t> gemsSpent;
    for (const Value& resource :
         *MVUtils::LoadList(MVUtils::LoadDict(saved, "farm"), "resources", ListKind::Any))
        if (MVUtils::LoadInt(resource.AsDictionary(), "did") == 2)
            gemsSpent = MVUtils::LoadInt(resource.AsDictionary(), "amount_spent");
    EXPECT_EQ(gemsSpent, 5);

    // A second upgrade is not cut short by the first one's end.
    StartUpgrade(house);
    Steps(3);
    ASSERT_EQ(StateOf(house), "upgrading");
    // 300 s before the rush and 400 s now make 700 s, past the 600 s at which the first upgrade
    // would have ended. The second one starts at level 1 and takes 1200 s, so it must still be
    // running.
    Advance(400);
    Steps(2);
    EXPECT_EQ(StateOf(house), "upgrading");
}

// The confirmation takes the offer's price at that moment, reports it and confirms it; the rush
// pays that price itself, so it leaves the player once, in play and in the saved game, and no
// record is left that a reload would charge again. A second answer pays nothing more.
TEST_F(BuildingUpgradeTest, AConfirmedRushIsChargedOnce) {
    Simulated& house = House(std::nullopt);
    StartUpgrade(house);
    Steps(3);
    // The test keeps its own reference, because the offer goes from the house once the upgrade
    // ends and is still answered a second time after that.
    const std::shared_ptr<Simulated::RushParameters> offer = house.rushParameters;
    ASSERT_NE(offer, nullptr);
    Advance(300);
    Session& session = script_->Town().TheSession();
    const int32_t gems = Amount(ResourceManager::HARD_CURRENCY);
    // Counted after the start record, so a charge recorded on top of the rush's own payment would
    // show as one more.
    const size_t records = TheGame().actionBuffer->GetAllUnackedActions().size();
    const CostPtr price = offer->cost(MVUtils::EpochTime());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->ResourceAmounts()->at(ResourceManager::HARD_CURRENCY), 5);
    // The calls follow the confirmation's order: the price is taken, reported with log, then paid
    // by execute. The difference of 5 checked below covers all three calls, so a charge made in
    // log would show up too.
    offer->log(session, price, true);
    offer->execute(session);
    offer->execute(session);
    EXPECT_EQ(Amount(ResourceManager::HARD_CURRENCY), gems - 5);
    std::optional<int32_t> gemsSpent;
    for (const Value& resource : *MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"),
                                                    "resources", ListKind::Any))
        if (MVUtils::LoadInt(resource.AsDictionary(), "did") == ResourceManager::HARD_CURRENCY)
            gemsSpent = MVUtils::LoadInt(resource.AsDictionary(), "amount_spent");
    EXPECT_EQ(gemsSpent, 5);
    EXPECT_EQ(TheGame().actionBuffer->GetAllUnackedActions().size(), records);
    EXPECT_EQ(house.GetEntity<ErectableDecorator>()->UpgradeLevel(), 1);
}

// The rush offer belongs to one upgrade and goes when that upgrade ends, whether on its own, by
// a rush or before the next one starts. An answer that comes after charges nothing, leaves the
// level and the state (no second "inactive", so no second opening reward) and logs one warning.
TEST_F(BuildingUpgradeTest, ALateRushAnswerChangesNothing) {
    struct Case {
        const char* name;
        // Brings the first upgrade to its end in one of three ways. The offer is passed in because
        // the second way answers it in time, which leaves the later answer as a repeat.
        std::function<void(Simulated& house, Simulated::RushParameters& offer)> end;
        const char* state;
        int32_t gemsPaid;  // by the end, before the late answer
    };
    const Case cases[] = {
        {"ended on its own",
         [this](Simulated&, Simulated::RushParameters&) {
             Advance(600);
             Steps(2);
         },
         "producing", 0},
        {"rushed",
         [this](Simulated&, Simulated::RushParameters& offer) {
             Advance(300);
             offer.execute(script_->Town().TheSession());
         },
         "inactive", 5},
        {"followed by the next upgrade",
         [this](Simulated& house, Simulated::RushParameters&) {
             Advance(600);
             Steps(2);
             // The house now carries a new offer for its second upgrade, so the old one has to be
             // told apart from an offer that is valid for the same house.
             StartUpgrade(house);
             Steps(3);
         },
         "upgrading", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Simulated& house = House(std::nullopt);
        StartUpgrade(house);
        Steps(3);
        const std::shared_ptr<Simulated::RushParameters> offer = house.rushParameters;
        ASSERT_NE(offer, nullptr);
        const int32_t gems = Amount(ResourceManager::HARD_CURRENCY);
        c.end(house, *offer);
        ASSERT_EQ(StateOf(house), c.state);
        // Holds for both outcomes: the house may have no offer left, or a different one when the
        // next upgrade is running.
        EXPECT_NE(house.rushParameters, offer);
        ASSERT_EQ(Amount(ResourceManager::HARD_CURRENCY), gems - c.gemsPaid);

        // The final check compares the complete list of warnings, so lines logged while the
        // upgrade started and ended must be cleared first.
        log_->ClearLines();
        offer->execute(script_->Town().TheSession());
        EXPECT_EQ(Amount(ResourceManager::HARD_CURRENCY), gems - c.gemsPaid);
        EXPECT_EQ(house.GetEntity<ErectableDecorator>()->UpgradeLevel(), 1);
        // In the third case too the level is 1: it comes from the first upgrade, and the late
        // answer must not finish the second.
        EXPECT_EQ(MVUtils::LoadInt(Saved(), "upgrade_level"), 1);
        EXPECT_EQ(StateOf(house), c.state);
        EXPECT_EQ(log_->Texts(platform::LogLevel::Warning),
                  std::vector<std::string>{"Building.UpgradingState.Rush - the upgrade of h1 is "
                                           "over; the late rush is dropped"});
    }
}

// The building never moves: the first half shows scaffolding, the second asks for the smoke and
// stars once; a building that needs no construction shows neither.
TEST_F(BuildingUpgradeTest, TheUpgradePictureStaysPutWhileTheWorkShows) {
    Simulated::Building::UpgradingState& upgrading = *Simulated::Building::Upgrading;
    // Compared with exact zeros on purpose: the offset has to be none at all, not merely small.
    const auto still = [](const platform::Vector3& offset) {
        return offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f;
    };
    Simulated& house = House(std::nullopt);
    StartUpgrade(house);
    Steps(3);
    ASSERT_EQ(StateOf(house), "upgrading");
    ASSERT_NE(house.dustParticleSystemRequestDelegate, nullptr);
    // Of 600 s, 450 left lies in the first half and 150 in the second, with the change at 300. The
    // order matters, as the first pass expects that no particles have been asked for yet.
    for (const double left : {450.0, 150.0}) {
        SCOPED_TRACE(left);
        // Sets the time left by hand and calls Animate directly, so neither the clock nor a
        // simulation step plays a part in the picture.
        house.GetEntity<ErectableDecorator>()->SetRaisingTimeRemaining(left);
        EXPECT_TRUE(still(upgrading.Animate(World(), house)));
        EXPECT_EQ(house.dustParticleSystemRequestDelegate->isAssigned, left < 300);
    }

    Simulated& bed = House(std::nullopt, 40, "bed");
    bed.EnterInitialState(EntityManager::BuildingActions->at("upgrading").get(), World());
    // An erection time of zero is what makes this did a building without construction, so the test
    // stops here if the content no longer says so.
    ASSERT_EQ(bed.GetEntity<ErectableDecorator>()->ErectionTime(), 0u);
    ASSERT_NE(bed.dustParticleSystemRequestDelegate, nullptr);
    EXPECT_TRUE(still(upgrading.Animate(World(), bed)));
    EXPECT_FALSE(bed.dustParticleSystemRequestDelegate->isAssigned);
}

TEST_F(BuildingUpgradeTest, TheRecordsReadBackWhatTheyWrite) {
    const UpgradeStartAction start(Identity("h1"), 10, false, 1234, 33);
    const DictPtr started = start.ToDict();
    // The missing activation time is written as a key with a null value, not left out.
    EXPECT_TRUE(started->ContainsKey("activatedTime"));
    EXPECT_TRUE(started->Get("activatedTime").IsNull());
    const auto readStart = UpgradeStartAction::FromDict(started);
    EXPECT_EQ(readStart->Did(), 10);
    EXPECT_EQ(readStart->UpgradeCompleteTime(), 1234u);
    EXPECT_EQ(readStart->EntityTypeFlags(), 33u);
    // A key that the record did not write itself makes reading fail, so a changed format cannot
    // slip through unnoticed.
    started->Set("upgraded", 1);
    EXPECT_ANY_THROW(UpgradeStartAction::FromDict(started));

    Simulated& house = House(3);
    UpgradeCompleteAction complete(house, nullptr);
    // The drop data has to be added before the record is written for reading; the last lines show
    // that a record without "simType" is refused. The null reward, by contrast, reads back as
    // null.
    complete.AddDropData(house, std::nullopt);
    const auto readComplete = UpgradeCompleteAction::FromDict(complete.ToDict());
    EXPECT_EQ(readComplete->UpgradeLevel(), 3);
    EXPECT_EQ(readComplete->GetReward(), nullptr);
    const DictPtr undropped = complete.ToDict();
    undropped->Remove("simType");
    EXPECT_ANY_THROW(UpgradeCompleteAction::FromDict(undropped));
}

}  // namespace
}  // namespace town::test

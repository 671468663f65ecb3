// A resident inside a building for its task ("task_enter") and fed there ("task_enter_feed"):
// the Baker on task 510 in the House of the resident fixture, the player holding bread and
// apples.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/paytables/PaytableManager.h"
#include "economy/tasks/TaskManager.h"
#include "services/sync/KXSettings.h"
#include "support/ServiceDouble.h"
#include "support/StubRewardDrops.h"
#include "world/behaviours/ResidentFeedingStates.h"
#include "world/behaviours/ResidentTaskFixture.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

constexpr int32_t kBread = 101;
constexpr int32_t kApple = 102;
const platform::Vector2 kInside(9999999, 9999999);

class ResidentTaskEnterTest : public ResidentTaskFixture {
  protected:
    void SetUp() override {
        ResidentTaskFixture::SetUp();
        drops_ = PutDouble<StubRewardDrops>(TheGame().services.rewardDrops);
        house = &House();
        baker = Resident(kBaker, "baker", Now() + 100000);
        // The Baker's bonus paytable: the fixture's second.
        auto paytables = std::make_shared<ResidentEntity::PaytableArray>();
        paytables->push_back(TheGame().paytableManager->Get(2));
        Baker().SetBonusPaytables(paytables);
        task = Start(kVisit);
        ASSERT_TRUE(task);
    }
    // The Baker put inside (after a walk of `walked` seconds), wishing for the good when given.
    void Inside(std::optional<int32_t> wish, uint64_t walked = 0) {
        auto resident = baker->GetEntity<ResidentEntity>();
        resident->SetHungerResourceId(wish);
        if (wish) resident->SetWishExpiresAt(Now() + 600);
        if (walked) {
            task->m_bMovingToTarget = true;
            task->m_ulMovingTimeStart = Now() - walked;
        }
        baker->EnterInitialState(EntityManager::ResidentActions->at("task_enter").get(), World());
    }
    void Feed(int32_t product) {
        auto command =
            std::make_shared<Command>(Command::TYPE::FEED, Identity::Null(), baker->Id());
        command->SetItem(Command::PRODUCT_ID, product);
        World().Router().Send(command);
        Steps(3);
    }
    DictPtr Record(const std::string& code) const {
        for (const DictPtr& record : records)
            if (record->Get("type").AsString() == code) return record;
        return nullptr;
    }
    int32_t Amount(int32_t did) { return TheGame().resourceManager->Resources().at(did)->Amount(); }
    std::string BuildingState() const {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == house->Action()) return name;
        return "<none>";
    }
    ResidentEntity& Baker() { return *baker->GetEntity<ResidentEntity>(); }

    Simulated* house = nullptr;
    std::shared_ptr<Simulated> baker;
    TaskPtr task;

    StubRewardDrops* drops_ = nullptr;
};

// Inside, the Baker is hidden far off with the task at its target; a walk's length moves the
// task's times and is recorded once; the end of the task takes it out at the House's door.
TEST_F(ResidentTaskEnterTest, InsideUntilTheTaskEndsThenAtTheDoor) {
    const uint64_t start = task->m_ulStartTime, complete = task->m_ulCompleteTime;
    Inside(std::nullopt, 12);
    EXPECT_FALSE(baker->Visible());
    EXPECT_EQ(baker->Position(), kInside);
    EXPECT_TRUE(task->m_bAtTarget);
    EXPECT_FALSE(task->m_bMovingToTarget);
    EXPECT_EQ(task->m_ulStartTime, start + 12);
    EXPECT_EQ(task->m_ulCompleteTime, complete + 12);
    EXPECT_EQ(Codes(), "tua");

    Run(30);
    EXPECT_EQ(StateOf(*baker), "task_enter");
    EXPECT_EQ(baker->Position(), kInside);
    Run(45);
    EXPECT_EQ(StateOf(*baker), "task_collect_reward");
    EXPECT_TRUE(baker->Visible());
    EXPECT_EQ(baker->Position(), house->PointOfInterest() + platform::Vector2(0, -10));
    EXPECT_EQ(Codes(), "tua");
}

// With its target gone, the Baker comes out at its residence's point of interest.
TEST_F(ResidentTaskEnterTest, WithoutItsTargetItComesOutAtHome) {
    Inside(std::nullopt);
    task->m_pTargetIdentity = Identity("gone");
    Send(*baker, Command::TYPE::RUSH_TASK);
    Steps(2);
    EXPECT_EQ(StateOf(*baker), "task_collect_reward");
    EXPECT_EQ(baker->Position(), house->PointOfInterest());
}

// A wish that comes up inside is recorded, and the Baker stays inside with it.
TEST_F(ResidentTaskEnterTest, AWishInsideIsRecordedWithoutLeaving) {
    Baker().SetHungryAt(Now() + 5);
    Inside(std::nullopt);
    Run(6);
    EXPECT_TRUE(Baker().HungerResourceId().has_value());
    EXPECT_EQ(Codes(), "nw");
    EXPECT_EQ(StateOf(*baker), "task_enter");
    EXPECT_FALSE(baker->Visible());
}

// Fed the wished good inside: the bonus is rolled ("emb"), the good is spent and "fu" recorded
// for the Baker, and the House shows the bonus as ready. A tap on the House pays it out there
// ("cmb" for the Baker), the House rests 1 s and goes back to its rent; until then the Baker
// waits inside, and once the bonus is gone it is back in "task_enter".
TEST_F(ResidentTaskEnterTest, FedTheWishedGoodInsideTheBonusIsPaidAtTheBuilding) {
    // The drops of the food's reward, and where they were made.
    std::vector<Identity> made;
    std::vector<Identity> madeAt;
    drops_->make = [&, stub = drops_](const RewardPtr& reward, Simulation& world, Simulated& at,
                                      uint64_t now) {
        RewardDropService::DropIds ids = stub->Real(reward, world, at, now);
        if (ids) made.insert(made.end(), ids->begin(), ids->end());
        madeAt.push_back(at.Id());
        return ids;
    };
    Inside(kApple);
    const int apples = Amount(kApple);
    Feed(kApple);
    EXPECT_EQ(StateOf(*baker), "task_enter_feed");
    EXPECT_EQ(Amount(kApple), apples - 1);
    ASSERT_TRUE(Baker().MatchBonus());
    const std::string bonus = Json::Write(Value(Baker().MatchBonus()->ToDict()));
    EXPECT_EQ(Codes(), "emb fu");
    // The food pays at the House; "fu" carries the Baker's drop data and the last drop made.
    EXPECT_EQ(madeAt, std::vector<Identity>{house->Id()});
    ASSERT_FALSE(made.empty());
    const DictPtr fed = Record("fu");
    EXPECT_EQ(fed->Get("target").AsString(), "baker");
    EXPECT_EQ(fed->Get("entityId").AsString(), "baker");
    EXPECT_EQ(fed->Get("definitionId").NumberAsDouble(), kBaker);
    EXPECT_EQ(fed->Get("simType").AsString(), "unit");
    EXPECT_EQ(fed->Get("dropID").AsString(), made.back().Describe());
    EXPECT_FALSE(Baker().HungerResourceId().has_value());
    EXPECT_EQ(Baker().PreviousResourceId(), kApple);
    EXPECT_FALSE(Baker().WishExpiresAt().has_value());
    const Resource& apple = *TheGame().resourceManager->Resources().at(kApple);
    EXPECT_EQ(Baker().HungryAt(), Now() + static_cast<uint64_t>(apple.FullnessTime()));
    EXPECT_EQ(BuildingState(), "task_feed");
    EXPECT_EQ(house->GetEntity<BuildingEntity>()->TaskSourceFeedDID(), kBaker);

    Run(3);
    EXPECT_EQ(StateOf(*baker), "task_enter_feed");
    EXPECT_FALSE(baker->Visible());
    // Back in its rent state (as after a reload) the House finds the bonus still waiting.
    house->EnterInitialState(EntityManager::BuildingActions->at("producing").get(), World());
    Steps(2);
    EXPECT_EQ(BuildingState(), "task_feed");
    records.clear();
    World().Router().Send(ClickedCommand::Create(Identity::Null(), house->Id()));
    Steps(2);
    EXPECT_EQ(BuildingState(), "task_feed_collecting");
    EXPECT_EQ(Codes(), "cmb");
    EXPECT_EQ(Record("cmb")->Get("target").AsString(), "baker");
    EXPECT_EQ(Json::Write(Record("cmb")->Get(ResidentEntity::MATCH_BONUS)), bonus);
    EXPECT_FALSE(Baker().MatchBonus());
    Steps(2);
    EXPECT_EQ(StateOf(*baker), "task_enter");
    EXPECT_FALSE(baker->Visible());
    Run(1.5);
    EXPECT_EQ(BuildingState(), "producing");
}

// A rush while the bonus waits at the building is dropped; the rush made the task due, so
// once the bonus is collected and the Baker is back in "task_enter" it goes to collection.
TEST_F(ResidentTaskEnterTest, ARushWhileTheBonusWaitsEndsTheTaskOnceTheBonusIsCollected) {
    Inside(kApple);
    Feed(kApple);
    ASSERT_EQ(StateOf(*baker), "task_enter_feed");
    ASSERT_TRUE(Baker().MatchBonus());
    task->m_ulCompleteTime = Now();
    Send(*baker, Command::TYPE::RUSH_TASK);
    Run(2);
    EXPECT_EQ(StateOf(*baker), "task_enter_feed");
    EXPECT_FALSE(baker->Visible());
    EXPECT_TRUE(Tasks().IsTaskActive(kVisit));
    World().Router().Send(ClickedCommand::Create(Identity::Null(), house->Id()));
    EXPECT_EQ(RunUntil(*baker, "task_collect_reward", 1),
              (std::vector<std::string>{"task_enter_feed", "task_enter", "task_collect_reward"}));
    EXPECT_TRUE(baker->Visible());
}

// A forced bonus is what the feeding inside earns, and it is used up.
TEST_F(ResidentTaskEnterTest, AForcedBonusIsUsedAndCleared) {
    Baker().SetForcedBonusReward(
        RewardDefinition::FromDict(Json::Parse(R"({"resources":{"3":{"77":1}}})").AsDictionary()));
    Inside(kBread);
    Feed(kBread);
    ASSERT_TRUE(Baker().MatchBonus());
    EXPECT_EQ(Json::Write(Value(Baker().MatchBonus()->ToDict()->Get("resources"))), R"({"3":77})");
    EXPECT_FALSE(Baker().ForcedBonusReward());
}

// Without the wished good: the line, "DontHaveAny", the inventory asked for, back in
// "task_enter" with the wish kept and nothing spent or recorded.
TEST_F(ResidentTaskEnterTest, WithoutTheWishedGoodTheInventoryIsAskedFor) {
    TheGame().resourceManager->Resources().at(kApple)->SetAmounts(0, 0);
    const bool console = KXSettings::ConsoleLoggingEnabled;
    KXSettings::ConsoleLoggingEnabled = true;
    Inside(kApple);
    Feed(kApple);
    KXSettings::ConsoleLoggingEnabled = console;
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Info, "Simulated(baker) could not eat!"));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "DontHaveAny"), sounds.end());
    EXPECT_TRUE(
        baker->Variable().Item(Simulated::Resident::TryEatState::REQUEST_OPEN_INVENTORY).AsBool());
    EXPECT_EQ(StateOf(*baker), "task_enter");
    EXPECT_EQ(Baker().HungerResourceId(), kApple);
    EXPECT_EQ(Codes(), "");
    EXPECT_FALSE(baker->Visible());
}

// The food's own reward: a roll that pays nothing still records "fu" (without a reward), and a
// drop maker that gives no result logs the line and records no "fu" (the good is spent).
TEST_F(ResidentTaskEnterTest, TheFoodsRewardInsideTheBuilding) {
    struct Case {
        const char* name;
        bool rollsNothing;
        bool noDropResult;
        const char* codes;
        bool errorLogged;
    };
    const std::vector<Case> cases = {
        {"a roll of nothing", true, false, "emb fu", false},
        {"no drop result", false, true, "emb", true},
    };
    const std::string line = "Resident.EatingState.SpawnAndRecordRewards - dropResults is null";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh town for each case.
        records.clear();
        log_.reset();
        TearDown();
        SetUp();
        auto& resources = TheGame().resourceManager->Resources();
        std::shared_ptr<Resource> bread = resources.at(kBread);
        if (c.rollsNothing) {
            // Bread whose reward definition draws nothing.
            auto empty = std::make_shared<Resource>(
                "Bread", "Bread", "Bread", bread->Width(), bread->Height(), bread->MaxAmount(),
                bread->GetResourceTexture(), bread->CollectedSound(), bread->TapSound(),
                std::nullopt, std::make_shared<RewardDefinition>(nullptr, nullptr),
                bread->HardCurrencyConversion(), bread->FullnessTime(), false, false, false, false,
                kBread, -1, true);
            empty->SetAmounts(bread->Amount(), 0);
            (*ResourceManager::internal_resources)[kBread] = empty;
        }
        if (c.noDropResult)
            drops_->make = [](const RewardPtr&, Simulation&, Simulated&, uint64_t) {
                return RewardDropService::DropIds();
            };
        const int held = Amount(kBread);
        Inside(kBread);
        Feed(kBread);
        EXPECT_EQ(Amount(kBread), held - 1);
        (*ResourceManager::internal_resources)[kBread] = bread;
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(log_->Contains(platform::LogLevel::Error, line), c.errorLogged);
        if (const DictPtr fed = Record("fu")) {
            EXPECT_FALSE(fed->ContainsKey("reward"));
        }
    }
}

}  // namespace
}  // namespace town::test

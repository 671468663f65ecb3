// The resident entity: idle and resume checks, fullness, accessor defaults and saved entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

class ResidentEntityTest : public FakeClockTest {
  protected:
    // The shared generator is copied before it is seeded; copied afterwards, TearDown would put
    // back the seeded state and leak it into other tests.
    void SetUp() override {
        FakeClockTest::SetUp();
        savedRandom_ = platform::Random::Shared();
        platform::Random::Shared().Seed(7);
    }
    void TearDown() override {
        platform::Random::Shared() = savedRandom_;
        FakeClockTest::TearDown();
    }

    // The local core pointer is gone on return. The resident's handle keeps the core alive, so
    // callers need to hold nothing else.
    std::shared_ptr<ResidentEntity> Make(const std::shared_ptr<Blueprint>& blueprint) {
        auto core = std::make_shared<CoreEntity>(Identity("r1"), *blueprint);
        return EntityDecorator::Make<ResidentEntity>(*core);
    }

  private:
    platform::Random savedRandom_;
};

// The bounds go into the blueprint, and elapsed is how far the fake clock moves between starting a
// check and asking for its result.
struct CheckCase {
    int32_t min;
    int32_t max;
    int elapsed;
    bool fires;
};

// Both checks share one rule, each over its own pair of invariable bounds.
TEST_F(ResidentEntityTest, IdleAndResumeChecksFireOnceTheirDrawnWaitHasPassed) {
    // The cases hold whatever wait is drawn: for 1..3, an elapsed time of 0 is below the smallest
    // wait and 3 has reached the largest. With 5..5 the wait is exactly 5, so 4 is too early and 5
    // already fires.
    const std::vector<CheckCase> cases = {
        {5, 5, 4, false},
        {5, 5, 5, true},
        {5, 5, 60, true},
        {1, 3, 0, false},
        {1, 3, 3, true},
        // A drawn wait of 0 counts as no check running.
        {0, 0, 0, false},
        {0, 0, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " after " << c.elapsed);
        // Two residents are used so that each starts just one of the checks. The last two
        // expectations then show that a running idle check does not make the resume check fire,
        // nor the reverse.
        auto idle = Make(KindBlueprints::Resident(c.min, c.max));
        auto resume = Make(KindBlueprints::Resident(c.min, c.max));
        idle->StartCheckForIdle();
        resume->StartCheckForResume();
        FakeTime().Advance(c.elapsed);
        EXPECT_EQ(idle->CheckForIdle(), c.fires);
        EXPECT_EQ(resume->CheckForResume(), c.fires);
        EXPECT_FALSE(idle->CheckForResume());
        EXPECT_FALSE(resume->CheckForIdle());
    }
}

TEST_F(ResidentEntityTest, WaitsUpToTheInt32MaximumAreDrawnAndCounted) {
    // With the upper bound at the int32 maximum, computing max + 1 or a sum with the start time in
    // 32 bits would overflow.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    auto wide = Make(KindBlueprints::Resident(1, kMax));
    std::vector<int32_t> waits;
    for (int i = 0; i < 8; ++i) {
        wide->StartCheckForIdle();
        waits.push_back(wide->timeToNextIdle);
        wide->StartCheckForResume();
        waits.push_back(wide->timeToNextResume);
    }
    for (int32_t wait : waits) EXPECT_GE(wait, 1);
    // At least one of the sixteen draws must exceed 1, which rules out a draw that collapses to
    // its lower bound.
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()), 1);

    auto longest = Make(KindBlueprints::Resident(kMax, kMax));
    longest->StartCheckForIdle();
    longest->StartCheckForResume();
    EXPECT_EQ(longest->timeToNextIdle, kMax);
    EXPECT_EQ(longest->timeToNextResume, kMax);
    // One second short of the wait, at 2147483646, neither check may fire; the single second added
    // next brings both exactly to the limit.
    FakeTime().Advance(kMax - 1.0);
    EXPECT_FALSE(longest->CheckForIdle());
    EXPECT_FALSE(longest->CheckForResume());
    FakeTime().Advance(1.0);
    EXPECT_TRUE(longest->CheckForIdle());
    EXPECT_TRUE(longest->CheckForResume());
}

TEST_F(ResidentEntityTest, ChecksStopAndStartAgain) {
    // Bounds of 0..0 can only draw 0, so starting the check has no effect however far the clock
    // moves.
    auto resident = Make(KindBlueprints::Resident(0, 0));
    EXPECT_FALSE(resident->CheckForIdle());
    resident->StartCheckForIdle();
    FakeTime().Advance(10);
    EXPECT_FALSE(resident->CheckForIdle());
    // Started again with a wait that is not 0, the check runs.
    resident->StartCheckForIdle(5, 6);
    FakeTime().Advance(5);
    EXPECT_TRUE(resident->CheckForIdle());
    // Stopping clears both the start time and the wait. A wait of 0 means no check is running, so
    // a check that was due a moment ago no longer fires.
    resident->StopCheckForIdle();
    EXPECT_FALSE(resident->CheckForIdle());
    EXPECT_EQ(resident->idleTimer, 0u);
    EXPECT_EQ(resident->timeToNextIdle, 0);
}

TEST_F(ResidentEntityTest, ChecksDrawFromTheSharedSourceSoOneSeedRepeatsTheWaits) {
    // Each call reseeds and builds a fresh resident, so the two runs can agree only if the waits
    // depend on nothing but the shared generator. A draw from another source would break the
    // comparison below.
    auto draws = [&] {
        platform::Random::Shared().Seed(42);
        std::vector<int32_t> waits;
        auto resident = Make(KindBlueprints::Resident(1, 100));
        for (int i = 0; i < 8; ++i) {
            resident->StartCheckForIdle();
            waits.push_back(resident->timeToNextIdle);
        }
        return waits;
    };
    const std::vector<int32_t> first = draws();
    EXPECT_EQ(draws(), first);
    for (int32_t wait : first) {
        EXPECT_GE(wait, 1);
        EXPECT_LE(wait, 100);
    }
}

// One row of input and expected result. The time left is signed because the hunger time may
// already have passed.
struct FullnessCase {
    uint64_t length;
    int64_t left;                 // seconds from now to the hunger time
    std::optional<int32_t> cost;  // no value: an empty cost
    float percentage;
};

TEST_F(ResidentEntityTest, FullnessCostAndPercentageFollowTheTimeLeft) {
    // Cost is 10 times left over length, rounded up: 25 of 100 gives 2.5, so 3, and 1 of 100 gives
    // 0.1, so 1. The percentage is one minus the same ratio, so 25 left reads 0.75. Time left is
    // held within 0 and the length: -5 costs 0, and 200 costs no more than 10.
    const std::vector<FullnessCase> cases = {
        {100, 25, 3, 0.75f},
        {100, 100, 10, 0.0f},
        {100, 1, 1, 0.99f},
        {100, -5, 0, 1.0f},
        {100, 200, 10, 0.0f},
        // A period of no length: nothing to pay, and full (never NaN).
        {0, 25, std::nullopt, 1.0f},
        {0, 0, std::nullopt, 1.0f},
    };
    const uint64_t now = MVUtils::EpochTime();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", left " << c.left);
        auto resident = Make(KindBlueprints::Resident());
        resident->SetFullnessLength(c.length);
        // The sum is done on signed numbers, so a left of -5 gives a hunger time five seconds
        // before now.
        resident->SetHungryAt(static_cast<uint64_t>(static_cast<int64_t>(now) + c.left));
        // The full price is 10 units of resource 2; what is due now is scaled from it.
        auto full = std::make_shared<Cost>(std::make_shared<AmountMap>(AmountMap{{2, 10}}));
        resident->SetFullnessRushCostFull(full);

        CostPtr cost = resident->FullnessRushCostNow();
        ASSERT_NE(cost, nullptr);
        // The scaled price must be a new object. Were the stored one changed in place, each call
        // would shrink the full price further; the later check that it still holds 10 guards the
        // same rule.
        EXPECT_NE(cost, full);
        // A price of 0 and an empty price differ: with the hunger time passed, resource 2 is still
        // listed with amount 0, while a zero length lists no resource at all.
        if (c.cost) {
            EXPECT_EQ(*cost->ResourceAmounts(), (AmountMap{{2, *c.cost}}));
        } else {
            EXPECT_TRUE(cost->ResourceAmounts()->empty());
        }
        EXPECT_EQ(*full->ResourceAmounts(), (AmountMap{{2, 10}}));
        const float percentage = resident->FullnessPercentage();
        EXPECT_FALSE(std::isnan(percentage));
        EXPECT_NEAR(percentage, c.percentage, 1e-6f);
    }
}

TEST_F(ResidentEntityTest, AccessorsGiveTheirDefaultsForAbsentAndEmptyKeys) {
    auto resident = Make(KindBlueprints::Make(
        EntityType::WORKER, 3, {{"join_paytables", Value()}, {"quest_reminder_icon", ""}}));
    // A worker answers RESIDENT; a wanderer only while its variable says so.
    EXPECT_EQ(resident->Type(), EntityType::RESIDENT);
    EXPECT_EQ(resident->AllTypes(), EntityType::CORE | EntityType::RESIDENT);
    resident->SetWanderer(true);
    // The wanderer type takes the place of RESIDENT in the combined types and is not added to it.
    // The answer follows the variable, so it can change during the entity's life.
    EXPECT_EQ(resident->AllTypes(), EntityType::CORE | EntityType::WANDERER);
    resident->SetWanderer(false);
    EXPECT_EQ(resident->Type(), EntityType::RESIDENT);

    // With no residence stored, the getter gives the null identity instead of throwing, and
    // reading it again gives the same answer.
    const Identity first = resident->Residence();
    EXPECT_EQ(first, Identity::Null());
    EXPECT_EQ(resident->Residence(), first);
    resident->SetResidence(Identity("house"));
    EXPECT_EQ(resident->Residence(), Identity("house"));

    // The defaults differ by accessor: "join_paytables" is stored as null and reads true, while
    // the absent flee flags read false and an absent quest intro reads -1.
    EXPECT_TRUE(resident->JoinPaytables());
    EXPECT_FALSE(resident->DisableFlee());
    EXPECT_FALSE(resident->DisableIfWillFlee());
    EXPECT_EQ(resident->AutoQuestIntro(), -1);
    EXPECT_EQ(resident->QuestReminderIcon(), std::nullopt);
    EXPECT_EQ(resident->DialogPortrait(), std::nullopt);
    EXPECT_EQ(resident->HungerResourceId(), std::nullopt);
    resident->SetHungerResourceId(12);
    EXPECT_EQ(resident->HungerResourceId(), 12);
    // Clearing stores a null under the key and does not remove it, so the key is still there
    // although the getter reports no value.
    resident->SetHungerResourceId(std::nullopt);
    EXPECT_TRUE(resident->Variable().ContainsKey(ResidentEntity::WISH_PRODUCT_ID));
    EXPECT_EQ(resident->HungerResourceId(), std::nullopt);
}

TEST_F(ResidentEntityTest, RequiredKeysFailNamingTheKeyAndWriteNothing) {
    // "hungry_at" is left out, "wish_duration" is a Double where an Int32 is read, and
    // "wish_expires_at" is present but null, which gives three different outcomes below.
    auto resident = Make(KindBlueprints::Make(EntityType::RESIDENT, 3, {{"wish_duration", 1.5}},
                                              {{"wish_expires_at", Value()}}));
    try {
        resident->HungryAt();
        FAIL() << "no error";
    } catch (const KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("hungry_at"), std::string::npos);
    }
    try {
        resident->WishDuration();
        FAIL() << "no error";
    } catch (const InvalidCastException& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("wish_duration"), std::string::npos) << what;
        EXPECT_NE(what.find("Double"), std::string::npos) << what;
        EXPECT_NE(what.find("Int32"), std::string::npos) << what;
    }
    // This blueprint has no idle bounds. They must be read before the start time is written,
    // otherwise a failed start would leave a check half running.
    EXPECT_THROW(resident->StartCheckForIdle(), KeyNotFoundException);
    EXPECT_EQ(resident->idleTimer, 0u);
    // Present but empty is a value of "none", not a failure.
    EXPECT_EQ(resident->WishExpiresAt(), std::nullopt);
    // Being optional does not excuse a missing key: an absent one throws, whereas the null one
    // above reads as no value.
    EXPECT_THROW(resident->HideExpiresAt(), KeyNotFoundException);
}

TEST_F(ResidentEntityTest, HomeAvailabilityIsOffForExemptDefinitions) {
    auto plain = Make(KindBlueprints::Resident());
    auto exempt = Make(KindBlueprints::Make(EntityType::RESIDENT, 4, {{"go_home_exempt", true}}));
    // The setter accepts true for both residents. Only the getter's answer differs, because the
    // exempt definition overrides what was set.
    plain->SetHomeAvailability(true);
    exempt->SetHomeAvailability(true);
    EXPECT_TRUE(plain->HomeAvailability());
    EXPECT_FALSE(exempt->HomeAvailability());
}

// Saved entries: {"farm": {"units": [...], "wanderers": [...]}}.
class ResidentGameStateTest : public ::testing::Test {
  protected:
    // Units "a" and "b" share did 7 so that the first-match rule can be seen, only "b" starts with
    // a "feed_ready_time", and did 9 exists only among the wanderers.
    DictPtr state_ = Json::Parse(R"({"farm": {
        "units": [{"label": "a", "did": 7}, {"label": "b", "did": 7, "feed_ready_time": 3},
                  {"label": "c", "did": 8}],
        "wanderers": [{"label": "w", "did": 9}]}})")
                         .AsDictionary();
    LogCapture logs_;

    // Gives the entry inside the state, not a copy, so a change made through the entity's
    // functions shows up when it is fetched again.
    DictPtr Units(size_t index) {
        return state_->Get("farm").AsDictionary()->Get("units").AsList()->Get(index).AsDictionary();
    }
};

TEST_F(ResidentGameStateTest, LookupsReturnTheFirstMatchingEntry) {
    // The expected value is the very entry in the state. Did 7 also fits "b", but the earlier "a"
    // wins; only the label can reach "b".
    EXPECT_EQ(ResidentEntity::GetUnitGameState(state_, 7), Units(0));
    EXPECT_EQ(ResidentEntity::GetUnitGameState(state_, Identity("b")), Units(1));
    // Labels are matched by exact case, and no match gives a null pointer, not an exception. Did 9
    // is also null here because the wanderers are a separate list.
    EXPECT_EQ(ResidentEntity::GetUnitGameState(state_, Identity("B")), nullptr);
    EXPECT_EQ(ResidentEntity::GetUnitGameState(state_, 9), nullptr);
    EXPECT_NE(ResidentEntity::GetWandererGameState(state_, 9), nullptr);
    EXPECT_EQ(ResidentEntity::GetWandererGameState(state_, Identity("a")), nullptr);
}

TEST_F(ResidentGameStateTest, LookupsFailOnAMissingFarmListOrKey) {
    // The single unit has no "label" and there is no "wanderers" list. A badly formed state
    // throws, unlike a well-formed one that merely lacks the entry.
    auto bare = Json::Parse(R"({"farm": {"units": [{"did": 1}]}})").AsDictionary();
    EXPECT_THROW(ResidentEntity::GetUnitGameState(bare, Identity("a")), KeyNotFoundException);
    EXPECT_THROW(ResidentEntity::GetWandererGameState(bare, 1), KeyNotFoundException);
    EXPECT_THROW(ResidentEntity::GetUnitGameState(Dictionary::Create(), 1), KeyNotFoundException);
}

TEST_F(ResidentGameStateTest, HungerTimeIsSetOnTheSavedEntryOnly) {
    // Entry "a" has no "feed_ready_time" yet and "b" holds 3, so this covers both adding the key
    // and replacing its value. Both end up stored as unsigned 64-bit.
    ResidentEntity::UpdateHungerTimeInGameState(state_, Identity("a"), 500);
    ResidentEntity::UpdateHungerTimeInGameState(state_, Identity("b"), 600);
    EXPECT_EQ(Units(0)->Get("feed_ready_time"), Value(uint64_t{500}));
    EXPECT_EQ(Units(1)->Get("feed_ready_time"), Value(uint64_t{600}));
    EXPECT_TRUE(logs_.Texts(platform::LogLevel::Error).empty());

    // Without an entry: an error naming the resident, and nothing changes.
    const std::string before = Json::Write(Value(state_));
    // The whole state was written out as text just before, so a change to any entry, or a newly
    // added one, would show in the comparison.
    ResidentEntity::UpdateHungerTimeInGameState(state_, Identity("zz"), 700);
    EXPECT_EQ(Json::Write(Value(state_)), before);
    const auto errors = logs_.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Identity(guid=zz)"), std::string::npos) << errors[0];

    // This one takes the entry itself and does no lookup. Entry "c" has no "active" key
    // beforehand, so the call has to create it.
    ResidentEntity::SetActiveStatusInUnitState(Units(2), false);
    EXPECT_EQ(Units(2)->Get("active"), Value(false));
}

}  // namespace
}  // namespace town::test

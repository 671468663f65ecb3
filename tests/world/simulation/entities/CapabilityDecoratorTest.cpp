// The capability decorators' reading, saving and restoring rules, on a fake clock.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "support/FakeClock.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {
namespace {

using test::KindBlueprints;
using Entries = KindBlueprints::Entries;
using OptU64 = std::optional<uint64_t>;

// The start time of every test here. Expected times are written relative to it, so they do not
// depend on the real clock.
constexpr uint64_t kNow = 1'600'000'000;

class CapabilityDecoratorTest : public test::FakeClockTest {
  protected:
    void SetUp() override {
        FakeClockTest::SetUp();
        FakeTime().SetUnixSeconds(static_cast<int64_t>(kNow));
        // Confirms that MVUtils reads the fake clock. If it does not, this fatal failure skips the
        // test body, whose expectations would be meaningless.
        ASSERT_EQ(MVUtils::EpochTime(), kNow);
    }

    // The entity is built from a reference to the blueprint, so the fixture keeps the blueprint
    // alive. The next call replaces that member and drops its hold on the previous one, so finish
    // with one core before making another.
    std::shared_ptr<CoreEntity> Core(EntityType type, Entries invariable = {}) {
        blueprint = KindBlueprints::Make(type, 5, invariable);
        return std::make_shared<CoreEntity>(Identity("x"), *blueprint);
    }

    std::shared_ptr<Blueprint> blueprint;
};

// Builds a saved entry, setting the keys in the order given. The tests compare Keys() as an
// ordered vector, so this order counts.
DictPtr Entry(Entries entries) {
    auto data = Dictionary::Create();
    for (const auto& [key, value] : entries) data->Set(key, value);
    return data;
}

TEST_F(CapabilityDecoratorTest, RestoringConstructionAndUpgradeTimes) {
    struct Case {
        const char* name;
        DictPtr entry;
        // An empty optional means that the time must still be unset after loading, which differs
        // from a time of 0.
        OptU64 built, upgraded;
        std::optional<int32_t> level;
        uint64_t activated;
        // Loading can write into the entry it reads, so the keys are checked afterwards, in order.
        std::vector<std::string> keysAfter;
    };
    const uint64_t five = 5000, seven = 7;
    // A nonzero activated or started time replaces the finish time: 5000 beats 7, and 300 beats
    // 900. A zero falls back to the saved finish time, 7, and if there is none the current time is
    // used and added to the entry. Activated() itself still reports the 0 that was saved.
    std::vector<Case> cases = {
        {"activated 0 gains a finish time of now",
         Entry({{"activated_time", uint64_t{0}}}),
         kNow,
         {},
         {},
         0,
         {"activated_time", "build_finish_time"}},
        {"activated wins over the finish time",
         Entry({{"activated_time", five}, {"build_finish_time", seven}}),
         five,
         {},
         {},
         five,
         {"activated_time", "build_finish_time"}},
        {"activated 0 keeps a saved finish time",
         Entry({{"activated_time", uint64_t{0}}, {"build_finish_time", seven}}),
         seven,
         {},
         {},
         0,
         {"activated_time", "build_finish_time"}},
        {"finish time alone",
         Entry({{"build_finish_time", seven}}),
         seven,
         {},
         {},
         0,
         {"build_finish_time"}},
        {"nothing saved", Entry({}), {}, {}, {}, 0, {}},
        {"upgrade finish restores the completion time",
         Entry({{"upgrade_finish_time", uint64_t{900}}}),
         {},
         900,
         {},
         0,
         {"upgrade_finish_time"}},
        {"upgrade started 0 gains a finish time of now",
         Entry({{"upgrade_started_time", uint64_t{0}}}),
         {},
         kNow,
         {},
         0,
         {"upgrade_started_time", "upgrade_finish_time"}},
        {"upgrade started wins, level restored",
         Entry({{"upgrade_started_time", uint64_t{300}},
                {"upgrade_finish_time", uint64_t{900}},
                {"upgrade_level", 2}}),
         {},
         300,
         2,
         0,
         {"upgrade_started_time", "upgrade_finish_time", "upgrade_level"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto core = Core(EntityType::BUILDING);
        // Both decorators are attached before loading, so that a single Deserialize call on the
        // core restores the two of them.
        auto erectable = EntityDecorator::Make<ErectableDecorator>(*core);
        auto activatable = EntityDecorator::Make<ActivatableDecorator>(*core);
        core->Deserialize(c.entry);
        EXPECT_EQ(erectable->ErectionCompleteTime(), c.built);
        EXPECT_EQ(erectable->UpgradeCompleteTime(), c.upgraded);
        EXPECT_EQ(erectable->UpgradeLevel(), c.level);
        // The saved key upgrade_finish_time restores UpgradeCompleteTime. UpgradeFinishTime is a
        // separate value and stays unset in every case, even when that key is present.
        EXPECT_EQ(erectable->UpgradeFinishTime(), std::nullopt);
        EXPECT_EQ(activatable->Activated(), c.activated);
        EXPECT_EQ(c.entry->Keys(), c.keysAfter);
        // Applies to the first case alone, where the finish time was filled in. The entry must
        // hold the same value as the decorator, not merely have gained the key.
        if (c.entry->ContainsKey("build_finish_time") && c.built == kNow) {
            EXPECT_EQ(c.entry->Get("build_finish_time").AsUInt64(), kNow);
        }
    }
}

// Unset construction and upgrade values are saved as null with their keys present, whereas the
// activation time has no unset state and is saved as 0. The key order matches the order in which
// the decorators are made.
TEST_F(CapabilityDecoratorTest, SavingWritesNullForUnsetValues) {
    auto core = Core(EntityType::BUILDING);
    auto erectable = EntityDecorator::Make<ErectableDecorator>(*core);
    auto activatable = EntityDecorator::Make<ActivatableDecorator>(*core);
    auto data = Dictionary::Create();
    core->Serialize(data);
    EXPECT_EQ(data->Keys(), (std::vector<std::string>{"build_finish_time", "upgrade_finish_time",
                                                      "upgrade_level", "activated_time"}));
    EXPECT_TRUE(data->Get("build_finish_time").IsNull());
    EXPECT_TRUE(data->Get("upgrade_finish_time").IsNull());
    EXPECT_TRUE(data->Get("upgrade_level").IsNull());
    EXPECT_EQ(data->Get("activated_time"), Value(uint64_t{0}));

    erectable->SetErectionCompleteTime(100);
    erectable->SetUpgradeCompleteTime(200);
    erectable->SetUpgradeLevel(1);
    activatable->SetActivated(50);
    // Saves into the same dictionary again, so the nulls from the first save must be overwritten
    // by the new values.
    core->Serialize(data);
    EXPECT_EQ(data->Get("build_finish_time"), Value(uint64_t{100}));
    EXPECT_EQ(data->Get("upgrade_finish_time"), Value(uint64_t{200}));
    EXPECT_EQ(data->Get("upgrade_level"), Value(1));
    EXPECT_EQ(data->Get("activated_time"), Value(uint64_t{50}));
    // Saved under the other names.
    EXPECT_FALSE(data->ContainsKey("buildCompleteTime"));
    EXPECT_FALSE(data->ContainsKey("activatedTime"));

    auto entry = Dictionary::Create();
    // The static form writes a given time into an entry without needing an entity.
    ActivatableDecorator::Serialize(entry, 77);
    EXPECT_EQ(entry->Get("activated_time"), Value(uint64_t{77}));
}

// The upgrade time is the blueprint's base times one more than the level, with an unset level
// counted as 0. With a base of 3600, unset and 0 both give 3600, level 1 gives 7200 and level 2
// gives 10800.
TEST_F(CapabilityDecoratorTest, UpgradeLevelsAndTimes) {
    auto core = Core(EntityType::BUILDING, {{"time.upgrade", uint64_t{3600}}});
    auto erectable = EntityDecorator::Make<ErectableDecorator>(*core);
    std::vector<int32_t> levels;
    std::vector<uint64_t> times{erectable->UpgradeTime()};
    erectable->SetUpgradeLevel(0);
    times.push_back(erectable->UpgradeTime());
    // Back to unset, so the first increment is shown to start from nothing and give 1.
    erectable->SetUpgradeLevel(std::nullopt);
    // Four increments give 1, 2, 3, 3: the level stops at 3 and a further call is harmless. Times
    // are recorded only for the first two.
    for (int i = 0; i < 4; ++i) {
        erectable->IncrementUpgradeLevel();
        levels.push_back(*erectable->UpgradeLevel());
        if (i < 2) times.push_back(erectable->UpgradeTime());
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(times, (std::vector<uint64_t>{3600, 3600, 7200, 10800}));

    // With no time.upgrade in the blueprint the upgrade time is 0 rather than a lookup error.
    auto plain = Core(EntityType::BUILDING);
    EXPECT_EQ(EntityDecorator::Make<ErectableDecorator>(*plain)->UpgradeTime(), 0u);
}

TEST_F(CapabilityDecoratorTest, ErectingAndUpgradingUntilTheirEnd) {
    auto core = Core(EntityType::BUILDING);
    auto erectable = EntityDecorator::Make<ErectableDecorator>(*core);
    // With no completion time set, neither activity is running.
    EXPECT_FALSE(erectable->IsErecting(kNow));
    EXPECT_FALSE(erectable->IsUpgrading(kNow));
    // The end is exclusive. Completion at kNow + 1 still counts as erecting at kNow but not at
    // kNow + 1, and an upgrade due exactly at kNow is already over.
    erectable->SetErectionCompleteTime(kNow + 1);
    erectable->SetUpgradeCompleteTime(kNow);
    EXPECT_TRUE(erectable->IsErecting(kNow));
    EXPECT_FALSE(erectable->IsErecting(kNow + 1));
    EXPECT_FALSE(erectable->IsUpgrading(kNow));
    EXPECT_EQ(erectable->RaisingTimeRemaining(), 0.0);
}

TEST_F(CapabilityDecoratorTest, ClearingStates) {
    struct Case {
        const char* name;
        // Two levels of emptiness: no optional means the key is never set, while an optional
        // holding Value() sets the key to null.
        std::optional<Value> complete;  // absent when empty
        bool started, clearingNow;
        uint64_t remaining;
    };
    // Whether clearing has started depends on the stored value, not on the clock. A null counts as
    // started but 0 does not, and a past completion stays started with 0 seconds remaining instead
    // of a negative or wrapped number.
    std::vector<Case> cases = {
        {"absent", std::nullopt, false, false, 0},
        {"empty counts as started", Value(), true, false, 0},
        {"zero", Value(uint64_t{0}), false, false, 0},
        {"running", Value(kNow + 30), true, true, 30},
        {"just due", Value(kNow), true, false, 0},
        {"past due", Value(kNow - 10), true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto core = Core(EntityType::DEBRIS);
        auto clearable = EntityDecorator::Make<ClearableDecorator>(*core);
        // Writes the variable directly, so that null, zero and a missing key can each be set up
        // exactly.
        if (c.complete) core->Variable().SetItem("clearCompleteTime", *c.complete);
        EXPECT_EQ(clearable->HasStartedClearing(), c.started);
        EXPECT_EQ(clearable->IsClearing(kNow), c.clearingNow);
        EXPECT_EQ(clearable->ClearTimeRemaining(), c.remaining);
    }
}

// A past-due completion wraps around, so a timer delayed by it falls due at once.
TEST_F(CapabilityDecoratorTest, RemainingTimeWrapsWhenPastDue) {
    auto core = Core(EntityType::DEBRIS);
    auto clearable = EntityDecorator::Make<ClearableDecorator>(*core);
    // Without a completion time there is nothing to subtract from, so this throws, whereas
    // ClearTimeRemaining answers 0.
    EXPECT_THROW(clearable->RemainingTime(kNow), InvalidOperationException);
    clearable->SetClearCompleteTime(kNow - 10);
    // Unsigned subtraction: (kNow - 10) - kNow is -10, which wraps to 2^64 - 10, the maximum minus
    // 9. Adding kNow wraps back to kNow - 10, the completion time itself. Clamping the result to 0
    // would break that sum.
    EXPECT_EQ(clearable->RemainingTime(kNow), std::numeric_limits<uint64_t>::max() - 9);
    EXPECT_EQ(kNow + clearable->RemainingTime(kNow), kNow - 10);
}

// An absent flag and a null flag read alike: immobile defaults to true, the two space flags to
// false. The footprint has no default and throws when missing.
TEST_F(CapabilityDecoratorTest, StructureFlagsAndFootprint) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Value>> entries;
        bool immobile, shareable, snap;
    };
    std::vector<Case> cases = {
        {"absent", {}, true, false, false},
        {"empty", {{"immobile", Value()}, {"shareable_space", Value()}}, true, false, false},
        {"set",
         {{"immobile", false}, {"shareable_space", true}, {"shareable_space_snap", true}},
         false,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto core = Core(EntityType::DEBRIS);
        // Sets the entries on the core's own properties, after it was built from a blueprint
        // without them.
        for (const auto& [key, value] : c.entries) core->iproperties->Set(key, value);
        auto structure = EntityDecorator::Make<StructureDecorator>(*core);
        EXPECT_TRUE(structure->IsObstacle());
        EXPECT_TRUE(structure->ShouldBlockPlacement());
        EXPECT_EQ(structure->Immobile(), c.immobile);
        EXPECT_EQ(structure->ShareableSpace(), c.shareable);
        EXPECT_EQ(structure->ShareableSpaceSnap(), c.snap);
        EXPECT_THROW(structure->Footprint(), KeyNotFoundException);
    }
    auto core =
        Core(EntityType::DEBRIS,
             {{"footprint", Value::FromObject(std::make_shared<AlignedBox>(0.f, 2.f, 0.f, 3.f))}});
    // The height comes from the second pair of bounds, 0 to 3, not from the first, 0 to 2.
    EXPECT_EQ(EntityDecorator::Make<StructureDecorator>(*core)->Footprint().Height(), 3.f);
}

// Separates three failures of a blueprint read. A missing key throws KeyNotFoundException, a value
// of the wrong kind throws InvalidCastException, and a null reward is accepted and comes back as a
// null pointer.
TEST_F(CapabilityDecoratorTest, RequiredKeysFailByKind) {
    auto core =
        Core(EntityType::BUILDING,
             {{"time.build", 60}, {"build_rush_cost", "gold"}, {"completion_reward", Value()}});
    auto erectable = EntityDecorator::Make<ErectableDecorator>(*core);
    EXPECT_THROW(erectable->ErectionTimerDuration(), KeyNotFoundException);
    // Caught by hand to check the message. The plain 60 is stored as Int32 and is not widened, so
    // a blueprint must give this time as uint64_t. FAIL is reached only if nothing is thrown.
    try {
        erectable->ErectionTime();
        FAIL() << "no error";
    } catch (const InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "Property 'time.build' holds Int32, not UInt64.");
    }
    EXPECT_THROW(erectable->BuildRushCost(), InvalidCastException);
    EXPECT_EQ(erectable->CompletionReward(), nullptr);
}

TEST_F(CapabilityDecoratorTest, RentNeedsAProduct) {
    auto cost = std::make_shared<Cost>();
    // A null product counts as no product, yet the rush cost is read without asking for one, so it
    // still returns the blueprint's object.
    auto none = Core(EntityType::BUILDING,
                     {{"product", Value()}, {"rent_rush_cost", Value::FromObject(cost)}});
    auto idle = EntityDecorator::Make<PeriodicProductionDecorator>(*none);
    EXPECT_FALSE(idle->HasProduct());
    EXPECT_EQ(idle->RentRushCost(), cost);
    try {
        idle->ProductReadyTime();
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Building does not produce rent");
    }
    EXPECT_THROW(idle->RentProductionTime(), InvalidOperationException);
    // Leaving the product key out altogether fails in the same way as a null product, with
    // InvalidOperationException and not a missing key error.
    auto absent = Core(EntityType::BUILDING);
    EXPECT_THROW(EntityDecorator::Make<PeriodicProductionDecorator>(*absent)->RentRushable(),
                 InvalidOperationException);

    auto rent = Core(EntityType::BUILDING, {{"product", 1}, {"time.production", uint64_t{600}}});
    auto producer = EntityDecorator::Make<PeriodicProductionDecorator>(*rent);
    // The ready time is not stored until it is first asked for. That first call fixes it at now
    // plus the production time, kNow + 600.
    EXPECT_FALSE(rent->Variable().ContainsKey("product.ready"));
    EXPECT_EQ(producer->ProductReadyTime(), kNow + 600);
    // 100 seconds later the answer is still kNow + 600. If it were worked out anew on each call it
    // would be kNow + 700, and the rent would never fall due.
    FakeTime().Advance(100);
    EXPECT_EQ(producer->ProductReadyTime(), kNow + 600);
}

}  // namespace
}  // namespace town

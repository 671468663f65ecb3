// The rewarded-video speed-up over the demo House: a rent, an upgrade and a construction
// shortened or finished in the live decorators and in "farm"/"buildings", an overdue timer, a
// reward of nothing, a building without its record, and the bar's watch-ad handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/ReadWriteIndexer.h"
#include "gamestate/Game.h"
#include "gamestate/actions/UpgradeStartAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/services/AdService.h"
#include "platform/services/LogSink.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/modes/TimebarMixin.h"
#include "support/LogCapture.h"
#include "support/RecordingWorldBars.h"
#include "support/ScopedService.h"
#include "support/TownScript.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town::test {
namespace {

// Speeds up timers on buildings in a started town and compares three places that must agree: the
// live decorator, the building's timebar arguments and its saved entry in the game state. The
// helpers bring a building into a running rent, upgrade or construction by sending commands and
// stepping the simulation, then the tests call VideoSpeedUp with a reward in minutes. A reward
// shorter than the time left moves the end earlier, while one that covers it finishes the work and
// changes the building's state. The last test takes the longer path, from the bar's handler
// through the ad manager to the same speed-up.
class TimebarSpeedUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();
        // Ten minutes to build or upgrade, so that a minute can be skipped.
        ReadWriteIndexer& invariable = Print()->Invariable();
        // The blueprint is shared and outlives a single test, so its own values are kept for
        // TearDown. A key that was absent is kept as an empty optional, since restoring it means
        // removing it, not writing some default.
        for (const char* key : kTimes) {
            Value value;
            shipped_.push_back(invariable.TryGetValue(key, value) ? std::optional(value)
                                                                  : std::nullopt);
            invariable.SetItem(key, Value(uint64_t{600}));
        }
    }
    // Puts the blueprint back before the town is released. Without this, later tests in the same
    // process would build and upgrade with the 600 s set here.
    void TearDown() override {
        ReadWriteIndexer& invariable = Print()->Invariable();
        for (size_t i = 0; i < shipped_.size(); ++i) {
            if (shipped_[i])
                invariable.SetItem(kTimes[i], *shipped_[i]);
            else
                invariable.Remove(kTimes[i]);
        }
        log_.reset();
        script_.reset();
    }
    // The position in this array pairs a key with its kept value in shipped_, so SetUp and
    // TearDown must both walk it in the same order.
    static constexpr const char* kTimes[] = {"time.build", "time.upgrade"};
    static std::shared_ptr<Blueprint> Print() {
        return EntityManager::GetBlueprint(EntityType::BUILDING, 10, true);
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    Session& TheSession() { return script_->Town().TheSession(); }
    // The House under that label in the state, listed in "buildings" unless unlisted.
    Simulated& House(const char* label, const char* state, bool listed = true) {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, 10, &id, true);
        if (listed) {
            DictPtr entry = Dictionary::Create();
            entry->Set("label", label);
            entry->Set("did", 10);
            entry->Set("build_finish_time", 1);
            Buildings()->Add(entry);
        }
        return *World().CreateSimulated(entity, EntityManager::BuildingActions->at(state).get(),
                                        platform::Vector2(40, 40));
    }
    // A House being built by a worker from the spawner; placing it records it, unless unlisted.
    Simulated& Site(const char* label, bool listed = true) {
        // Created unlisted on purpose: placing the footprint writes the record, and a listed house
        // would end up with two entries under one label.
        Simulated& site = House(label, "placing", false);
        site.SetFootprint(&World(), true);
        std::shared_ptr<Simulated> worker = World().SpawnWorker(site);
        // Remembered so that ReturnsToWorker can later look for commands addressed to this worker.
        worker_ = worker->Id();
        World().Router().Send(EmployCommand::Create(Identity::Null(), site.Id(), worker->Id()));
        Steps(3);
        // The record can be taken out only after it has been written by the placing, so this comes
        // last. The live building is left as it is.
        if (!listed)
            for (size_t i = 0; i < Buildings()->Count(); ++i)
                if (Buildings()->Get(i).AsDictionary()->Get("label").AsString() == label)
                    Buildings()->RemoveAt(i);
        return site;
    }
    // Starts the rent as a player would, by a click on an inactive house. The steps let the
    // command arrive and the state change follow.
    Simulated& Renting(const char* label) {
        Simulated& house = House(label, "inactive");
        World().Router().Send(
            std::make_shared<Command>(Command::TYPE::CLICKED, Identity::Null(), house.Id()));
        Steps(3);
        return house;
    }
    // The two steps before the action let the house settle in its active state, and the three
    // after it let the upgrade begin. The worker is not remembered here, so a test that counts
    // returns must set worker_ itself.
    Simulated& Upgrading(const char* label) {
        Simulated& house = House(label, "active");
        Steps(2);
        TheGame().ModifyGameStateSimulated(house, std::make_shared<UpgradeStartAction>(house));
        Steps(3);
        return house;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(TheSession());
    }
    // Gives the list held in the game state, not a copy: entries added or removed through it
    // change what the speed-up finds.
    ListPtr Buildings() {
        return MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "buildings",
                                 ListKind::Any);
    }
    // Matches by label and gives null when the building has no entry, which the test of a missing
    // record relies on.
    DictPtr Saved(const Simulated& building) {
        for (const Value& entry : *Buildings())
            if (entry.AsDictionary()->Get("label").AsString() == building.Id().Describe())
                return entry.AsDictionary();
        return nullptr;
    }
    std::string SavedText(const Simulated& building, const char* key) {
        DictPtr entry = Saved(building);
        return entry && entry->ContainsKey(key) ? Json::Write(entry->Get(key)) : "<none>";
    }
    // Finds the name by comparing pointers, which works because buildings share the state objects
    // held in this table.
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    uint64_t Now() { return MVUtils::EpochTime(); }
    KXGUIScreen* Top() { return KXUIBuilder::PeekTopScreen(); }
    // Counts by cancelling, so the counted commands are gone afterwards and a second call reports
    // just what was sent since.
    int ReturnsToWorker(const Simulated& building) {
        return World().Router().CancelMatching(Command::TYPE::RETURN, building.Id(), worker_,
                                               nullptr);
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    std::vector<std::optional<Value>> shipped_;
    Session::TimebarMixin mixin_;
    Identity worker_ = Identity::Null();
};

TEST_F(TimebarSpeedUpTest, ARentIsShortenedOrFinished) {
    Simulated& house = Renting("h1");
    ASSERT_EQ(StateOf(house), "producing");
    const uint64_t ready = house.timebarMixinArgs.completeTime;
    ASSERT_EQ(ready, Now() + 1800);

    // Ten minutes take 600 s off the 1800 s rent and leave 1200 s, which is exactly the 20 minutes
    // of the next reward. That pins the boundary: a reward equal to the time left finishes the
    // rent instead of leaving a timer of zero.
    mixin_.VideoSpeedUp(TheSession(), house, 10);
    EXPECT_EQ(house.GetEntity<PeriodicProductionDecorator>()->ProductReadyTime(), ready - 600);
    EXPECT_EQ(house.timebarMixinArgs.completeTime, ready - 600);
    EXPECT_EQ(SavedText(house, "rent_ready_time"), std::to_string(ready - 600));
    EXPECT_EQ(StateOf(house), "producing");

    // Exactly the minutes left: finished now.
    mixin_.VideoSpeedUp(TheSession(), house, 20);
    EXPECT_EQ(house.GetEntity<PeriodicProductionDecorator>()->ProductReadyTime(), Now());
    EXPECT_EQ(SavedText(house, "rent_ready_time"), std::to_string(Now()));
    EXPECT_EQ(StateOf(house), "produced");
}

TEST_F(TimebarSpeedUpTest, AnUpgradeIsShortenedOrFinishedWithTheWorkerSentHome) {
    Simulated& house = Upgrading("h1");
    ASSERT_EQ(StateOf(house), "upgrading");
    worker_ = *Simulated::Building::Employee(house);
    auto erectable = house.GetEntity<ErectableDecorator>();
    const uint64_t done = *erectable->UpgradeCompleteTime();
    // Makes sure that one minute is less than what is left. Otherwise the first reward would
    // finish the upgrade and the shortening would go untested.
    ASSERT_GT(done, Now() + 60);

    mixin_.VideoSpeedUp(TheSession(), house, 1);
    // The decorator and the record each hold a complete time and a finish time for an upgrade, and
    // both must move by the same 60 s.
    EXPECT_EQ(erectable->UpgradeCompleteTime(), done - 60);
    EXPECT_EQ(erectable->UpgradeFinishTime(), done - 60);
    EXPECT_EQ(house.timebarMixinArgs.completeTime, done - 60);
    EXPECT_EQ(SavedText(house, "upgrade_complete_time"), std::to_string(done - 60));
    EXPECT_EQ(SavedText(house, "upgrade_finish_time"), std::to_string(done - 60));

    // A house that was never upgraded may have no level, which counts as 0 here, so the finish is
    // expected to make it 1.
    const int32_t level = erectable->UpgradeLevel().value_or(0);
    // Clearing these makes the count of 1 at the end belong to the finish alone.
    ReturnsToWorker(house);  // the upgrade's own
    mixin_.VideoSpeedUp(TheSession(), house, 1000);
    EXPECT_EQ(StateOf(house), "inactive");
    EXPECT_FALSE(house.timebarMixinArgs.hasTimebar);
    EXPECT_EQ(erectable->UpgradeCompleteTime(), Now());
    EXPECT_EQ(erectable->UpgradeLevel(), level + 1);
    EXPECT_EQ(SavedText(house, "upgrade_level"), std::to_string(level + 1));
    // The finish time is removed from the record, not set to now: a saved one would describe an
    // upgrade still under way.
    EXPECT_EQ(SavedText(house, "upgrade_finish_time"), "<none>");
    EXPECT_EQ(ReturnsToWorker(house), 1);
}

// Follows the upgrade's pattern, with one difference in the record: a finished construction keeps
// its build_finish_time, moved to the current time. No returns are cleared beforehand, so the
// single one counted at the end is the total for the whole test.
TEST_F(TimebarSpeedUpTest, AConstructionIsShortenedOrFinishedWithTheWorkerSentHome) {
    Simulated& site = Site("s1");
    ASSERT_TRUE(site.timebarMixinArgs.hasTimebar);
    auto erectable = site.GetEntity<ErectableDecorator>();
    const uint64_t done = *erectable->ErectionCompleteTime();
    ASSERT_GT(done, Now() + 60);

    mixin_.VideoSpeedUp(TheSession(), site, 1);
    EXPECT_EQ(erectable->ErectionCompleteTime(), done - 60);
    EXPECT_EQ(site.timebarMixinArgs.completeTime, done - 60);
    EXPECT_EQ(SavedText(site, "build_finish_time"), std::to_string(done - 60));

    mixin_.VideoSpeedUp(TheSession(), site, 1000);
    EXPECT_EQ(StateOf(site), "inactive");
    EXPECT_FALSE(site.timebarMixinArgs.hasTimebar);
    EXPECT_EQ(erectable->ErectionCompleteTime(), Now());
    EXPECT_EQ(SavedText(site, "build_finish_time"), std::to_string(Now()));
    EXPECT_EQ(ReturnsToWorker(site), 1);
}

TEST_F(TimebarSpeedUpTest, AnOverdueTimerFinishesAndARewardOfNothingChangesNothing) {
    Simulated& site = Site("s1");
    const uint64_t done = *site.GetEntity<ErectableDecorator>()->ErectionCompleteTime();
    const std::string saved = SavedText(site, "build_finish_time");
    // Remembered because an acknowledgement shows as a new top screen. The same pointer afterwards
    // means nothing was opened, a different one means the reward was announced.
    KXGUIScreen* top = Top();
    // Zero is the boundary and -5 checks that a negative amount does not push the end later.
    for (int32_t amount : {0, -5}) {
        SCOPED_TRACE(amount);
        mixin_.VideoSpeedUp(TheSession(), site, amount);
        EXPECT_EQ(site.GetEntity<ErectableDecorator>()->ErectionCompleteTime(), done);
        EXPECT_EQ(SavedText(site, "build_finish_time"), saved);
        EXPECT_EQ(Top(), top);  // no acknowledgement
    }
    // Past its end, one minute is more than the nothing left.
    script_->Town().Clock().Advance(static_cast<double>(done - Now()) + 30);
    // The clock now stands 30 s past the end, and no step has run since, so the site is still
    // under construction and the reward is what finishes it.
    mixin_.VideoSpeedUp(TheSession(), site, 1);
    EXPECT_EQ(StateOf(site), "inactive");
    // The end is written as the current time, 30 s after the planned one, and not left at the old
    // value.
    EXPECT_EQ(site.GetEntity<ErectableDecorator>()->ErectionCompleteTime(), Now());
    EXPECT_NE(Top(), top);  // acknowledged
}

// A missing record does not stop the reward. The live building is finished first, the gap is
// logged as an error, and a full entry is then written from the live state, as the did shows,
// which the test never put there itself.
TEST_F(TimebarSpeedUpTest, ABuildingWithoutItsRecordChangesAndGetsOneFromTheLiveObject) {
    Simulated& site = Site("s1", false);
    ASSERT_EQ(Saved(site), nullptr);
    mixin_.VideoSpeedUp(TheSession(), site, 1000);
    EXPECT_EQ(StateOf(site), "inactive");
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Error, "TimebarMixin.SpeedUp - No entry for " +
                                                              site.Id().Describe() +
                                                              ", written from the live building"));
    ASSERT_NE(Saved(site), nullptr);
    EXPECT_EQ(SavedText(site, "build_finish_time"), std::to_string(Now()));
    EXPECT_EQ(SavedText(site, "did"), "10");
}

TEST_F(TimebarSpeedUpTest, TheWatchAdHandlerShowsTheVideoAndItsRewardSpeedsUp) {
    auto log = std::make_shared<RecordingWorldBars::Log>();
    // Replaces the bar service for this test alone, and must be in place before the mixin is
    // activated, or the request would not reach the log.
    ScopedService<WorldBarService> bars(std::make_unique<RecordingWorldBars>(log));
    Simulated& site = Site("s1");
    const uint64_t done = *site.GetEntity<ErectableDecorator>()->ErectionCompleteTime();
    KXUpsightADManager ads(&TheSession());
    TheGame().selected = &site;

    ASSERT_TRUE(mixin_.ActivateOnSelected(TheSession(), site, 0));
    // Whether a video is ready is looked up when the bar is requested, so the handler is empty
    // here and a second activation is needed after the content becomes ready.
    EXPECT_FALSE(log->timebars.back().onWatchAd);  // no video ready
    platform::AdService::SetContentReady(Session::TimebarMixin::AD_SCOPE, true);
    ASSERT_TRUE(mixin_.ActivateOnSelected(TheSession(), site, 0));
    ASSERT_TRUE(log->timebars.back().onWatchAd);
    log->timebars.back().onWatchAd();
    EXPECT_EQ(ads.currentContentScope, Session::TimebarMixin::AD_SCOPE);
    // The show point begins with the same prefix even though this building is under construction
    // and not renting.
    EXPECT_EQ(ads.callData->at("adShowPoint"), "Accelerate_rent_" + site.Entity()->Name().value());
    EXPECT_EQ(TheGame().selected, nullptr);  // back to play

    // The reward is set by hand and released by the validated signature, as if the video had been
    // watched: 2 minutes take 120 s off the end.
    ads.pendingReward.quantity = 2;
    ads.SignatureValidated(true);
    EXPECT_EQ(site.GetEntity<ErectableDecorator>()->ErectionCompleteTime(), done - 120);
    // back() is the bar of the second activation. It stays open although the selection was dropped
    // when the video started.
    EXPECT_EQ(log->bars.back()->closes, 0);  // shortened: the bar stays

    // Far more than the time left, so the site is finished. The bar must then go, and its complete
    // actions are removed so that closing it does not also run the ordinary finish.
    ads.pendingReward.quantity = 1000;
    ads.SignatureValidated(true);
    EXPECT_EQ(StateOf(site), "inactive");
    EXPECT_EQ(log->bars.back()->completeActionsRemoved, 1);
    EXPECT_EQ(log->bars.back()->closes, 1);  // finished: no bar
    // Readiness is static state of the ad service and not part of the town, so it is switched off
    // again for the tests that follow.
    platform::AdService::SetContentReady(Session::TimebarMixin::AD_SCOPE, false);
}

}  // namespace
}  // namespace town::test

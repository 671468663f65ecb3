/*
 * Play time at a level is driven here with chosen second counts: check-ins add the gaps between
 * them, a level-up turns the total into reported minutes, and the saved form carries the counters.
 * Since times are passed in as numbers, no test has to wait. A recording analytics object stands
 * at the end of the path and keeps what the registrar reports.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/BuildingUnlocksAction.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "gamestate/actions/LevelUpAction.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/PlaytimeRegistrar.h"

namespace town::test {
namespace {

// Overrides the one report the registrar sends, so that calls made inside Process can be read back
// as tuples of level, wall minutes and play minutes.
class RecordingAnalytics : public KXAnalytics {
  public:
    void LogLevelPlaytime(int32_t level, int32_t wall, int32_t play) override {
        reports.emplace_back(level, wall, play);
    }
    std::vector<std::tuple<int32_t, int32_t, int32_t>> reports;
};

// From 1000 to 1300 is exactly 300 seconds and counts. From 1300 to 1601 is 301 and adds nothing,
// though the check-in still moves to 1601.
TEST(PlaytimeRegistrarTest, CheckInsCountGapsUpTo300Seconds) {
    PlaytimeRegistrar registrar(1, 0, 1000, 0);
    registrar.UpdatePlaytime(1300);
    registrar.UpdatePlaytime(1601);
    EXPECT_EQ(registrar.PlaytimeAtLevel(), 300u);
    EXPECT_EQ(registrar.LastPlaytimeCheckin(), 1601u);
    registrar.UpdatePlaytime(1500);  // earlier: nothing counted, the check-in moves back
    EXPECT_EQ(registrar.PlaytimeAtLevel(), 300u);
    EXPECT_EQ(registrar.LastPlaytimeCheckin(), 1500u);
}

TEST(PlaytimeRegistrarTest, MinutesRoundHalvesToEven) {
    // 90 s is 1.5 minutes and goes up to 2, while 150 s is 2.5 and goes down to 2; 89 s is below
    // the half and gives 1.
    const std::pair<uint64_t, int32_t> cases[] = {{89, 1}, {90, 2}, {150, 2}, {0, 0}};
    for (const auto& [seconds, minutes] : cases)
        EXPECT_EQ(PlaytimeRegistrar::Minutes(seconds), minutes) << seconds;
}

TEST(PlaytimeRegistrarTest, ALevelUpReportsEachFinishedLevel) {
    // One clock reading serves the start, the last check-in and the action, so the result is
    // exact: a gap one second longer would make 151 s, which rounds to 3.
    const uint64_t now = MVUtils::EpochTime();
    PlaytimeRegistrar registrar(4, now - 600, now - 10, 140);
    RecordingAnalytics analytics;
    registrar.Process(LevelUpAction(6, nullptr, now), 6, &analytics);
    ASSERT_EQ(analytics.reports.size(), 2u);
    EXPECT_EQ(analytics.reports[0],
              std::make_tuple(4, 10, 2));  // 140 s + the 10 s gap: 2.5 rounds to 2
    // Level 5 began and ended within the same jump from 4 to 6, so it is reported with no time at
    // all.
    EXPECT_EQ(analytics.reports[1], std::make_tuple(5, 0, 0));
    EXPECT_EQ(registrar.Level(), 6);
    EXPECT_EQ(registrar.PlaytimeAtLevel(), 0u);

    // A record neither user-initiated nor a level-up changes nothing.
    PlaytimeRegistrar idle(2, 0, 5, 7);
    idle.Process(BuildingUnlocksAction({}), 3, &analytics);
    EXPECT_EQ(idle.LastPlaytimeCheckin(), 5u);
    EXPECT_EQ(idle.Level(), 2);
}

TEST(PlaytimeRegistrarTest, SavedForm) {
    // The saved form has no "time_at", which loads as 0 rather than failing.
    PlaytimeRegistrar loaded =
        PlaytimeRegistrar::FromDict(Json::Parse(R"({"level":3,"last":9})").AsDictionary());
    EXPECT_EQ(loaded.PlaytimeAtLevel(), 0u);
    EXPECT_EQ(loaded.LastPlaytimeCheckin(), 9u);
    DictPtr state = Json::Parse(R"({"playtime":{"debug_add_time":5}})").AsDictionary();
    // The whole "playtime" entry is replaced, so "debug_add_time" is gone afterwards.
    PlaytimeRegistrar::ApplyToGameState(state, 2, 10, 11, 12);
    EXPECT_EQ(Json::Write(state->Get("playtime")),
              R"({"level":2,"wts_start":10,"last":11,"time_at":12})");
}

}  // namespace
}  // namespace town::test

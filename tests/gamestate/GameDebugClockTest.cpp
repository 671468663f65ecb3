// The debug menu's time controls on a game: added time and the fast-forward of the debug clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/GameFixture.h"
#include "platform/services/Clock.h"
#include "services/sync/KXSettings.h"
#include "support/FakeClock.h"

namespace town::test {
namespace {

// Puts a fake clock under the game, so elapsed time is exact and moves only when a test advances
// it.
class GameDebugClockTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Clock::SetSource(clock_);
        MVUtils::SetUtcNow(MVUtils::EPOCH);
        // At this rate 10 seconds of the fake clock become 500 seconds of the debug clock.
        MVUtils::SetTimeMultiplier(50.0f);
    }
    void TearDown() override {
        // The clock source is static and outlives the test, so the fake one is taken out before
        // the rest is torn down.
        platform::Clock::SetSource(nullptr);
        GameFixture::TearDown();
    }

    // A saving game whose playtime record holds the extra entries (JSON members after "level").
    std::unique_ptr<Game> GameWith(const std::string& playtimeExtra) {
        // The extra text must be empty or start with a comma: ,"debug_add_time":500 yields a
        // playtime of {"level":1,"debug_add_time":500}.
        std::unique_ptr<Game> game = MakeGame(
            Json::Parse(R"({"farm":{"resources":[]},"playtime":{"level":1)" + playtimeExtra + "}}")
                .AsDictionary());
        // The tests read game.json back, so the game must be allowed to save.
        game->CanSave = true;
        return game;
    }
    static DictPtr Playtime(const Game& game) {
        return game.gameState->Get("playtime").AsDictionary();
    }
    // A count of seconds in a playtime record; 999 when absent.
    static uint64_t Seconds(const DictPtr& playtime, const char* key) {
        // No case expects 999, so a missing entry fails the comparison instead of passing as zero.
        return MVUtils::TryLoadNullableUlong(playtime, key).value_or(999);
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

TEST_F(GameDebugClockTest, AddedTimeAccumulatesIntoTheClockAndTheSave) {
    // seconds is what the call adds; total is what must stand afterwards in the record, the static
    // offset and the saved file.
    struct Case {
        const char* name;
        std::string playtimeExtra;
        uint64_t seconds, total;
    };
    // A null entry counts as zero, and a saved 500 plus 3600 gives 4100. In the last row kMax - 5
    // plus 10 would wrap around to 4, so the sum has to stop at kMax.
    const Case cases[] = {
        {"absent", "", 3600, 3600},
        {"null", R"(,"debug_add_time":null)", 10, 10},
        {"saved 500", R"(,"debug_add_time":500)", 3600, 4100},
        {"stops at the largest count", R"(,"debug_add_time":)" + std::to_string(kMax - 5), 10,
         kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows save to the same player's folder. Without the deletion, a row that saved
        // nothing would read the file of the row before.
        platform::FileSystem::DeleteFile(temp_.Join("cache/p1/game.json"));
        std::unique_ptr<Game> game = GameWith(c.playtimeExtra);
        game->AddTimeToSimulation(c.seconds);
        EXPECT_EQ(Seconds(Playtime(*game), "debug_add_time"), c.total);
        // The offset is set to the new total, not raised by the seconds: the saved 500 is included
        // although the static never held it.
        EXPECT_EQ(MVUtils::AddTimeOffset.load(), c.total);
        const DictPtr saved = Json::Parse(ReadCache("game.json")).AsDictionary();
        EXPECT_EQ(Seconds(saved->Get("playtime").AsDictionary(), "debug_add_time"), c.total);
        EXPECT_EQ(ReadCache("timestamp"), "<none>");  // saved without a timestamp
    }
}

TEST_F(GameDebugClockTest, AddedTimeOfTheWrongKindNamesTheKey) {
    std::unique_ptr<Game> game = GameWith(R"(,"debug_add_time":"soon")");
    // Caught by hand because the message matters: it has to name the damaged key.
    try {
        game->AddTimeToSimulation(10);
        FAIL() << "no failure";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("debug_add_time"), std::string::npos)
            << error.what();
    }
    // The bad entry is found before anything is changed, so neither the static offset nor the save
    // file is touched.
    EXPECT_EQ(MVUtils::AddTimeOffset.load(), 0u);
    EXPECT_EQ(ReadCache("game.json"), "<none>");
}

// Begun keeps the real time as text and reseeds the debug clock, which then runs 50 times as
// fast as the real one while the game reads it; Finished banks the lead.
TEST_F(GameDebugClockTest, AFastForwardBanksTheDebugClocksLead) {
    std::unique_ptr<Game> game = GameWith(R"(,"adjusted_debug_time":70)");
    // If Begun kept this seed, the debug clock would still be in 2019 at the finish, behind the
    // recorded start, and no lead would be banked.
    MVUtils::SetUtcNow(DateTime(2019, 1, 1, DateTimeKind::Utc));  // an old seed
    game->FastForwardSimulationBegun();
    // The start comes from the fake clock, not from the old seed.
    EXPECT_EQ(Playtime(*game)->Get("fast_forward_start_time"),
              Value("2020-01-01T00:00:00.0000000Z"));
    EXPECT_NE(ReadCache("game.json").find("fast_forward_start_time"), std::string::npos);

    MVUtils::isFastForwarding = true;
    const uint64_t before = MVUtils::EpochTime();  // the frame's read takes the new seed
    clock_->Advance(10);
    // 10 real seconds at a multiplier of 50.
    EXPECT_EQ(MVUtils::EpochTime() - before, 500u);
    game->FastForwardSimulationFinished();

    EXPECT_FALSE(MVUtils::isFastForwarding.load());
    // The lead of 500 is added to the 70 already banked.
    EXPECT_EQ(Seconds(Playtime(*game), "adjusted_debug_time"), 570u);
    EXPECT_EQ(MVUtils::FastForwardOffset.load(), 570u);
    // Removing the start is what keeps the second finish below from banking the same lead again.
    EXPECT_FALSE(Playtime(*game)->ContainsKey("fast_forward_start_time"));
    EXPECT_EQ(ReadCache("timestamp"), "<none>");
    // A second finish has no start left and adds nothing.
    game->FastForwardSimulationFinished();
    EXPECT_EQ(Seconds(Playtime(*game), "adjusted_debug_time"), 570u);
}

// Whatever the start looks like, Finished must lower the flag, remove the entry and leave a total.
// Only a start earlier than the debug clock adds to it.
TEST_F(GameDebugClockTest, FinishingWithoutAUsableStartAddsNothing) {
    // warned tells damage from absence: a missing or null start is passed over silently, while
    // text that is no date, or a number, is logged.
    struct Case {
        const char* name;
        const char* playtimeExtra;
        uint64_t total;
        bool warned;
    };
    // The fake clock reads 2020-01-01T00:00:00Z, and so does the freshly seeded debug clock.
    const Case cases[] = {
        {"no start, no total", "", 0, false},
        {"no start", R"(,"adjusted_debug_time":70)", 70, false},
        {"null start", R"(,"adjusted_debug_time":70,"fast_forward_start_time":null)", 70, false},
        {"a minute back", R"(,"fast_forward_start_time":"2019-12-31T23:59:00Z")", 60, false},
        {"without the zone mark", R"(,"fast_forward_start_time":"2019-12-31 23:59:00")", 60, false},
        {"after the reading", R"(,"fast_forward_start_time":"2030-01-01T00:00:00Z")", 0, false},
        {"not a date", R"(,"adjusted_debug_time":70,"fast_forward_start_time":"yesterday")", 70,
         true},
        {"a number", R"(,"fast_forward_start_time":1577836800)", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.ClearLines();
        // Seeded afresh for each row, so that a start of 23:59:00 the day before gives a lead of
        // exactly 60.
        MVUtils::SetUtcNow(MVUtils::EPOCH);
        MVUtils::isFastForwarding = true;
        std::unique_ptr<Game> game = GameWith(c.playtimeExtra);
        game->FastForwardSimulationFinished();
        EXPECT_FALSE(MVUtils::isFastForwarding.load());
        // Where neither entry was saved the total must be 0, not 999, so Finished writes the entry
        // even when it adds nothing.
        EXPECT_EQ(Seconds(Playtime(*game), "adjusted_debug_time"), c.total);
        EXPECT_EQ(MVUtils::FastForwardOffset.load(), c.total);
        // A damaged start is dropped too, so the next finish does not meet it again.
        EXPECT_FALSE(Playtime(*game)->ContainsKey("fast_forward_start_time"));
        EXPECT_EQ(
            log_.Contains(platform::LogLevel::Warning, "Ignoring damaged fast_forward_start_time"),
            c.warned);
    }
}

TEST_F(GameDebugClockTest, EachTimeControlIsRefusedInProduction) {
    struct Case {
        const char* name;
        void (*run)(Game&);
    };
    const Case cases[] = {
        {"AddTimeToSimulation", [](Game& game) { game.AddTimeToSimulation(3600); }},
        {"FastForwardSimulationBegun", [](Game& game) { game.FastForwardSimulationBegun(); }},
        {"FastForwardSimulationFinished", [](Game& game) { game.FastForwardSimulationFinished(); }},
    };
    for (const Case& c : cases) {
        // The run outside production is the control: it proves that the same call on the same
        // state does change something, so an unchanged state in production means a refusal.
        for (const bool production : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (production ? " in production" : " outside it"));
            // Saved and restored as a whole so that only the production flag differs.
            KXSettings::State settings = KXSettings::SaveState();
            settings.cirrantProduction = production;
            KXSettings::RestoreState(settings);
            log_.ClearLines();
            // The stored start gives each control something to disturb: Begun replaces it and
            // Finished removes it.
            std::unique_ptr<Game> game =
                GameWith(R"(,"fast_forward_start_time":"2019-06-01T00:00:00.0000000Z")");
            // Nonzero offsets reveal a control that resets them as well as one that adds to them.
            MVUtils::AddTimeOffset = 7;
            MVUtils::FastForwardOffset = 7;
            MVUtils::isFastForwarding = true;
            // Written out as text before the call, since the call may alter the dictionary in
            // place.
            const std::string before = Json::Write(Value(game->gameState));

            c.run(*game);
            const bool unchanged = Json::Write(Value(game->gameState)) == before &&
                                   MVUtils::AddTimeOffset == 7 && MVUtils::FastForwardOffset == 7 &&
                                   MVUtils::isFastForwarding;
            EXPECT_EQ(unchanged, production);
            EXPECT_EQ(
                log_.Contains(platform::LogLevel::Warning, "Debug operation refused in production"),
                production);
        }
    }
}

}  // namespace
}  // namespace town::test

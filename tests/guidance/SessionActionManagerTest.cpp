// Requested and postponed trackers and their obliteration by tag.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "platform/services/Clock.h"
#include "quests/ConstantCondition.h"
#include "support/PlainStep.h"

namespace town::test {
namespace {

// A step with only the shared keys, always ready to start, delayed by postpone seconds.
std::shared_ptr<PlainStep> AStep(float postpone = 0.0f) {
    return PlainStep::Make(
        Json::Parse(R"({"type":"text_prompt","postpone":)" + std::to_string(postpone) + "}")
            .AsDictionary(),
        std::make_shared<ConstantCondition>(1, true), 0, 1);
}

using Status = SessionActionTracker::StatusCode;

TEST(SessionActionManagerTest, ObliteratingATagReachesOnlyTrackersOfThatTag) {
    struct Case {
        std::optional<std::string> tag;
        std::vector<Status> after;  // of the trackers tagged "quest_1", "quest_2" and none
    };
    const Case cases[] = {
        {"quest_1", {Status::OBLITERATED, Status::REQUESTED, Status::REQUESTED}},
        {std::nullopt, {Status::REQUESTED, Status::REQUESTED, Status::OBLITERATED}},
        {"quest_3", {Status::REQUESTED, Status::REQUESTED, Status::REQUESTED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.value_or("(none)"));
        Game game;
        SessionActionManager manager;
        const std::optional<std::string> tags[] = {"quest_1", "quest_2", std::nullopt};
        for (const auto& tag : tags)
            manager.Request(std::make_shared<SessionActionTracker>(AStep()), game, tag);
        EXPECT_TRUE(manager.IsDirty());
        manager.ObliterateAnyTagged(c.tag, game);
        std::vector<Status> after;
        for (const auto& tracker : manager.AllActions()) after.push_back(tracker->Status());
        EXPECT_EQ(after, c.after);
    }
}

TEST(SessionActionManagerTest, ARequestKeepsTheTrackersOwnTagUnlessOverridden) {
    Game game;
    SessionActionManager manager;
    auto tracker = std::make_shared<SessionActionTracker>(AStep());
    manager.Request(tracker, game, "quest_5");
    manager.Request(tracker, game);
    EXPECT_EQ(tracker->Tag(), "quest_5");
    manager.Request(tracker, game, std::nullopt);
    EXPECT_EQ(tracker->Tag(), std::nullopt);
    // An obliterated tracker stays so.
    manager.Obliterate(tracker, game);
    manager.Obliterate(tracker, game);
    EXPECT_EQ(tracker->Status(), Status::OBLITERATED);
}

TEST(SessionActionManagerTest, ADelayedStepIsPostponedAtItsFirstRequestOnly) {
    Game game;
    SessionActionManager manager;
    auto delayed = std::make_shared<SessionActionTracker>(AStep(2.5f));
    manager.Request(delayed, game, "quest_1");
    EXPECT_EQ(delayed->Status(), Status::POSTPONED);
    EXPECT_EQ(delayed->Tag(), "quest_1");
    EXPECT_FALSE(manager.IsDirty());
    // The readied trackers come before the postponed ones.
    auto ready = std::make_shared<SessionActionTracker>(AStep());
    manager.Request(ready, game, "quest_1");
    EXPECT_EQ(ready->Status(), Status::REQUESTED);
    EXPECT_TRUE(manager.IsDirty());
    EXPECT_EQ(manager.AllActions(),
              (std::vector<std::shared_ptr<SessionActionTracker>>{ready, delayed}));
    // Requested again, the delayed step goes ahead.
    auto again = std::make_shared<SessionActionTracker>(AStep(2.5f));
    manager.Request(again, game);
    manager.Request(again, game);
    EXPECT_EQ(again->Status(), Status::REQUESTED);
    // A quest's obliteration reaches its postponed trackers too.
    manager.ObliterateAnyTagged("quest_1", game);
    EXPECT_EQ(delayed->Status(), Status::OBLITERATED);
    EXPECT_EQ(ready->Status(), Status::OBLITERATED);
    EXPECT_EQ(again->Status(), Status::REQUESTED);
    manager.ClearActions();
    EXPECT_TRUE(manager.AllActions().empty());
}

// A host on a fixed frame step gives the game its own clock: the delay runs on it alone, so the
// step goes ahead in the same frame however long the frames really took.
TEST(SessionActionManagerTest, AGameWithItsOwnGuidanceClockDelaysByThatClock) {
    Game game;
    int64_t now = 0;
    game.guidanceClock = [&now] { return now; };
    SessionActionManager manager;
    auto delayed = std::make_shared<SessionActionTracker>(AStep(2.5f));
    manager.Request(delayed, game);
    ASSERT_EQ(delayed->Status(), Status::POSTPONED);
    now = 24 * platform::Clock::kTicksPerSecond / 10;
    manager.OnUpdate(game);
    EXPECT_EQ(delayed->Status(), Status::POSTPONED);
    now = 25 * platform::Clock::kTicksPerSecond / 10;
    manager.OnUpdate(game);
    EXPECT_EQ(delayed->Status(), Status::REQUESTED);
}

}  // namespace
}  // namespace town::test

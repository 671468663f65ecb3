// Requested trackers and their obliteration by tag.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"
#include "support/PlainStep.h"

namespace town::test {
namespace {

// A step with only the shared keys, always ready to start.
std::shared_ptr<PlainStep> AStep() {
    return PlainStep::Make(Json::Parse(R"({"type":"text_prompt"})").AsDictionary(),
                           std::make_shared<ConstantCondition>(1, true), 0, 1);
}

using Status = SessionActionTracker::Status;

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
        for (const auto& tracker : manager.AllActions()) after.push_back(tracker->GetStatus());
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
    EXPECT_EQ(tracker->GetStatus(), Status::OBLITERATED);
}

}  // namespace
}  // namespace town::test

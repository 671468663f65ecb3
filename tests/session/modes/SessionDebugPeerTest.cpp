// The debug menu's two backend rows on the start-up road against the loopback peer: the
// daily-bonus calendar asked for one day after another, shown unless collected, and the server
// save reset to the shipped default town, which the session then plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "platform/services/FileSystem.h"
#include "session/modes/MenuModeFixture.h"
#include "session/modes/SessionDebug.h"

namespace town::test {
namespace {

using PeerJson = peer::ActionPeer::Json;

// Runs the debug menu against a backend peer in the same process, so a button press travels as a
// request and its reply comes back over later frames. The script starts a game on the road, set-up
// opens Options and then Debug, and the tests press buttons directly on the mode. They then step
// frames until a condition holds, since a reply does not arrive within the press. What the peer
// recorded, its requests and stored sessions, is compared with the state the session ends up in.
class SessionDebugPeerTest : public MenuModeFixture {
  protected:
    // The calendar starts collected, so the road shows no bonus of its own.
    std::string Script() override {
        return R"({"seed": 6, "clock": 1577836770, "dt": 0.1, "player": "debug-peer",
            "road": true,
            "backend": {
              "accounts": [{"tag": "debug-peer", "password": "pw-debug", "userId": "u-debug",
                            "authToken": "tok-debug", "deviceId": "dev-road-0001"}],
              "dailyBonus": )" +
               Calendar(true).dump() + R"(},
            "steps": [{"at": 0.0, "do": "new_game"}, {"at": 0.0, "do": "start_dialogs"},
                      {"at": 0.0, "do": "tour"},
                      {"at": 0.0, "do": "wait", "frames": 5}]})";
    }
    // The shipped six-day calendar, collected or not.
    static PeerJson Calendar(bool collected) {
        // If the shipped file cannot be read, the fallback is an empty object that gains only
        // alreadyCollected, so parsing does not fail on missing text.
        PeerJson calendar =
            PeerJson::parse(platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                                              "/content/Peer/DailyBonus.json")
                                .value_or("{}"));
        calendar["alreadyCollected"] = collected;
        return calendar;
    }
    void SetUp() override {
        MenuModeFixture::SetUp();
        // The mode object is looked up by name and not made by this fixture, so its day counter
        // could carry over from an earlier test.
        Debug().dailyBonusDay = 1;
        Enter("Options");
        Enter("Debug");
        ASSERT_STREQ(Mode(), "Session+SessionDebug");
    }

    peer::ActionPeer& Peer() { return *script_->Town().BackendPeer(); }
    Session::SessionDebug& Debug() {
        // The cast is unchecked and relies on the name Debug being registered with a SessionDebug.
        return *static_cast<Session::SessionDebug*>(Session::FindState("Debug")->state);
    }
    // Frames until the condition holds, at most 20 s of game time.
    bool FramesUntil(const std::function<bool()>& done) {
        // The script's dt is 0.1, so 200 frames make the 20 s. The condition is evaluated before
        // each frame and once more for the result, so it must have no side effects.
        for (int i = 0; i < 200 && !done(); ++i) Frames(1);
        return done();
    }
    // The days the calendar was asked for, in order.
    std::vector<int64_t> AskedDays() {
        std::vector<int64_t> days;
        for (const peer::ActionPeer::Request& request : Peer().Requests()) {
            const PeerJson& data = request.data;
            if (!data.is_object() || data.value("queryService", "") != "retrieveDailyBonusCalendar")
                continue;
            const PeerJson parameters = data.value("queryParameters", PeerJson::object());
            // A calendar request that names no day is still counted, as -1, which matches no
            // expected day.
            days.push_back(parameters.value("__day__", int64_t{-1}));
        }
        return days;
    }
    // The pointer is borrowed from the dialog queue and is null when there is no manager; use it
    // at once, before further frames can change the queue.
    const DialogInputData* QueuedDialog() {
        return TheGame().dialogPackageManager
                   ? TheGame().dialogPackageManager->PeekCurrentDialogInput().get()
                   : nullptr;
    }
};

TEST_F(SessionDebugPeerTest, TheDailyBonusRowAsksDayAfterDayAndShowsTheCalendarUnlessCollected) {
    struct Case {
        bool collected;
        int64_t askedDay;
        const char* mode;
    };
    // The rows build on each other: the first asks for day 1 and moves the counter to 2, which the
    // second then asks for.
    const Case cases[] = {
        {true, 1, "Session+SessionDebug"},
        {false, 2, "Session+ShowingDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.askedDay);
        Peer().SetDailyBonus(Calendar(c.collected));
        const size_t asked = AskedDays().size();
        Debug().Press(TheSession(), "increment_daily_bonus");
        // The counter moving on is the sign that the reply was handled: to 2 in the first row and
        // to 3 in the second. The extra frames give a queued dialog time to open.
        ASSERT_TRUE(FramesUntil([&] { return Debug().dailyBonusDay == c.askedDay + 1; }));
        Frames(3);
        ASSERT_EQ(AskedDays().size(), asked + 1);
        EXPECT_EQ(AskedDays().back(), c.askedDay);
        EXPECT_STREQ(Mode(), c.mode);
        // A dynamic_cast of a null pointer gives null, so an empty queue counts as no calendar
        // shown.
        EXPECT_EQ(dynamic_cast<const DailyBonusDialogInputData*>(QueuedDialog()) != nullptr,
                  !c.collected);
    }
}

TEST_F(SessionDebugPeerTest, DeleteServerGameUploadsTheDefaultTownAndThePlayerPlaysIt) {
    // Moves the money away from the default town's 500, so that finding 500 at the end proves the
    // town was replaced.
    Debug().Press(TheSession(), "add_money_button");
    ASSERT_GT(TheGame().resourceManager->Query(3), 500);
    const size_t saved = Peer().Sessions().size();
    Debug().Press(TheSession(), "delete_server_game_button");
    ASSERT_TRUE(FramesUntil([&] { return Peer().Sessions().size() > saved; }));
    const std::optional<std::string> park = platform::FileSystem::ReadAllText(
        std::string(TOWN_SOURCE_DIR) + "/content/Resources/Default/DefaultPark.json");
    ASSERT_TRUE(park);
    const PeerJson upload = Peer().Sessions().back();
    EXPECT_EQ(upload.value("label", ""), "game");
    EXPECT_EQ(upload["custom"], PeerJson::parse(*park));

    // The session starts over from the server, which now holds the default town.
    ASSERT_TRUE(FramesUntil([&] {
        // The game and the state are tested before use because either may be absent while the
        // session starts over.
        return TheSession().TheGame() && TheSession().TheState() &&
               std::string(Mode()) == "Session+Playing";
    }));
    EXPECT_EQ(TheGame().resourceManager->Query(3), 500);
    EXPECT_EQ(TheGame().resourceManager->Query(4), 1);
    const DictPtr farm = MVUtils::LoadDict(TheGame().gameState, "farm");
    EXPECT_EQ(MVUtils::LoadList(farm, "buildings", ListKind::Any)->Count(), 1u);
}

}  // namespace
}  // namespace town::test

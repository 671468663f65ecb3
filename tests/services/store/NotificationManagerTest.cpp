// Local notifications: the sheet and its scan, sending on triggers with a finishing time,
// cancelling, and the come-back reminders of every resume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LocalNotifications.h"
#include "services/store/NotificationManager.h"
#include "support/DatabaseFixture.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "world/simulation/Trigger.h"

namespace town {
namespace {

using platform::LocalNotifications;
using platform::LogLevel;

// Checks reminders from sheet row to scheduled request with a fake clock and a recording
// notification service. A trigger goes through ProcessTrigger, which updates the condition state
// of each reminder and sends the passed ones if the trigger carries a time and a label. Requests()
// and Cancelled() keep growing during a test, so the tests look at the last entry or at the part
// added since a remembered size. Labelled reminders and come-back reminders are tracked apart, and
// the tests check that cancelling one kind leaves the other alone.
constexpr int64_t kNow = 1'600'000'000;

// The clock source and the notification service are static, so both are set anew before each test.
// The sheet is loaded only by the tests that call LoadSheet(), which leaves the others free to add
// a different one.
class NotificationManagerTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        LocalNotifications::Reset();
        // Half a second past kNow, so fire times fall between whole seconds.
        clock_->SetUtcTicks(platform::Clock::kUnixEpochTicks +
                            kNow * platform::Clock::kTicksPerSecond +
                            platform::Clock::kTicksPerSecond / 2);
        platform::Clock::SetSource(clock_);
    }
    void TearDown() override {
        // The source is global, so the fake clock is taken out before the next test reads the
        // time.
        platform::Clock::SetSource(nullptr);
        DatabaseFixture::TearDown();
    }
    // Rows keyed 0 and 2: the gap lengthens the scan. The first reminds of a building begun,
    // the second of a craft started.
    std::unique_ptr<NotificationManager> LoadSheet() {
        AddSheet("Notifications",
                 "i_id,s_message,s_notification sound,s_condition type,s_condition simulated type\n"
                 "columns\n"
                 "0,Built!,ding,start_building,building\n"
                 "2,Crafted!,n/a,craft_start,building\n");
        EXPECT_TRUE(Load());
        return std::make_unique<NotificationManager>(db_);
    }
    // A trigger of that type about a building, with a fire time and label when one is given.
    static TriggerPtr With(const char* type, int64_t fireSeconds, const char* label) {
        DictPtr data = Dictionary::Create();
        data->Set("simulated_type", "building");
        if (label) {
            // The time travels as date text in whole seconds. The half second in the delays comes
            // from the clock alone.
            data->Set(NotificationManager::NOTIFICATION_TIME,
                      MVUtils::EpochToDateTime(fireSeconds).ToString());
            data->Set(NotificationManager::NOTIFICATION_LABEL, label);
        }
        return std::make_shared<Trigger>(type, data);
    }
    // The texts in the order of sending, which lets one comparison check both content and order.
    static std::vector<std::string> Subtitles() {
        std::vector<std::string> subtitles;
        for (const LocalNotifications::Scheduled& sent : LocalNotifications::Requests())
            subtitles.push_back(sent.subtitle);
        return subtitles;
    }

    std::shared_ptr<test::FakeClock> clock_ = std::make_shared<test::FakeClock>();
    Game game_;
};

TEST_F(NotificationManagerTest, ReadsEveryRowOfTheSheet) {
    auto manager = LoadSheet();
    ASSERT_EQ(manager->Notifications().size(), 2u);
    EXPECT_EQ(manager->Notifications()[0].message, "Built!");
    EXPECT_EQ(manager->Notifications()[0].sound, "ding");
    // The condition's id is 1 although the row's key is 2, so the id does not come from the sheet
    // key.
    EXPECT_EQ(Json::Write(Value(manager->Notifications()[1].loadableCondition)),
              R"({"id":1,"type":"craft_start","simulated_type":"building"})");
    // Each has its own condition state, not passed yet.
    ASSERT_NE(manager->Notifications()[1].conditions, nullptr);
    EXPECT_FALSE(manager->Notifications()[1].Passed());
}

TEST_F(NotificationManagerTest, AMissingSheetIsLoggedAndGivesNone) {
    // Another sheet is loaded so that the database itself works and only the wanted sheet is
    // absent.
    AddSheet("Other", "i_id\ncolumns\n0\n");
    ASSERT_TRUE(Load());
    NotificationManager manager(db_);
    EXPECT_TRUE(manager.Notifications().empty());
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Notifications"));
}

TEST_F(NotificationManagerTest, APassedConditionWaitsForATriggerWithTimeAndLabel) {
    auto manager = LoadSheet();
    // This trigger meets the start_building condition but has no time or label. The reminder is
    // marked as passed and nothing is scheduled.
    manager->ProcessTrigger(With("NewBuildingAction", 0, nullptr), game_);
    EXPECT_TRUE(LocalNotifications::Requests().empty());
    EXPECT_TRUE(manager->Notifications()[0].Passed());
    EXPECT_FALSE(manager->Notifications()[1].Passed());

    // The condition does not pass on this trigger, but the state stayed passed.
    manager->ProcessTrigger(With("other", kNow + 11, "build:b1"), game_);
    ASSERT_EQ(LocalNotifications::Requests().size(), 1u);
    const LocalNotifications::Scheduled sent = LocalNotifications::Requests()[0];
    EXPECT_EQ(sent.subtitle, "Built!");
    EXPECT_EQ(sent.ticker, "Built!");
    EXPECT_EQ(sent.delaySeconds, 11);  // 10.5 s ahead, toward zero, plus 1
    EXPECT_EQ(manager->SentNotifications().at("build:b1"), sent.id);
    // Sending puts the condition back to not passed. Without that, each later trigger with a time
    // and label would send the reminder again, which the repeated trigger below rules out.
    EXPECT_FALSE(manager->Notifications()[0].Passed());

    manager->ProcessTrigger(With("other", kNow + 11, "build:b1"), game_);
    EXPECT_EQ(LocalNotifications::Requests().size(), 1u);
}

TEST_F(NotificationManagerTest, DelaysCountWholeSecondsTowardZeroPlusOne) {
    auto manager = LoadSheet();
    // Worked through: 10.5 becomes 10 and then 11, -5.5 becomes -5 and then -4, -0.5 becomes 0 and
    // then 1. Rounding down instead would give -5 and 0 for the last two.
    struct Case {
        int64_t fire;
        int64_t delay;
    };
    // The clock stands half a second past kNow: 10.5 s ahead, 5.5 s past, 0.5 s past.
    for (const Case& c : {Case{kNow + 11, 11}, Case{kNow - 5, -4}, Case{kNow, 1}}) {
        // Each turn meets the craft condition afresh, since the send before it cleared the state.
        // One request is added a turn, and back() is the one for this case.
        manager->ProcessTrigger(With("CraftStartAction", c.fire, "craft:c1"), game_);
        EXPECT_EQ(LocalNotifications::Requests().back().delaySeconds, c.delay) << c.fire;
    }
}

TEST_F(NotificationManagerTest, CancellingTakesTheNewestIdOfALabel) {
    auto manager = LoadSheet();
    manager->ProcessTrigger(With("NewBuildingAction", kNow + 60, "build:b1"), game_);
    // The same label again: a second request is scheduled, and the label now leads to the newer
    // id. The first request is not cancelled by this.
    manager->ProcessTrigger(With("NewBuildingAction", kNow + 90, "build:b1"), game_);
    ASSERT_EQ(LocalNotifications::Requests().size(), 2u);
    const int32_t newest = LocalNotifications::Requests()[1].id;

    manager->CancelNotification("build:b1");
    // The label was removed by the first cancel, so this call finds nothing, as does the unknown
    // label after it. Just one id ends up cancelled.
    manager->CancelNotification("build:b1");
    manager->CancelNotification("never");
    EXPECT_EQ(LocalNotifications::Cancelled(), (std::vector<int32_t>{newest}));
    EXPECT_TRUE(manager->SentNotifications().empty());
}

TEST_F(NotificationManagerTest, MoreThan63LabelsWarnButStillSchedule) {
    auto manager = LoadSheet();
    // The labels must differ, because sent reminders are kept by label and a repeated one would
    // not raise their number. The 64th label takes it past 63.
    for (int i = 0; i < 64; ++i) {
        const std::string label = "build:" + std::to_string(i);
        manager->ProcessTrigger(With("NewBuildingAction", kNow + 60, label.c_str()), game_);
    }
    EXPECT_EQ(LocalNotifications::Requests().size(), 64u);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Warning: Local Notification Overflow. Can Not exceed 64"));
}

TEST_F(NotificationManagerTest, EachReminderIsSentByItsOwnConditionOnly) {
    auto manager = LoadSheet();
    // Both reminders ask for a building, so only the condition type tells them apart. The craft is
    // triggered first although its row comes second, which shows that the order follows the
    // triggers and not the sheet.
    manager->ProcessTrigger(With("CraftStartAction", kNow + 30, "craft:c1"), game_);
    manager->ProcessTrigger(With("NewBuildingAction", kNow + 30, "build:b1"), game_);
    EXPECT_EQ(Subtitles(), (std::vector<std::string>{"Crafted!", "Built!"}));
    EXPECT_EQ(manager->SentNotifications().size(), 2u);
}

TEST_F(NotificationManagerTest, TheScanStopsAfterAsManyMissingKeysAsRows) {
    struct Case {
        const char* rows;
        std::vector<std::string> messages;
        bool logged;
    };
    // With two rows, two missing keys are still tolerated. In the second case keys 0 and 2 are
    // missing while 1 and 3 are found, so both rows are read and nothing is logged. In the last
    // case the scan gives up before it gets to key 5, and the list stays empty.
    const Case cases[] = {
        {"0,A,n/a,start_building,building\n1,B,n/a,start_building,building\n", {"A", "B"}, false},
        {"1,A,n/a,start_building,building\n3,B,n/a,start_building,building\n", {"A", "B"}, false},
        // Keys 0 to 3 are looked at: two rows and two missing keys, so 100 is never reached.
        {"0,A,n/a,start_building,building\n100,B,n/a,start_building,building\n", {"A"}, true},
        {"5,A,n/a,start_building,building\n7,B,n/a,start_building,building\n", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // A capture for each case, so an error logged by one case cannot satisfy the check of the
        // next.
        test::LogCapture log;
        listed_.clear();
        AddSheet("Notifications",
                 std::string("i_id,s_message,s_notification sound,s_condition type,s_condition "
                             "simulated type\ncolumns\n") +
                     c.rows);
        // Each case reads its sheet into a new database, because db_ lasts for the whole test and
        // is shared by all turns of the loop.
        DatabaseManager database;
        database.Initialize();
        ASSERT_TRUE(Load());  // writes the sheet list
        ASSERT_TRUE(database.LoadDatabaseFromCSV("Database_LookUp.csv"));
        NotificationManager manager(database);
        std::vector<std::string> messages;
        for (const Notification& notification : manager.Notifications())
            messages.push_back(notification.message);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Notifications: rows not numbered from 0"),
                  c.logged);
    }
}

TEST_F(NotificationManagerTest, EveryResumeReplacesTheComeBackRemindersByTheLevel) {
    auto manager = LoadSheet();
    manager->ProcessTrigger(With("NewBuildingAction", kNow + 60, "build:b1"), game_);
    const int32_t labelled = LocalNotifications::Requests()[0].id;
    // A level above 2 gets one reminder more. Going from 1 to 3 and back to 2 makes the set grow
    // and then shrink, so a leftover from the larger set would be noticed.
    struct Case {
        int32_t level;
        size_t reminders;
    };
    constexpr int64_t kDay = 24 * 3600;
    for (const Case& c : {Case{1, 7}, Case{3, 8}, Case{2, 7}}) {
        SCOPED_TRACE(c.level);
        const size_t before = LocalNotifications::Requests().size();
        // Copied before the cancel and the new set replace the ids. It is empty in the first turn,
        // as no come-back reminder has been sent yet.
        const std::vector<int32_t> earlier = manager->ComeBackNotifications();
        // The cancel has to come first: called after the new set was added, it would take that set
        // away as well.
        manager->CancelAllNotifications();
        manager->AddAnnoyingNotifications(c.level);
        const std::vector<LocalNotifications::Scheduled> all = LocalNotifications::Requests();
        // Requests() also holds the labelled reminder and the sets of earlier turns, so only the
        // entries past the remembered size belong to this turn.
        const std::vector<LocalNotifications::Scheduled> sent(all.begin() + before, all.end());
        ASSERT_EQ(sent.size(), c.reminders);
        EXPECT_EQ(manager->ComeBackNotifications().size(), c.reminders);
        std::vector<int64_t> delays;
        for (const LocalNotifications::Scheduled& one : sent) delays.push_back(one.delaySeconds);
        // Four reminders come 2.5 hours (9000 s) from now and at the same time on the next three
        // days. Three more come after 1, 3 and 7 full days, and the extra one shares the delay of
        // 3 days.
        std::vector<int64_t> expected = {9000, 9000 + kDay, 9000 + 2 * kDay, 9000 + 3 * kDay,
                                         kDay, 3 * kDay,    7 * kDay};
        if (c.level > 2) expected.push_back(3 * kDay);
        EXPECT_EQ(delays, expected);
        // The earlier set is cancelled, the labelled reminder never.
        std::vector<int32_t> cancelled = LocalNotifications::Cancelled();
        // The ids cancelled last must be exactly the earlier set, in its order. With an empty
        // earlier set both sides are empty.
        EXPECT_EQ(std::vector<int32_t>(cancelled.end() - earlier.size(), cancelled.end()), earlier);
        EXPECT_EQ(std::count(cancelled.begin(), cancelled.end(), labelled), 0);
    }
    // Only the labelled reminder is listed here; the come-back ones never enter this map.
    EXPECT_EQ(manager->SentNotifications().size(), 1u);
}

TEST_F(NotificationManagerTest, ANotificationFileGivesTheSameNotificationAsASheetRow) {
    test::TempFolder folder;
    const std::string path = folder.Path() + "/reminder.json";
    platform::FileSystem::WriteAllText(
        path, R"({"message":"Built!","notification_sound":"ding",)"
              R"("conditions":{"id":1,"type":"start_building","simulated_type":"building"}})");
    // The sheet only serves to build the manager. The notification below comes from the file
    // alone.
    auto manager = LoadSheet();
    Notification loaded = manager->LoadNotificationFromFile(path);
    EXPECT_EQ(loaded.message, "Built!");
    EXPECT_EQ(loaded.sound, "ding");
    ASSERT_NE(loaded.conditions, nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Loading Notification from file " + path));

    // Valid JSON, but a list where a dictionary is needed, so the failure is the cast and not the
    // parsing.
    platform::FileSystem::WriteAllText(path, "[1]");
    EXPECT_THROW(manager->LoadNotificationFromFile(path), InvalidCastException);
}

}  // namespace
}  // namespace town

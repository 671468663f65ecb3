// Local notifications: the sheet, sending on triggers with a finishing time, and cancelling.
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/LocalNotifications.h"
#include "services/store/NotificationManager.h"
#include "support/DatabaseFixture.h"
#include "support/FakeClock.h"
#include "world/simulation/Trigger.h"

namespace town {
namespace {

using platform::LocalNotifications;
using platform::LogLevel;

constexpr int64_t kNow = 1'600'000'000;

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
        platform::Clock::SetSource(nullptr);
        DatabaseFixture::TearDown();
    }
    // Rows keyed 0 and 2: the gap lengthens the walk.
    std::unique_ptr<NotificationManager> LoadSheet() {
        AddSheet("Notifications",
                 "i_id,s_message,s_notification sound,s_condition type,s_condition simulated type\n"
                 "columns\n"
                 "0,Built!,ding,placed,building\n"
                 "2,Crafted!,n/a,crafted,n/a\n");
        EXPECT_TRUE(Load());
        auto manager = std::make_unique<NotificationManager>(db_);
        // Only the "placed" condition passes, on triggers of type "pass".
        manager->SetConditionCheck([](const DictPtr& condition, const TriggerPtr& trigger, Game&) {
            return condition->Get("type").AsString() == "placed" && trigger->Type() == "pass";
        });
        return manager;
    }
    static TriggerPtr With(const char* type, int64_t fireSeconds, const char* label) {
        DictPtr data = Dictionary::Create();
        if (label) {
            data->Set(NotificationManager::NOTIFICATION_TIME,
                      MVUtils::EpochToDateTime(fireSeconds).ToString());
            data->Set(NotificationManager::NOTIFICATION_LABEL, label);
        }
        return std::make_shared<Trigger>(type, data);
    }

    std::shared_ptr<test::FakeClock> clock_ = std::make_shared<test::FakeClock>();
    Game game_;
};

TEST_F(NotificationManagerTest, ReadsEveryRowOfTheSheet) {
    auto manager = LoadSheet();
    ASSERT_EQ(manager->Notifications().size(), 2u);
    EXPECT_EQ(manager->Notifications()[0].message, "Built!");
    EXPECT_EQ(manager->Notifications()[0].sound, "ding");
    EXPECT_EQ(Json::Write(Value(manager->Notifications()[1].loadableCondition)),
              R"({"id":1,"type":"crafted","simulated_type":"n/a"})");
}

TEST_F(NotificationManagerTest, AMissingSheetIsLoggedAndGivesNone) {
    AddSheet("Other", "i_id\ncolumns\n0\n");
    ASSERT_TRUE(Load());
    NotificationManager manager(db_);
    EXPECT_TRUE(manager.Notifications().empty());
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Notifications"));
}

TEST_F(NotificationManagerTest, APassedConditionWaitsForATriggerWithTimeAndLabel) {
    auto manager = LoadSheet();
    manager->ProcessTrigger(With("pass", 0, nullptr), game_);
    EXPECT_TRUE(LocalNotifications::Requests().empty());
    EXPECT_TRUE(manager->Notifications()[0].passed);

    // The condition does not pass on this trigger, but the state stayed passed.
    manager->ProcessTrigger(With("other", kNow + 11, "build:b1"), game_);
    ASSERT_EQ(LocalNotifications::Requests().size(), 1u);
    const LocalNotifications::Scheduled sent = LocalNotifications::Requests()[0];
    EXPECT_EQ(sent.subtitle, "Built!");
    EXPECT_EQ(sent.ticker, "Built!");
    EXPECT_EQ(sent.delaySeconds, 11);  // 10.5 s ahead, toward zero, plus 1
    EXPECT_EQ(manager->SentNotifications().at("build:b1"), sent.id);
    EXPECT_FALSE(manager->Notifications()[0].passed);

    manager->ProcessTrigger(With("other", kNow + 11, "build:b1"), game_);
    EXPECT_EQ(LocalNotifications::Requests().size(), 1u);
}

TEST_F(NotificationManagerTest, DelaysCountWholeSecondsTowardZeroPlusOne) {
    auto manager = LoadSheet();
    struct Case {
        int64_t fire;
        int64_t delay;
    };
    for (const Case& c : {Case{kNow + 11, 11}, Case{kNow - 5, -4}, Case{kNow, 1}}) {
        manager->ProcessTrigger(With("pass", c.fire, "craft:c1"), game_);
        EXPECT_EQ(LocalNotifications::Requests().back().delaySeconds, c.delay) << c.fire;
    }
}

TEST_F(NotificationManagerTest, CancellingTakesTheNewestIdOfALabel) {
    auto manager = LoadSheet();
    manager->ProcessTrigger(With("pass", kNow + 60, "build:b1"), game_);
    manager->ProcessTrigger(With("pass", kNow + 90, "build:b1"), game_);
    ASSERT_EQ(LocalNotifications::Requests().size(), 2u);
    const int32_t newest = LocalNotifications::Requests()[1].id;

    manager->CancelNotification("build:b1");
    manager->CancelNotification("build:b1");
    manager->CancelNotification("never");
    EXPECT_EQ(LocalNotifications::Cancelled(), (std::vector<int32_t>{newest}));
    EXPECT_TRUE(manager->SentNotifications().empty());
}

TEST_F(NotificationManagerTest, MoreThan63LabelsWarnButStillSchedule) {
    auto manager = LoadSheet();
    for (int i = 0; i < 64; ++i) {
        const std::string label = "build:" + std::to_string(i);
        manager->ProcessTrigger(With("pass", kNow + 60, label.c_str()), game_);
    }
    EXPECT_EQ(LocalNotifications::Requests().size(), 64u);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Warning: Local Notification Overflow. Can Not exceed 64"));
}

}  // namespace
}  // namespace town

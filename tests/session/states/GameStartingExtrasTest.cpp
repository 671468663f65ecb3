// The loading pipeline's extras on the start-up road, on fake time: step 20's community-event
// upload, the final frame's private data (quest completions, friends' rewards) with the
// entries the client must not trust, the start event's first play time, the one-time dialogs
// and the daily bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "session/states/GameStarting.h"
#include "support/LogCapture.h"
#include "support/RoadBackend.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using Starting = Session::GameStarting;
using PeerJson = RoadBackend::Json;

// An account the road signs in with when the peer runs.
const peer::ActionPeer::Account kAccount{"road-tag", "pw-road", "u-road-7", "tok-road-7",
                                         RoadBackend::kDeviceID};

class GameStartingExtrasTest : public ::testing::Test {
  protected:
    void Start(const std::optional<RoadBackend::Tables>& backend = std::nullopt,
               uint64_t unixSeconds = 1577836800) {
        town_ = std::make_unique<TestTown>(0.1, unixSeconds, 1, nullptr, std::vector<std::string>{},
                                           std::string(), true, backend);
    }
    static RoadBackend::Tables Online() {
        RoadBackend::Tables tables{{kAccount}, {}, nullptr};
        return tables;
    }

    Session& TheSession() { return town_->TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    static Starting& Pipeline() {
        return *dynamic_cast<Starting*>(Session::FindState("GameStarting")->state);
    }
    bool In(const char* name) { return TheSession().TheState() == Session::FindState(name)->state; }
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) town_->Frame();
        return done();
    }
    bool RunUntilStep(int step) {
        return RunUntil([&] { return In("GameStarting") && Pipeline().currentState == step; });
    }
    // The frame before the final one, then the final frame.
    void RunFinalFrame(const std::function<void()>& before = nullptr) {
        ASSERT_TRUE(RunUntilStep(Starting::STATE_LAST));
        if (before) before();
        town_->TakeEnteredStates();
        town_->Frame();
    }
    // The player's private data; an offline player gets user data of its own first.
    static std::shared_ptr<CirrantDictionary> PrivateData() {
        const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
        if (!player->UserData()) player->SetUserData(std::make_shared<CirrantDictionary>());
        return player->PrivateData_Safe();
    }
    static void SetPrivate(const std::string& key, const std::string& json) {
        // Wrapped, since the decoder takes objects only.
        const std::string wrapped = "{\"v\":" + json + "}";
        const auto decoded = std::dynamic_pointer_cast<CirrantDictionary>(
            CirrantJSON::jsonDecode(std::optional<std::string_view>(wrapped), nullptr));
        ASSERT_NE(decoded, nullptr);
        PrivateData()->setValue(decoded->objectWithKey("v"), key);
    }
    static std::string PrivateJson(const std::string& key) {
        const auto value = PrivateData()->objectWithKey(key);
        return value ? Json::Write(Json::Parse(value->ToJsonString())) : "<absent>";
    }
    std::vector<std::string> LaunchDialogsShown() {
        std::vector<std::string> names;
        const DictPtr farm = MVUtils::LoadDict(TheGame().gameState, "farm");
        const Value* shown = farm ? farm->Find("launch_dialogs_shown") : nullptr;
        if (shown && shown->IsList())
            for (const Value& name : *shown->AsList()) names.push_back(name.AsString());
        return names;
    }
    // A quest the game holds as completed without a definition of it.
    void CompleteQuest(uint32_t did) {
        TheGame().questManager->RegisterQuest(
            TheGame(), std::make_unique<Quest>(did, ConditionalProgress(), ConditionalProgress(),
                                               1577836800, 1577836900, false));
    }
    bool DailyBonusQueued() {
        for (const auto& input : TheGame().dialogPackageManager->DialogInputs())
            if (dynamic_cast<const DailyBonusDialogInputData*>(input.get())) return true;
        return false;
    }

    void TearDown() override {
        town_.reset();
        // The pipeline and the widget pool are the process's: what they hold of this town's
        // scene goes with it, before the renderers it draws with.
        Pipeline().contentLoader.reset();
        KXGUIRewardWidget::widgetsPool.reset();
    }

    std::unique_ptr<TestTown> town_;
};

TEST_F(GameStartingExtrasTest, StepTwentySendsEachEventOnceAndAdvancesInTheFrameItStarts) {
    for (const bool withEvents : {false, true}) {
        SCOPED_TRACE(withEvents);
        Start();
        ASSERT_TRUE(RunUntilStep(Starting::STATE_LOAD_CIRRANT_COMMUNITY_EVENTS));
        CommunityEventManager& events = *TheGame().communityEventManager;
        if (!withEvents) events.m_pCommunityEventDefinitions.clear();
        EXPECT_EQ(events.GetEvents().size(), withEvents ? 1u : 0u);
        town_->Frame();
        // Offline the upload is refused at once, and a refusal answers like a reply.
        EXPECT_EQ(Pipeline().currentState, Starting::STATE_ANALYTICS_BOOKKEPING);
        EXPECT_EQ(Starting::_CommunityEventSession, nullptr);
        EXPECT_TRUE(Starting::_CommunityEvents.empty());
        EXPECT_EQ(Starting::_CommunityEventIndex, 0);
        town_.reset();
    }
}

TEST_F(GameStartingExtrasTest, PrivateQuestsCompleteOnlyWhenActiveAndUntrustedEntriesAreSkipped) {
    Start();
    // Made after the town, whose own capture would take the lines otherwise.
    LogCapture logs;
    uint32_t active = 0;
    RunFinalFrame([&] {
        ASSERT_GT(TheGame().questManager->ActiveQuestDids().Count(), 0);
        active = *TheGame().questManager->ActiveQuestDids().begin();
        SetPrivate("KXJT_completed_quest_key",
                   "[" + std::to_string(active) + ", 99999, \"12\", 1.5]");
    });
    EXPECT_TRUE(TheGame().questManager->IsQuestCompleted(active));
    EXPECT_FALSE(TheGame().questManager->IsQuestCompleted(99999));
    // The array is emptied, the inactive quest and the two malformed entries with it.
    EXPECT_EQ(PrivateJson("KXJT_completed_quest_key"), "[]");
    const std::vector<std::string> warnings = logs.Texts(platform::LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "Skipping private data entry KXJT_completed_quest_key"),
              2);
}

TEST_F(GameStartingExtrasTest, AQuestInThePeersPrivateDataIsCompletedInTheSavedGame) {
    // The first quest runs from the start; the peer keeps it in the player's private data.
    RoadBackend::Tables tables = Online();
    tables.profiles = PeerJson{
        {kAccount.userId, {{"custom", {{"private", {{"KXJT_completed_quest_key", {1001}}}}}}}}};
    Start(tables);
    RunFinalFrame();
    EXPECT_TRUE(TheGame().questManager->IsQuestCompleted(1001));
    EXPECT_EQ(PrivateJson("KXJT_completed_quest_key"), "[]");
    // The saved game's entry of the quest has its completion time.
    DictPtr quest;
    for (const Value& entry :
         *MVUtils::LoadDict(TheGame().gameState, "farm")->Get("quests").AsList())
        if (entry.AsDictionary()->Get(Quest::DID).ToString() == "1001")
            quest = entry.AsDictionary();
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(quest->ContainsKey(Quest::COMPLETION_TIME));
    EXPECT_FALSE(quest->Get(Quest::COMPLETION_TIME).IsNull());
}

TEST_F(GameStartingExtrasTest, FriendRewardsPayTheirWholeAmountsOnceAndSkipTheRest) {
    struct Case {
        const char* name;
        const char* rewards;  // null: no entry
        int32_t coins, xp;    // added to the live amounts
        std::vector<std::string> skipped;
    };
    const Case cases[] = {
        {"none", nullptr, 0, 0, {}},
        {"coins and xp",
         R"({"KXJT_friends_coinreward_key":40,"KXJT_friends_xpreward_key":3,"other":9})",
         40,
         3,
         {}},
        {"untrusted",
         R"({"KXJT_friends_coinreward_key":-5,"KXJT_friends_xpreward_key":"7",)"
         R"("KXJT_friends_jellyreward_key":2.5})",
         0,
         0,
         {"Skipping private data entry KXJT_friends_coinreward_key",
          "Skipping private data entry KXJT_friends_jellyreward_key",
          "Skipping private data entry KXJT_friends_xpreward_key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        LogCapture logs;
        int32_t coins = 0, xp = 0;
        RunFinalFrame([&] {
            coins = TheGame().resourceManager->Query(ResourceManager::SOFT_CURRENCY);
            xp = TheGame().resourceManager->Query(ResourceManager::XP);
            if (c.rewards) SetPrivate("KXJT_friends_reward_key", c.rewards);
        });
        EXPECT_EQ(TheGame().resourceManager->Query(ResourceManager::SOFT_CURRENCY),
                  coins + c.coins);
        EXPECT_EQ(TheGame().resourceManager->Query(ResourceManager::XP), xp + c.xp);
        EXPECT_EQ(PrivateJson("KXJT_friends_reward_key"), c.rewards ? "{}" : "<absent>");
        std::vector<std::string> skipped;
        for (const std::string& line : logs.Texts(platform::LogLevel::Warning))
            if (line.rfind("Skipping private data entry", 0) == 0) skipped.push_back(line);
        std::sort(skipped.begin(), skipped.end());
        EXPECT_EQ(skipped, c.skipped);
        town_.reset();
    }
}

TEST_F(GameStartingExtrasTest, TheChristmasDialogFollowsItsQuestsAndTheListIsWrittenEvenEmpty) {
    struct Case {
        const char* name;
        std::vector<uint32_t> completed;
        std::optional<uint32_t> sequence;
    };
    const Case cases[] = {
        {"2800 without 2842", {2800}, 2848},
        {"2842", {2800, 2842}, 2846},
        {"neither", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        RunFinalFrame([&] {
            for (const uint32_t quest : c.completed) CompleteQuest(quest);
        });
        const std::vector<std::string> entered = town_->TakeEnteredStates();
        const DialogPackageManager& dialogs = *TheGame().dialogPackageManager;
        EXPECT_EQ(dialogs.IsSequenceQueued(2848), c.sequence == 2848u);
        EXPECT_EQ(dialogs.IsSequenceQueued(2846), c.sequence == 2846u);
        EXPECT_EQ(LaunchDialogsShown(),
                  c.sequence ? std::vector<std::string>{"christmas_event_over_2014_dialog"}
                             : std::vector<std::string>{});
        EXPECT_TRUE(
            TheGame().gameState->Get("farm").AsDictionary()->ContainsKey("launch_dialogs_shown"));
        town_.reset();
    }
}

TEST_F(GameStartingExtrasTest, StartGameSendsTheExactFirstPlayTime) {
    // Not a multiple of 128 s: a 32-bit float would have rounded it.
    Start(Online(), 1577836850);
    PeerJson sent;
    town_->BackendPeer()->On("fireEvent", [&sent](const peer::ActionPeer::Request& request) {
        if (request.data.is_object() && request.data.value("event_name", "") == "StartGame")
            sent = request.data["custom"];
        return PeerJson::object();
    });
    RunFinalFrame();
    ASSERT_TRUE(RunUntil([&] { return !sent.is_null(); }, 30));
    const uint64_t first = TheGame().FirstPlayTime();
    ASSERT_NE(first % 128, 0u);
    EXPECT_EQ(sent["first_play_time"], PeerJson(first));
    EXPECT_EQ(sent["level"], PeerJson(1));
}

TEST_F(GameStartingExtrasTest, TheDailyBonusShowsOnlineWhileTodaysBonusIsNotCollected) {
    struct Case {
        const char* name;
        bool online;
        bool collected;
        bool shown;
    };
    const Case cases[] = {
        {"offline", false, false, false},
        {"online, not collected", true, false, true},
        {"online, collected", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RoadBackend::Tables> tables;
        if (c.online) {
            tables = Online();
            tables->dailyBonus =
                PeerJson{{"days", PeerJson::array({{{"day", 1}, {"did", 3}, {"value", 50}}})},
                         {"currentDay", 1},
                         {"alreadyCollected", c.collected}};
        }
        Start(tables);
        RunFinalFrame();
        // The calendar's reply comes within a few frames on the loopback peer; the dialog
        // state may take the record soon after, so each frame is looked at.
        bool queued = DailyBonusQueued();
        for (int i = 0; i < 30 && !queued; ++i) {
            town_->Frame();
            queued = DailyBonusQueued();
        }
        EXPECT_EQ(queued, c.shown);
        town_.reset();
    }
}

}  // namespace
}  // namespace town::test

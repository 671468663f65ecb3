// The idle resident window over the demo town: which tasks it lists and in which order, how a
// row shows why it is blocked, the costume strip and the unlock bubble of a locked costume, and
// the costume bought in the store selected on return.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResidentTownFixture.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/Json.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "gui/screens/residents/KXGUITaskWidget.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

bool Logged(const LogCapture& log, const std::string& text) {
    for (const LogCapture::Line& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

class KXGUICharacterIdleScreenTest : public ResidentTownFixture {
  protected:
    std::shared_ptr<KXGUICharacterIdleScreen> Open(int32_t resident,
                                                   std::vector<TaskDataPtr> tasks) {
        auto screen = KXUIBuilder::MakeAndPushUnitIdleUI(
            nullptr, TheSession(), Resident(resident), tasks, [] {}, [] {},
            [this](int32_t did) { started_.push_back(did); }, [] {}, nullptr);
        Frames(8);  // the list is built once the window has slid in and its region is ready
        return screen;
    }
    static std::vector<std::shared_ptr<KXGUITaskWidget>> Rows(KXGUICharacterIdleScreen& screen) {
        std::vector<std::shared_ptr<KXGUITaskWidget>> rows;
        platform::SceneObject* marker = screen.region->Marker()->sceneObject();
        for (int i = 0; i < marker->childCount(); ++i)
            rows.push_back(marker->GetChild(i)->GetComponent<KXGUITaskWidget>());
        return rows;
    }
    static std::vector<int32_t> Listed(KXGUICharacterIdleScreen& screen) {
        std::vector<int32_t> dids;
        for (const auto& row : Rows(screen)) dids.push_back(row->nTaskDID);
        return dids;
    }
    static bool Unlocked(const KXGUITaskWidget& row) {
        return row.m_pUnlockedParent->activeSelf() && !row.m_pLockedParent->activeSelf();
    }
    static std::vector<std::string> BubbleTexts(KXGUICharacterIdleScreen& screen) {
        std::vector<std::string> texts;
        for (const auto& text : screen.popupTexts) texts.push_back(text->Text());
        return texts;
    }

    std::vector<int32_t> started_;
};

TEST_F(KXGUICharacterIdleScreenTest, TasksAreGroupedSortedAndUnstartableOnesLeftOut) {
    Entity(201)->SetCostumeDID(301);
    Start(700, R"({"source_did":202})", 300);  // the baker is busy
    game_->taskManager->SetTaskCompletionCount(607, 1);
    // A running quest waits for task 603, which leads the list whatever its sort order.
    QuestManager& quests = *game_->questManager;
    quests.AddQuestDefinition(QuestDefinition::FromDict(Json::Parse(R"({"did":9300,
        "dialog_package_did":1,"start":{"conditions":{"type":"constant","id":1,"value":1}},
        "end":{"conditions":{"type":"task_complete","id":2,"task_id":603}},"reward":null})")
                                                            .AsDictionary()));
    quests.RegisterQuest(
        *game_, Quest::FromDict(Json::Parse(R"({"did":9300,)"
                                            R"("conditions":{"met_start_condition_ids":[1]},)"
                                            R"("start_time":5})")
                                    .AsDictionary()));
    const std::vector<TaskDataPtr> tasks = {
        Data(603, R"({"sort_order":9})"),
        Data(601, R"({"sort_order":2})"),
        Data(602, R"({"sort_order":1})"),
        Data(604, R"({"sort_order":5,"min_level":12})"),
        Data(605, R"({"sort_order":0,"min_level":12,"hidden_until_unlocked":true})"),
        Data(606, R"({"sort_order":0,"micro_event_did":2})"),
        Data(607, R"({"sort_order":0,"repeatable":false})"),
        Data(608, R"({"sort_order":3,"partner_did":202})"),
        Data(609, R"({"sort_order":4,"target_did":30,"min_level":12})"),
        Data(610, R"({"sort_order":0,"source_unit_required_costume":305})"),
    };
    LogCapture log;
    auto screen = Open(201, tasks);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Listed(*screen), (std::vector<int32_t>{603, 602, 601, 608, 609, 604}));
    EXPECT_TRUE(Logged(log, "TaskID is 610"));

    struct Case {
        int32_t did;
        bool unlocked;
        bool levelBadge;       // the big level icon and label of a level alone
        bool smallLevelBadge;  // the small badge beside a blocked target
    };
    const Case cases[] = {
        {603, true, false, false},  {602, true, false, false}, {601, true, false, false},
        {608, false, false, false}, {609, false, false, true}, {604, false, true, false},
    };
    const auto rows = Rows(*screen);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.did);
        const KXGUITaskWidget& row = *rows[i];
        EXPECT_EQ(row.SessionActionId(), "task_widget_Task " + std::to_string(c.did));
        // A reward without experience reads 0.
        EXPECT_EQ(row.m_pTaskXPRewardLabel->Text(), "0");
        EXPECT_EQ(row.m_pDoTaskButton->SessionActionId(),
                  "task_do_button_Task " + std::to_string(c.did));
        EXPECT_EQ(Unlocked(row), c.unlocked);
        // A row's badges are judged only where its locked view shows.
        if (c.unlocked) continue;
        EXPECT_EQ(row.m_pLockedLevelLabel->IsActive(), c.levelBadge);
        EXPECT_EQ(row.m_pLockedLevelLabelSmall->IsActive(), c.smallLevelBadge);
        EXPECT_EQ(row.m_pLockedBackingImage->IsActive(), c.smallLevelBadge);
        if (c.levelBadge) {
            EXPECT_EQ(row.m_pLockedLevelLabel->Text(), "12");
        }
        if (c.smallLevelBadge) {
            EXPECT_EQ(row.m_pLockedLevelLabelSmall->Text(), "12");
        }
    }
    // The guidance finds a row's button, and the button starts that task.
    auto button = std::dynamic_pointer_cast<KXGUIButton>(
        screen->FindDynamicSubElementSessionActionId("task_do_button_Task 601", false));
    ASSERT_NE(button, nullptr);
    button->MockClick();
    EXPECT_EQ(started_, std::vector<int32_t>{601});
}

TEST_F(KXGUICharacterIdleScreenTest, TheGardenersDemoTasksListTheStartableThenTheBlocked) {
    Entity(201)->SetCostumeDID(301);
    // Past the player's level 404 is blocked; 405 stays hidden until unlocked and 406 waits
    // for a micro event that is not running. The demo's "Thirsty garden" quest, once running,
    // waits for the flowers to be watered (403), which then leads the list.
    constexpr uint32_t kThirstyGarden = 1004;
    ASSERT_NE(game_->questManager->GetQuestDefinition(kThirstyGarden), nullptr);
    const struct {
        bool questRunning;
        std::vector<int32_t> listed;
    } cases[] = {
        {false, {401, 403, 404}},
        {true, {403, 401, 404}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.questRunning);
        if (c.questRunning)
            game_->questManager->RegisterQuest(
                *game_,
                Quest::FromDict(Json::Parse(R"({"did":1004,)"
                                            R"("conditions":{"met_start_condition_ids":[1]},)"
                                            R"("start_time":5})")
                                    .AsDictionary()));
        auto screen = Open(201, game_->taskManager->GetTaskDatasForSource(201, true));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Listed(*screen), c.listed);
        const auto rows = Rows(*screen);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_TRUE(Unlocked(*rows[0]));
        EXPECT_TRUE(Unlocked(*rows[1]));
        EXPECT_FALSE(Unlocked(*rows[2]));
        EXPECT_EQ(rows[2]->m_pLockedLevelLabel->Text(), "12");
    }
}

TEST_F(KXGUICharacterIdleScreenTest, TheCostumeInForceDecidesTheStripAndTheBubble) {
    struct Case {
        const char* name;
        bool costumes;                  // the demo costumes, or none at all
        std::optional<int32_t> worn;    // the resident's costume
        std::optional<int32_t> picked;  // then picked on the strip
        int32_t selected;               // the strip's selection
        bool bubble;
        std::vector<std::string> texts;
        size_t ticks;
        bool rowUnlocked;
        bool noDefault = false;  // the resident's sheet names no default costume
    };
    const Case cases[] = {
        {"no costumes", false, std::nullopt, std::nullopt, 0, false, {}, 0, true},
        {"wears the default", true, 301, std::nullopt, 301, false, {}, 0, true},
        {"wears none", true, std::nullopt, std::nullopt, 301, false, {}, 0, false},
        // The strip starts on the resident's first costume.
        {"wears none, no default",
         true,
         std::nullopt,
         std::nullopt,
         301,
         false,
         {},
         0,
         false,
         true},
        {"picks the level-locked one",
         true,
         301,
         304,
         304,
         true,
         {"Reach Level 7", "Buy and Place "},
         2,
         false},
        {"picks the quest-locked one",
         true,
         301,
         305,
         305,
         true,
         {"Finish the spring fair"},
         0,
         false},
    };
    const std::shared_ptr<CostumeManager> demo = game_->costumeManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_->costumeManager = c.costumes ? demo : std::make_shared<CostumeManager>();
        Entity(201)->SetCostumeDID(c.worn);
        ReadWriteIndexer& sheet = EntityManager::Blueprints().at("unit_201")->Invariable();
        const Value fallback = sheet.Item(ResidentEntity::DEFAULT_COSTUME_DID);
        if (c.noDefault) sheet.SetItem(ResidentEntity::DEFAULT_COSTUME_DID, Value());
        auto screen = Open(201, {Data(601)});
        sheet.SetItem(ResidentEntity::DEFAULT_COSTUME_DID, fallback);
        ASSERT_NE(screen, nullptr);
        if (c.picked) screen->SetArrowList(*c.picked);
        const auto& items = *screen->m_pArrowList->m_pListItems;
        EXPECT_EQ(items[static_cast<size_t>(screen->m_pArrowList->m_nSelectedListItemIndex)].m_nID,
                  c.selected);
        EXPECT_EQ(screen->m_pDialogueBubble->IsActive(), c.bubble);
        std::vector<std::string> texts = BubbleTexts(*screen);
        // The building's name follows its own sheet: only the fixed start is checked.
        for (std::string& text : texts)
            if (text.rfind("Buy and Place ", 0) == 0) text = "Buy and Place ";
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(screen->ticks.size(), c.ticks);
        EXPECT_EQ(screen->checkBoxes.size(), c.texts.size());
        const auto rows = Rows(*screen);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Unlocked(*rows[0]), c.rowUnlocked);
        if (!c.bubble) {
            EXPECT_EQ(screen->m_pTasksTitleLabel->Text(), Language::Get("!!TASK_UI_STUFF_DO"));
        }
        if (!c.costumes) {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].m_nID, 0);
        }
        // Opened again, the cached window is set up anew.
    }
}

TEST_F(KXGUICharacterIdleScreenTest, ACostumeBoughtInTheStoreIsSelectedOnReturn) {
    Entity(201)->SetCostumeDID(301);
    auto screen = Open(201, {Data(601)});
    ASSERT_NE(screen, nullptr);
    TheSession()->AddAsyncResponse("purchasedCostume", Value(305));
    screen = Open(201, {Data(601)});
    const auto& items = *screen->m_pArrowList->m_pListItems;
    EXPECT_EQ(items[static_cast<size_t>(screen->m_pArrowList->m_nSelectedListItemIndex)].m_nID,
              305);
    EXPECT_EQ(screen->m_nCostumeDID, 305);
    EXPECT_TRUE(TheSession()->CheckAsyncRequest("purchasedCostume").IsNull());
    // The list was rebuilt for the locked costume.
    ASSERT_EQ(Rows(*screen).size(), 1u);
    EXPECT_FALSE(Unlocked(*Rows(*screen)[0]));
}

}  // namespace
}  // namespace town::test

// The plain quest dialog over the demo town: the status form's count and find button by level
// and by the first chunk's task or costume, where the find button pans and which window it
// opens, the pan rule, and a cached dialog that must not keep the previous quest's find action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../residents/ResidentTownFixture.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "presentation/KXCamera.h"
#include "quests/QuestDefinition.h"
#include "session/Session.h"
#include "session/modes/UnitBusyTransition.h"
#include "session/modes/UnitIdleTransition.h"
#include "support/LogCapture.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

constexpr int32_t kGardener = 201;

class KXGUIQuestDialogTest : public ResidentTownFixture {
  protected:
    // A plain quest whose one end condition is the json's.
    static KXUIBuilder::QuestDef Quest(const std::string& condition) {
        return QuestDefinition::FromDict(Json::Parse(R"({"did": 9400, "dialog_package_did": 1,
            "name": "Find them", "icon": "HudQuest.png",
            "start": {"conditions": {"type": "constant", "id": 1, "value": 1}},
            "end": {"conditions": )" + condition + R"(}, "reward": null})")
                                             .AsDictionary());
    }
    static std::string TaskQuest() {
        return R"({"type": "task_complete", "id": 2, "task_id": 401, "count": 5})";
    }
    // The costume needs no task; the gardener wears it or not.
    static std::string CostumeQuest(int32_t costume) {
        return R"({"type": "change_costume", "id": 2, "costume_id": )" + std::to_string(costume) +
               "}";
    }
    void SetLevel(int32_t level) {
        game_->resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmountEarned(level);
    }
    // The status form from the HUD, its find handler noted.
    std::shared_ptr<KXGUIQuestDialog> Status(const KXUIBuilder::QuestDef& quest,
                                             std::vector<ConditionDescription> steps = {}) {
        return KXUIBuilder::MakeAndPushQuestStatusDialog(
            nullptr, TheSession(), quest, steps, [this] { ran_.push_back("close"); },
            [this] { ran_.push_back("find handler"); });
    }
    // A running task of the gardener (401): walking to its target at (300, 400) when `busy`.
    void GiveTask(bool busy) {
        TaskPtr task = Start(401, "{}", 300, busy);
        Entity(kGardener)->m_pTask = task;
        Entity(kGardener)->m_pTaskTargetPosition = platform::Vector2(300, 400);
    }
    std::vector<std::string> Requested() {
        std::vector<std::string> states;
        for (const auto& change : TheSession()->QueuedStateChanges())
            states.push_back(change.state);
        return states;
    }
    static bool Shown(const KXGUIElement* part) { return part && part->IsActive(); }

    std::vector<std::string> ran_;
};

TEST_F(KXGUIQuestDialogTest, TheStatusFormShowsTheFindButtonFromLevelFiveForATaskOrACostume) {
    struct Case {
        const char* name;
        int32_t level;
        std::string condition;
        bool find;
        bool okay;
    };
    const Case cases[] = {
        {"level 4 task quest", 4, TaskQuest(), false, true},
        {"level 5 task quest", 5, TaskQuest(), true, false},
        {"level 5 costume quest", 5, CostumeQuest(301), true, false},
        {"level 5 neither task nor costume", 5,
         R"({"type": "button_tap", "id": 2, "button_id": "go"})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KXUIBuilder::ClearScreenCache();
        SetLevel(c.level);
        auto dialog = Status(Quest(c.condition));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Shown(dialog->findButton), c.find);
        EXPECT_EQ(Shown(dialog->okay), c.okay);
        EXPECT_EQ(dialog->descriptionLabel->Text(), "Find them");
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIQuestDialogTest, TheCountIsTheFirstStepsAndIsNotCapped) {
    const std::vector<ConditionDescription> steps = {{2, 7, 5, true, "Task"}, {3, 0, 9, false, ""}};
    auto dialog = Status(Quest(TaskQuest()), steps);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Shown(dialog->count));
    EXPECT_EQ(dialog->count->Text(), "7/5");

    // A condition written without "count" shows none.
    KXUIBuilder::ReleaseTopScreen();
    dialog = Status(Quest(R"({"type": "task_complete", "id": 2, "task_id": 401})"), steps);
    EXPECT_FALSE(Shown(dialog->count));
}

TEST_F(KXGUIQuestDialogTest, TheFindButtonPansToTheCharacterAndOpensItsWindow) {
    struct Case {
        const char* name;
        bool taskQuest;
        bool busy;
        bool wearsCostume;
        double posX;  // the stored pan target
        const char* state;
        bool busyTransition;
        bool idleTransition;
    };
    const Case cases[] = {
        // Walking to its target: the pan goes there, the busy window opens.
        {"busy task character", true, true, false, 300, "UnitBusy", true, false},
        // Idle: the pan goes to the character itself, no transition is set.
        {"idle task character", true, false, false, -1, "UnitIdle", false, false},
        {"costume character without its costume", false, false, false, -1, "UnitIdle", false,
         false},
        {"costume character without its costume, busy", false, true, false, -1, "UnitBusy", false,
         false},
        {"costume character wearing one", false, false, true, 10, "UnitIdle", false, false},
    };
    // A world camera that only notes where it is sent.
    TheSession()->TheCamera = std::make_shared<KXCamera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KXUIBuilder::ClearScreenCache();
        TheSession()->ProcessStateChanges();
        town_->Frame();
        ran_.clear();
        Entity(kGardener)->m_pTask = nullptr;
        if (c.busy) GiveTask(true);
        Entity(kGardener)->SetCostumeDID(c.wearsCostume ? std::optional<int32_t>(301)
                                                        : std::nullopt);
        Resident(kGardener)->InteractionState().SetSelectedTransition(nullptr);
        SetLevel(5);
        auto dialog = Status(Quest(c.taskQuest ? TaskQuest() : CostumeQuest(301)));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Shown(dialog->findButton));
        const double expectedX = c.posX == 10 ? Resident(kGardener)->Position().x : c.posX;
        EXPECT_DOUBLE_EQ(dialog->residentPosX, expectedX);

        dialog->findButton->MockClick();
        EXPECT_EQ(ran_, std::vector<std::string>{"find handler"});
        EXPECT_EQ(game_->selected, Resident(kGardener));
        EXPECT_EQ(Requested(), std::vector<std::string>{c.state});
        const auto& transition = Resident(kGardener)->InteractionState().SelectedTransition();
        EXPECT_EQ(dynamic_cast<Session::UnitBusyTransition*>(transition.get()) != nullptr,
                  c.busyTransition);
        EXPECT_EQ(dynamic_cast<Session::UnitIdleTransition*>(transition.get()) != nullptr,
                  c.idleTransition);
        const platform::Vector2 expectedPan =
            c.posX == -1 ? Resident(kGardener)->PositionCenter()
                         : platform::Vector2(static_cast<float>(dialog->residentPosX),
                                             static_cast<float>(dialog->residentPosY));
        EXPECT_EQ(TheSession()->TheCamera->autoPanTargetLookAt, expectedPan);
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIQuestDialogTest, UnusableTargetsPanToTheDefaultPoint) {
    TheSession()->TheCamera = std::make_shared<KXCamera>();
    const platform::Vector2 defaultPoint(KXGUIQuestDialog::kDefaultPanX,
                                         KXGUIQuestDialog::kDefaultPanY);
    SetLevel(5);

    // A busy character whose task target is unset: the default point, the busy window, and the
    // error line that says so.
    GiveTask(true);
    Entity(kGardener)->m_pTaskTargetPosition = platform::Vector2(0, 0);
    auto dialog = Status(Quest(TaskQuest()));
    ASSERT_NE(dialog, nullptr);
    {
        LogCapture log;
        dialog->findButton->MockClick();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 "ChangeState BUSY - task != null, moving to or at target 224"));
    }
    EXPECT_EQ(TheSession()->TheCamera->autoPanTargetLookAt, defaultPoint);
    EXPECT_EQ(Requested(), std::vector<std::string>{"UnitBusy"});
    EXPECT_NE(dynamic_cast<Session::UnitBusyTransition*>(
                  Resident(kGardener)->InteractionState().SelectedTransition().get()),
              nullptr);
    KXUIBuilder::ReleaseTopScreen();
    TheSession()->ProcessStateChanges();
    town_->Frame();

    // The task's character is not in town: the button still shows, selects nothing and only
    // pans to the default point.
    KXUIBuilder::ClearScreenCache();
    TheSession()->TheCamera->autoPanTargetLookAt = platform::Vector2(1, 1);
    game_->simulation->RemoveSimulated(*Resident(kGardener));
    dialog = Status(Quest(TaskQuest()));
    ASSERT_TRUE(Shown(dialog->findButton));
    dialog->findButton->MockClick();
    EXPECT_EQ(game_->selected, nullptr);
    EXPECT_EQ(TheSession()->TheCamera->autoPanTargetLookAt, defaultPoint);
    EXPECT_TRUE(Requested().empty());
}

TEST_F(KXGUIQuestDialogTest, ThePanRuleFallsBackToTheDefaultPointAndIgnoresOddValues) {
    using Pan = KXGUIQuestDialog::PanKind;
    Simulated* inTown = Resident(kGardener);
    struct Case {
        double posX;
        const Simulated* target;
        Pan pan;
    };
    const Case cases[] = {
        {0, inTown, Pan::DefaultPoint},
        {2000000, inTown, Pan::DefaultPoint},
        {300, nullptr, Pan::DefaultPoint},
        {300, inTown, Pan::StoredPosition},
        {1000010, inTown, Pan::StoredPosition},
        {-1, inTown, Pan::TargetCentre},
        {-3, inTown, Pan::Nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posX);
        EXPECT_EQ(KXGUIQuestDialog::ChoosePan(c.posX, c.target), c.pan);
    }
}

TEST_F(KXGUIQuestDialogTest, ACostumeQuestWithNothingToFindDropsThePreviousQuestsFindAction) {
    SetLevel(5);
    auto dialog = Status(Quest(TaskQuest()));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Shown(dialog->findButton));
    KXUIBuilder::ReleaseTopScreen();

    // The same cached dialog for a quest whose costume's wearer is not in town, then for one
    // whose costume is unknown: nothing to find, so "okay" closes it and the find button is
    // gone with the earlier quest's action.
    game_->simulation->RemoveSimulated(*Resident(202));
    for (int32_t costume : {302, 99999}) {
        SCOPED_TRACE(costume);
        ran_.clear();
        auto again = Status(Quest(CostumeQuest(costume)));
        ASSERT_EQ(again, dialog);
        EXPECT_FALSE(Shown(dialog->findButton));
        EXPECT_TRUE(Shown(dialog->okay));
        dialog->findButton->MockClick();
        EXPECT_TRUE(ran_.empty());
        EXPECT_TRUE(Requested().empty());
        KXUIBuilder::ReleaseTopScreen();
    }
}

}  // namespace
}  // namespace town::test

// The busy resident window and its wish panel over the demo town on fake time: the walk to the
// task, the countdown ending with the window open, the task's buttons rebound for another
// resident, and the wish panel turning hungry, greying its grant button and paying gold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResidentTownFixture.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "gui/screens/residents/KXGUICharacterWishWidget.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/SceneObject.h"

namespace town::test {
namespace {

constexpr int32_t kBread = 101;  // pays 5 coins and 2 XP, no gems

class KXGUICharacterBusyScreenTest : public ResidentTownFixture {
  protected:
    // The window for the resident's task; each action records its name.
    std::shared_ptr<KXGUICharacterBusyScreen> Open(int32_t resident, const TaskPtr& task,
                                                   const std::string& tag, bool ads = false) {
        auto record = [this, tag](const char* what) -> KXUIBuilder::Handler {
            return [this, tag, what] { calls_.push_back(tag + " " + what); };
        };
        return KXUIBuilder::MakeAndPushUnitBusyUI(
            nullptr, TheSession(), Resident(resident), task, record("feed"), record("rush wish"),
            record("rush task"), record("close"), ads ? record("wish ad") : nullptr,
            ads ? record("task ad") : nullptr);
    }
    Resource& Bread() { return *game_->resourceManager->Resources().at(kBread); }
    static bool Shown(const platform::SceneObject* part) { return part && part->activeSelf(); }

    std::vector<std::string> calls_;
};

TEST_F(KXGUICharacterBusyScreenTest, TheTaskCountsDownAndItsPartGoesWhenDone) {
    const uint64_t now = MVUtils::EpochTime();
    Entity(201)->SetHungerResourceId(std::nullopt);
    Entity(201)->SetHungryAt(now + 1000);
    TaskPtr task = Start(801, R"({"reward":{"resources":{"3":15}}})", 300, true);
    auto busy = Open(201, task, "gardener");
    ASSERT_NE(busy, nullptr);

    // Walking there: no time runs yet, but the price is shown.
    EXPECT_EQ(busy->m_pTaskProgressLabel->Text(), "Waiting...");
    EXPECT_EQ(busy->m_pTaskProgressMeter->Progress(), 0.0f);
    EXPECT_FALSE(busy->m_pTaskRushCostLabel->Text().empty());
    EXPECT_EQ(busy->m_pTaskRushCostLabel->Text(), std::to_string(busy->taskRushCost));
    EXPECT_EQ(busy->m_pTaskSoftRewardLabel->Text(), "15");
    EXPECT_EQ(busy->m_pTaskXPRewardLabel->Text(), "0");  // a reward without experience
    EXPECT_FALSE(busy->m_pWatchTaskAdButton->IsActive());

    task->m_bMovingToTarget = false;
    Frames(1);
    EXPECT_NE(busy->m_pTaskProgressLabel->Text(), "Waiting...");
    EXPECT_TRUE(Shown(busy->m_pTaskInProgressParent));

    // The time runs out with the window open: the task part goes, the wish goes on.
    town_->Clock().Advance(400);
    Frames(1);
    EXPECT_EQ(busy->m_ulTaskTimeLeft, 0u);
    EXPECT_FALSE(Shown(busy->m_pTaskInProgressParent));
    Entity(201)->SetHungerResourceId(kBread);
    Frames(1);
    EXPECT_EQ(busy->m_pWishWidget->m_eWishState, KXGUICharacterWishWidget::eWishState::eHungry);
    EXPECT_FALSE(Shown(busy->m_pTaskInProgressParent));
}

TEST_F(KXGUICharacterBusyScreenTest, ReopenedForAnotherResidentItsButtonsReachTheNewActions) {
    TaskPtr gardening = Start(801, "{}", 300);
    TaskPtr baking = Start(802, R"({"source_did":202})", 300);
    auto busy = Open(201, gardening, "gardener", true);
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->m_pWatchTaskAdButton->IsActive());
    KXUIBuilder::ReleaseTopScreen();
    busy = Open(202, baking, "baker");
    busy->m_pRushTaskButton->MockClick();
    busy->m_pWatchTaskAdButton->MockClick();
    EXPECT_EQ(calls_, std::vector<std::string>{"baker rush task"});
    EXPECT_FALSE(busy->m_pWatchTaskAdButton->IsActive());
}

TEST_F(KXGUICharacterBusyScreenTest, TheWishPanelFollowsTheResidentsHunger) {
    const uint64_t now = MVUtils::EpochTime();
    Bread().SubtractAmount(Bread().Amount());
    struct Case {
        const char* name;
        int64_t hungryIn;  // seconds from now; negative: already past
        std::string progress;
    };
    // A hunger time already past shows 0s, never a wrapped duration.
    const Case cases[] = {
        {"due in 100 s", 100, "1m 40s"},
        {"already due", -50, "0s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        Entity(201)->SetHungerResourceId(std::nullopt);
        Entity(201)->SetHungryAt(static_cast<uint64_t>(static_cast<int64_t>(now) + c.hungryIn));
        auto busy = Open(201, Start(801, "{}", 300), "gardener");
        ASSERT_NE(busy, nullptr);
        KXGUICharacterWishWidget& wish = *busy->m_pWishWidget;
        EXPECT_EQ(wish.m_eWishState, KXGUICharacterWishWidget::eWishState::eFull);
        EXPECT_EQ(wish.m_pWishProgressLabel->Text(), c.progress);
        EXPECT_TRUE(Shown(wish.m_pFullParent));
        EXPECT_FALSE(Shown(wish.m_pHungryParent));
        wish.m_pRushWishButton->MockClick();
        EXPECT_EQ(calls_, std::vector<std::string>{"gardener rush wish"});

        // Hungry: the next frame shows the wish, granting feeds; none owned greys the button.
        Entity(201)->SetHungerResourceId(kBread);
        Frames(1);
        EXPECT_EQ(wish.m_eWishState, KXGUICharacterWishWidget::eWishState::eHungry);
        EXPECT_FALSE(Shown(wish.m_pFullParent));
        EXPECT_TRUE(Shown(wish.m_pHungryParent));
        EXPECT_EQ(wish.m_pWishCountLabel->Text(), "0");
        EXPECT_EQ(wish.m_pWishSoftRewardLabel->Text(), "5");  // no gems: the coins it pays
        EXPECT_EQ(wish.m_pWishXPRewardLabel->Text(), "2");
        EXPECT_EQ(wish.m_pWishFullTimeLabel->Text(), "10m");
        Frames(1);
        EXPECT_FALSE(wish.m_pGrantWishButton->ButtonEnabled());
        Bread().AddAmount(1);
        Frames(1);
        EXPECT_TRUE(wish.m_pGrantWishButton->ButtonEnabled());
        wish.m_pGrantWishButton->MockClick();
        EXPECT_EQ(calls_, (std::vector<std::string>{"gardener rush wish", "gardener feed"}));

        // Full again while shown: the panel stays on the wish.
        Entity(201)->SetHungerResourceId(std::nullopt);
        Frames(1);
        EXPECT_EQ(wish.m_eWishState, KXGUICharacterWishWidget::eWishState::eHungry);
        Bread().SubtractAmount(Bread().Amount());
        game_->taskManager->RemoveActiveTask(801);
    }
}

TEST_F(KXGUICharacterBusyScreenTest, AHungerForAFoodWithoutARewardDefinitionShowsNoPay) {
    constexpr int32_t kHoney = 105;  // a demo good that pays nothing when eaten
    Entity(201)->SetHungerResourceId(kHoney);
    auto busy = Open(201, Start(801, "{}", 300), "gardener");
    ASSERT_NE(busy, nullptr);
    Frames(1);
    KXGUICharacterWishWidget& wish = *busy->m_pWishWidget;
    EXPECT_EQ(wish.m_eWishState, KXGUICharacterWishWidget::eWishState::eHungry);
    EXPECT_EQ(wish.m_pWishSoftRewardLabel->Text(), "0");
    EXPECT_EQ(wish.m_pWishXPRewardLabel->Text(), "0");
    EXPECT_TRUE(Shown(wish.m_pHungryParent));
}

}  // namespace
}  // namespace town::test

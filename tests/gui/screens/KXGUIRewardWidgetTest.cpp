// Reward rows over the shipped widget template and the shipped resources: how many widgets a
// reward gives and where they sit, the pool growing past its size and taking back only its own,
// and the labels' colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "content/StaticContentLoader.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/ShippedGuiContent.h"

namespace town::test {
namespace {

// Builds reward rows on an engine host with a null renderer, then reads counts, positions and
// label texts back from the widgets. SetUp prepares the GUI content and the host first, then the
// world atlas and the lookup database, and last a marker object under the main view that the
// widgets hang from. Row parses a JSON reward and passes it to SetupRewardWidget, with useCache
// choosing whether the static pool is used. The pool and its allocation counter are static, so
// TearDown clears both to keep one test from reaching into the next.
class KXGUIRewardWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        // A fatal failure here ends SetUp and gtest skips the test body. The marker below is
        // parented through this same pointer.
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        host_->Run(1);
        MVUtils::Init();
        // The resources' icons are world sprites.
        StaticContentLoader::RegisterWorldAtlas();
        db_.Initialize();
        ASSERT_TRUE(db_.LoadDatabaseFromCSV("Database_LookUp.csv"));
        resources_ = std::make_unique<ResourceManager>(nullptr, db_);
        marker_ = platform::SceneObject::Create("marker");
        marker_->SetParent(GUIMainView::GetInstance()->sceneObject(), false);
        markerElement_ = marker_->AddComponent<KXGUIElement>().get();
    }
    void TearDown() override {
        // The pool goes while the host is still alive, because its widgets are attached to scene
        // objects.
        KXGUIRewardWidget::widgetsPool.reset();
        // New widgets are numbered from this counter. Left at 21, the next pool would not start
        // from 0 and the name RewardWidget_20 would no longer fit.
        KXGUIRewardWidget::sNumAllocations = 0;
        marker_.reset();
        resources_.reset();
        host_.reset();
        ForgetShippedGuiContent();
    }

    std::vector<std::shared_ptr<KXGUIRewardWidget>> Row(const char* reward, int32_t maxCount,
                                                        bool useCache = false) {
        // The 10 is the gap between neighbouring widgets, which the position check of the first
        // test counts on.
        return KXGUIRewardWidget::SetupRewardWidget(
            *resources_, *Reward::FromDict(Json::Parse(reward).AsDictionary()), "", maxCount,
            markerElement_, 10, false, platform::Color(1, 1, 1, 1), useCache, 1);
    }

    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    DatabaseManager db_;
    std::unique_ptr<ResourceManager> resources_;
    platform::SceneObjectPtr marker_;
    KXGUIElement* markerElement_ = nullptr;
};

TEST_F(KXGUIRewardWidgetTest, ARowShowsTheResourcesFirstAndStopsAtItsCount) {
    struct Case {
        const char* name;
        const char* reward;
        int32_t maxCount;
        // Label texts in row order. With a count of 2, the reward of three resources and a
        // building gives 50 and 10; the gems and the building fall away.
        std::vector<std::string> amounts;
    };
    // Coins 3, XP 5, gems 2; the building 1001 has no blueprint here, so no portrait.
    const Case cases[] = {
        {"coins and xp", R"({"resources":{"3":50,"5":10}})", 2, {"50", "10"}},
        {"three resources and a building",
         R"({"resources":{"3":50,"5":10,"2":1},"buildings":{"1001":1}})",
         2,
         {"50", "10"}},
        {"only a building", R"({"buildings":{"1001":2}})", 2, {"2"}},
        {"a count of 0 still makes the first", R"({"resources":{"3":50,"5":10}})", 0, {"50"}},
        {"nothing", R"({})", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = Row(c.reward, c.maxCount);
        std::vector<std::string> amounts;
        for (const auto& widget : row) {
            ASSERT_NE(widget, nullptr);
            amounts.push_back(widget->label->Text());
        }
        EXPECT_EQ(amounts, c.amounts);
    }
    const auto row = Row(R"({"resources":{"3":50,"5":10}})", 2);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_FLOAT_EQ(row[0]->tform()->localPosition().x, 0.0f);
    // Widths are in pixels and positions in hundredths of them: a first widget 60 wide would put
    // the second at (60 + 10) * 0.01 = 0.7.
    EXPECT_FLOAT_EQ(row[1]->tform()->localPosition().x,
                    static_cast<float>(row[0]->Width() + 10) * 0.01f);
    EXPECT_EQ(row[1]->sceneObject()->name(), "Reward");
}

TEST_F(KXGUIRewardWidgetTest, ThePoolGrowsPastItsSizeAndTakesBackOnlyItsOwn) {
    KXGUIRewardWidget::MakeRewardWidgetPool();
    ASSERT_EQ(KXGUIRewardWidget::widgetsPool->SizeOfPool(), 20);
    std::vector<std::shared_ptr<KXGUIRewardWidget>> taken;
    // Each pass takes one widget and keeps it, so after 20 passes the pool has none left to hand
    // out.
    for (int i = 0; i < 20; ++i) {
        const auto row = Row(R"({"resources":{"3":1}})", 1, true);
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0]->sceneObject()->name(), "Reward");
        taken.push_back(row[0]);
    }
    // With nothing left, Create has to call Alloc. The numbering starts at 0, so the twenty-first
    // widget is RewardWidget_20, and it keeps that name because no row has renamed it to Reward.
    taken.push_back(KXGUIRewardWidget::widgetsPool->Create(&KXGUIRewardWidget::Alloc));
    EXPECT_EQ(taken.back()->sceneObject()->name(), "RewardWidget_20");
    EXPECT_EQ(KXGUIRewardWidget::sNumAllocations, 21);
    EXPECT_EQ(KXGUIRewardWidget::widgetsPool->ActiveSet().Count(), 21);

    // A widget made apart from the pool is not taken in.
    const auto own = KXGUIRewardWidget::Create(markerElement_, 0);
    ASSERT_NE(own, nullptr);
    KXGUIRewardWidget::ReleaseRewardWidget(own);
    // All 21 pool widgets are still out, so the size would read 1 if the foreign widget had been
    // accepted.
    EXPECT_EQ(KXGUIRewardWidget::widgetsPool->SizeOfPool(), 0);

    KXGUIRewardWidget::ReleaseRewardWidget(taken[0]);
    EXPECT_EQ(KXGUIRewardWidget::widgetsPool->SizeOfPool(), 1);
    KXGUIRewardWidget::ClearWidgetPool();
    // One widget came back by itself and the clearing returns the other 20, which makes 21: the
    // pool keeps the widget it grew by.
    EXPECT_EQ(KXGUIRewardWidget::widgetsPool->SizeOfPool(), 21);
    // This one was never released singly, so it was the clearing that switched it off.
    EXPECT_FALSE(taken[5]->sceneObject()->activeSelf());
}

TEST_F(KXGUIRewardWidgetTest, TheLabelsAreAlwaysHalfTransparent) {
    const auto widget = KXGUIRewardWidget::Create(markerElement_, 0);
    ASSERT_NE(widget, nullptr);
    // The colour asks for full opacity, yet both labels must come out at 0.5: the alpha passed in
    // is not used.
    widget->SetTextColor(platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
    for (KXGUILabel* label : {widget->label, widget->prefixLabel}) {
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->Alpha(), 0.5f);
    }
}

}  // namespace
}  // namespace town::test

// The bar service over the screen builder's pools: a bar asked for is set up under its parent,
// goes back to the pool when it ends, and the next request gets it again for a new use.
#include <gtest/gtest.h>

#include <memory>

#include "content/Cost.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenWorldBars.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

class ScreenWorldBarsTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        ScreenWorldBars::Install();
    }
    void TearDown() override {
        KXUIBuilder::ReleaseTimebars();
        KXUIBuilder::ReleaseNamebars();
        KXUIBuilder::sTimebarPool.reset();
        KXUIBuilder::sNamebarPool.reset();
        ContentViewFixture::TearDown();
    }
    WorldBarService& Bars() { return *ServiceRegistry<WorldBarService>::Installed(); }
    WorldBar::TimebarRequest Timer(float duration) {
        WorldBar::TimebarRequest request;
        request.description = "Building";
        request.completeTime = MVUtils::EpochTime() + 600;
        request.totalTime = 600;
        request.duration = duration;
        request.rushCost = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
        request.onRush = [] {};
        request.hPosition = [] { return platform::Vector3(300, 200, 0); };
        request.onFinish = [this] { ++finishes_; };
        return request;
    }

    Session session_;
    int finishes_ = 0;
};

TEST_F(ScreenWorldBarsTest, ABarFromThePoolEndsBackInItAndServesTheNextUse) {
    std::shared_ptr<WorldBar> bar = Bars().MakeTimebar(session_, Timer(1));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Shown());
    EXPECT_EQ(bar->SetupCount(), 1u);
    EXPECT_EQ(KXUIBuilder::sTimebarPool->ActiveSet().Count(), 1);
    RunFrames(17);  // 1 s shown, 0.5 s shrinking
    EXPECT_EQ(finishes_, 1);
    EXPECT_FALSE(bar->Shown());
    EXPECT_EQ(KXUIBuilder::sTimebarPool->ActiveSet().Count(), 0);

    std::shared_ptr<WorldBar> again = Bars().MakeTimebar(session_, Timer(30));
    EXPECT_EQ(again, bar);  // the same bar, for a new use
    EXPECT_EQ(again->SetupCount(), 2u);
    EXPECT_TRUE(again->Shown());

    WorldBar::NamebarRequest name;
    name.name = "Bakery";
    std::shared_ptr<WorldBar> namebar = Bars().MakeNamebar(session_, name);
    ASSERT_NE(namebar, nullptr);
    EXPECT_TRUE(namebar->Shown());
    namebar->Close();
    RunFrames(7);
    EXPECT_FALSE(namebar->Shown());
    EXPECT_EQ(KXUIBuilder::sNamebarPool->ActiveSet().Count(), 0);
}

}  // namespace
}  // namespace town::test

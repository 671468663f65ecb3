// The screen builder's pools of timebars and namebars over the shipped templates: ten bars made
// in advance, more on demand, every bar in use taken back at once, and a bar the pool never
// handed out only put away.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

// The builder's calls for one kind of bar.
struct Timebars {
    using Bar = KXGUITimebar;
    static constexpr const char* kTemplate = KXUIBuilder::kTimebarTemplate;
    // Returned by reference to the builder's own static pointer, so the fixture can reset it and a
    // test can see that it is still null.
    static std::shared_ptr<KXUIBuilder::TimebarPool>& Pool() { return KXUIBuilder::sTimebarPool; }
    static std::shared_ptr<Bar> Take(Session& session, KXGUIElement* parent) {
        return KXUIBuilder::MakeAndAddTimebar(
            &session, parent, 10u, "Building", 2000, 600, 3.0f, nullptr, nullptr,
            [] { return platform::Vector3(300.0f, 200.0f, 0.0f); }, nullptr, {}, nullptr, nullptr);
    }
    static void Release(const std::shared_ptr<Bar>& bar) { KXUIBuilder::ReleaseTimebar(bar); }
    static void ReleaseAll() { KXUIBuilder::ReleaseTimebars(); }
};
struct Namebars {
    using Bar = KXGUINamebar;
    static constexpr const char* kTemplate = KXUIBuilder::kNamebarTemplate;
    static std::shared_ptr<KXUIBuilder::NamebarPool>& Pool() { return KXUIBuilder::sNamebarPool; }
    static std::shared_ptr<Bar> Take(Session& session, KXGUIElement* parent) {
        return KXUIBuilder::MakeAndAddNamebar(
            &session, parent, "House", [] { return platform::Vector3(300.0f, 200.0f, 0.0f); },
            nullptr, {}, nullptr);
    }
    static void Release(const std::shared_ptr<Bar>& bar) { KXUIBuilder::ReleaseNamebar(bar); }
    static void ReleaseAll() { KXUIBuilder::ReleaseNamebars(); }
};

// Kind supplies the builder's calls for one sort of bar, so each test below runs twice, once over
// timebars and once over namebars, with the same expected counts.
template <class Kind>
class KXUIBuilderBarPoolsTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        RegisterScreenType<KXGUITimebar>("KXGUITimebar");
        RegisterScreenType<KXGUINamebar>("KXGUINamebar");
        // The pool is static and outlives a test. Dropping it makes the first Take of each test
        // build a new one, which the exact counts below rest on.
        Kind::Pool().reset();
        parent_ = KXGUIScreen::Create(nullptr, &session_);
    }
    void TearDown() override {
        // The pool goes before the base class takes down the main view, under which the bars put
        // away are parked.
        Kind::Pool().reset();
        ContentViewFixture::TearDown();
    }
    platform::Transform* ViewNode() { return &view_->sceneObject()->transform(); }

    Session session_;
    std::shared_ptr<KXGUIScreen> parent_;
};

using Kinds = ::testing::Types<Timebars, Namebars>;
TYPED_TEST_SUITE(KXUIBuilderBarPoolsTest, Kinds);

TYPED_TEST(KXUIBuilderBarPoolsTest, ElevenBarsGrowThePoolToElevenAndComeBackTogether) {
    // Nothing to take back before the first bar.
    TypeParam::ReleaseAll();
    // Taking everything back must not build a pool as a side effect.
    EXPECT_EQ(TypeParam::Pool(), nullptr);

    std::vector<std::shared_ptr<typename TypeParam::Bar>> shown;
    shown.push_back(TypeParam::Take(this->session_, this->parent_.get()));
    ASSERT_NE(shown[0], nullptr);
    // Ten were made and one is out, so 9 are free.
    EXPECT_EQ(TypeParam::Pool()->SizeOfPool(), 9) << "ten made in advance";
    EXPECT_TRUE(shown[0]->IsActive());
    EXPECT_EQ(shown[0]->tform()->parent(), this->parent_->tform());
    for (int i = 1; i < 11; ++i)
        shown.push_back(TypeParam::Take(this->session_, this->parent_.get()));
    // Ten takes use up the bars made in advance. The eleventh finds none free and makes one more,
    // so 0 are free and 11 are in use.
    EXPECT_EQ(TypeParam::Pool()->SizeOfPool(), 0);
    EXPECT_EQ(TypeParam::Pool()->ActiveSet().Count(), 11);

    TypeParam::ReleaseAll();
    // The bar made on demand is kept like the others: 0 free plus 11 taken back gives 11, not the
    // first ten.
    EXPECT_EQ(TypeParam::Pool()->SizeOfPool(), 11);
    EXPECT_EQ(TypeParam::Pool()->ActiveSet().Count(), 0);
    for (const auto& bar : shown) {
        EXPECT_FALSE(bar->IsActive());
        // A bar put away leaves the screen that showed it and hangs under the main view again.
        EXPECT_EQ(bar->tform()->parent(), this->ViewNode());
    }

    // Shown again, the same eleven: nothing new is made.
    const std::set<typename TypeParam::Bar*> before = [&shown] {
        std::set<typename TypeParam::Bar*> bars;
        for (const auto& bar : shown) bars.insert(bar.get());
        return bars;
    }();
    // Comparing addresses is sound here because shown still holds all eleven bars, so a newly made
    // bar could not reuse one of their addresses.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(before.count(TypeParam::Take(this->session_, this->parent_.get()).get()), 1u);
}

TYPED_TEST(KXUIBuilderBarPoolsTest, OneBarGoesBackAloneAndAStrangerIsOnlyPutAway) {
    std::shared_ptr<typename TypeParam::Bar> bar =
        TypeParam::Take(this->session_, this->parent_.get());
    ASSERT_NE(bar, nullptr);
    TypeParam::Release(bar);
    EXPECT_FALSE(bar->IsActive());
    // 9 were free while the bar was out, and its return makes 10 again.
    EXPECT_EQ(TypeParam::Pool()->SizeOfPool(), 10);

    // Made straight from the template, so the pool has no record of handing it out.
    auto stranger = KXUIBuilder::InstantiateScreen<typename TypeParam::Bar>(TypeParam::kTemplate);
    ASSERT_NE(stranger, nullptr);
    // Moved away from the main view first, so that finding it there afterwards shows that Release
    // moved it.
    stranger->SetParent(this->parent_.get());
    TypeParam::Release(stranger);
    EXPECT_FALSE(stranger->IsActive());
    EXPECT_EQ(stranger->tform()->parent(), this->ViewNode());
    // Still 10: the stranger was hidden and moved but not taken in, or the pool would count 11.
    EXPECT_EQ(TypeParam::Pool()->SizeOfPool(), 10);
}

}  // namespace
}  // namespace town::test

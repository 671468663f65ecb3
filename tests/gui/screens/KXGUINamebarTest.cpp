// The namebar on the shipped template: its five seconds, an early close, a forgotten finish
// action, following its host or staying where it was put, and freeing it with its object.
#include <gtest/gtest.h>

#include <memory>

#include "gui/screens/KXGUINamebar.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

class KXGUINamebarTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        RegisterScreenType<KXGUINamebar>("KXGUINamebar");
        std::shared_ptr<KXGUIElement> made =
            KXUIBuilder::InstantiateElement("Prefabs/GUI/Widgets/Namebar");
        ASSERT_NE(made, nullptr);
        bar_ = made->sceneObject()->GetComponent<KXGUINamebar>();
        ASSERT_NE(bar_, nullptr);
    }
    void TearDown() override {
        bar_.reset();
        ContentViewFixture::TearDown();
    }
    void Show(bool follow) {
        bar_->Setup(
            nullptr, "Bakery",
            follow ? KXGUINamebar::HostPosition([this] { return host_; }) : nullptr,
            [this] { ++finishes_; }, nullptr, nullptr);
    }

    std::shared_ptr<KXGUINamebar> bar_;
    platform::Vector3 host_{300, 200, 0};
    int finishes_ = 0;
};

TEST_F(KXGUINamebarTest, LeftAloneItEndsAfterFiveSecondsAndShrinksBackToThePool) {
    Show(true);
    EXPECT_EQ(bar_->nameLabel->Text(), "Bakery");
    RunFrames(45);
    EXPECT_EQ(finishes_, 0);
    RunFrames(7);  // past 5 s
    EXPECT_EQ(finishes_, 1);
    EXPECT_TRUE(bar_->IsActive());
    RunFrames(7);  // past the shrink
    EXPECT_FALSE(bar_->IsActive());
    EXPECT_EQ(finishes_, 1);
}

TEST_F(KXGUINamebarTest, AnEarlyCloseOrAForgottenFinishActionEndsItWithoutTheAction) {
    const struct {
        const char* name;
        bool close;
        int framesToGone;
    } cases[] = {
        {"closed after 1 s", true, 7},
        {"finish action forgotten", false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finishes_ = 0;
        bar_->sceneObject()->SetActive(true);
        Show(true);
        RunFrames(10);
        if (c.close)
            bar_->Close();
        else
            bar_->RemoveCompleteAction();
        RunFrames(c.framesToGone);
        EXPECT_FALSE(bar_->IsActive());
        EXPECT_EQ(finishes_, 0);
        bar_->Close();  // back in the pool: nothing
        EXPECT_FALSE(bar_->IsActive());
    }
}

TEST_F(KXGUINamebarTest, ItFollowsItsHostOrStaysWhereItWasPut) {
    Show(true);
    RunFrames(2);
    host_ = platform::Vector3(500, 100, 0);
    RunFrames(2);
    EXPECT_NEAR(bar_->GetScreenPosition().x, 500, 0.5);
    EXPECT_NEAR(bar_->GetScreenPosition().y, 100, 0.5);

    bar_->RemoveCompleteAction();
    bar_->Close();
    RunFrames(7);
    bar_->sceneObject()->SetActive(true);
    bar_->SetScreenPosition(640.0f, 360.0f);
    Show(false);
    RunFrames(5);
    EXPECT_NEAR(bar_->GetScreenPosition().x, 640, 0.5);
    EXPECT_NEAR(bar_->GetScreenPosition().y, 360, 0.5);
}

TEST_F(KXGUINamebarTest, DestroyedWithItsObjectItIsFreed) {
    // Its cache of named children must not hold the bar itself.
    std::weak_ptr<KXGUINamebar> watched = bar_;
    platform::SceneObject::DestroyImmediate(bar_->sceneObject());
    bar_.reset();
    RunFrames(1);  // the scene lets go of destroyed components on its next frame
    EXPECT_TRUE(watched.expired()) << "still held " << watched.use_count() << " times";
}

}  // namespace
}  // namespace town::test

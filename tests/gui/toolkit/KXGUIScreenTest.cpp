// Screens and modal dialogs from the shipped templates: the touch-absorbing background, the
// reward row's layout, warnings and sums, the depth shuffle, closing and the accept screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gui/screens/ScreenHooks.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAcceptUI.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "services/analytics/KXAnalytics.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::Vector3;

// Loads real screen templates into a running main view. The helpers return shared pointers, so a
// test can still ask an element whether it was destroyed after the scene has let go of it.
class KXGUIScreenTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        // The hooks go in before the view is set up, so each screen a test makes is created with
        // them in place; the depth test relies on the parenting they do.
        InstallScreenHooks();
        ContentViewFixture::SetUp();
        RunFrames(1);  // the library loads its atlases
    }
    void TearDown() override {
        ContentViewFixture::TearDown();
        ResetToolkitCaches();
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        // A template that can't be loaded and one whose root has another type both end as null
        // here. The expectation doesn't stop the test, so a caller gets the null pointer back.
        auto made = std::dynamic_pointer_cast<T>(KXGUI::InstantiateTemplate(path));
        EXPECT_NE(made, nullptr) << path;
        return made;
    }
    std::shared_ptr<KXGUIModalDialog> Dialog() {
        return Load<KXGUIModalDialog>("Prefabs/GUI/Screens/DemoDialog");
    }
    static Vector3 Local(KXGUIElement& element) { return element.tform()->localPosition(); }
    static std::vector<std::shared_ptr<KXGUIImage>> Widgets(KXGUIModalDialog& dialog) {
        std::vector<std::shared_ptr<KXGUIImage>> shown;
        // The dialog keeps only weak references to its reward widgets. An expired one would come
        // out as null and still count towards the size of the row.
        for (const auto& entry : dialog.rewards) shown.push_back(entry.lock());
        return shown;
    }
    float FarClip() const { return view_->Cam()->farClipPlane; }
};

TEST_F(KXGUIScreenTest, ATouchMaskBringsTheBackgroundBeyondTheDrawnRange) {
    auto dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    platform::SceneObjectPtr background =
        dialog->sceneObject()->FindInChildren("TouchableBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parent().get(), dialog->sceneObject());
    // Five units past the far plane the background is never drawn, while the mask, 0.1 in front of
    // that plane, still is.
    EXPECT_FLOAT_EQ(background->transform().localPosition().z, FarClip() + 5.0f);
    auto mask = dialog->FindChild("touch_mask");
    EXPECT_FLOAT_EQ(Local(*mask).z, FarClip() - 0.1f);
    EXPECT_FLOAT_EQ(Local(*mask).x, -6.4f);
    EXPECT_NE(dialog->rewardMarker, nullptr);
    EXPECT_NE(dialog->rewardWidgetTemplate, nullptr);
    // A screen without a mask gets no background.
    auto accept = Load<KXGUIAcceptUI>("Prefabs/GUI/Screens/AcceptUI");
    EXPECT_EQ(accept->sceneObject()->FindInChildren("TouchableBackground"), nullptr);
}

TEST_F(KXGUIScreenTest, AFourthRewardShrinksTheRowToHalfAndLiftsIt) {
    auto dialog = Dialog();
    // Three rewards are the most that the row shows at full size, so this loop stops just short of
    // the change in layout.
    for (int i = 1; i <= 3; ++i) dialog->AddItem("RecipeIcon.png", i * 10, "");
    auto row = Widgets(*dialog);
    ASSERT_EQ(row.size(), 3u);
    float x = 0.0f;
    for (const auto& widget : row) {
        EXPECT_EQ(widget->tform()->localScale(), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(Local(*widget).x, x);
        EXPECT_FLOAT_EQ(Local(*widget).y, 0.0f);
        // Each widget moves the next one by its width plus a gap of 10 pixels, at 0.01 units per
        // pixel: a width of 90 gives a step of 1.0.
        x += (widget->Width() + 10) * 0.01f;
    }
    // The offset is where the next widget would go, so it already includes the gap after the last
    // one.
    EXPECT_FLOAT_EQ(dialog->markerXOffset, x);
    EXPECT_EQ(row[0]->name(), "Reward_0_10");
    // Adding the fourth lays out the whole row again: the three earlier widgets are also halved,
    // raised to 0.1 and placed anew from x = 0.
    dialog->AddItem("MovieIcon.png", 40, "x");
    row = Widgets(*dialog);
    ASSERT_EQ(row.size(), 4u);
    x = 0.0f;
    for (const auto& widget : row) {
        EXPECT_EQ(widget->tform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_FLOAT_EQ(Local(*widget).x, x);
        EXPECT_FLOAT_EQ(Local(*widget).y, 0.1f);
        // Width and gap shrink together, so a width of 90 now gives a step of 0.5.
        x += 0.5f * (widget->Width() + 10) * 0.01f;
    }
    EXPECT_EQ(row[3]->sceneObject()->parent().get(), dialog->rewardMarker->sceneObject());
    dialog->ClearItems();
    // The list and the offset are cleared by the call itself; the frame lets the destruction of
    // the widgets finish. `row` keeps the first widget's object alive for the last check.
    RunFrames(1);
    EXPECT_TRUE(dialog->rewards.empty());
    EXPECT_EQ(dialog->markerXOffset, 0.0f);
    EXPECT_TRUE(row[0]->IsDestroyed());
}

TEST_F(KXGUIScreenTest, ZeroAmountsAndMissingTexturesAreWarnedAndSkipped) {
    auto dialog = Dialog();
    // Either fault is enough to skip the item: here the texture is good but the amount is 0, and
    // in the next call the amount is good but the name is only blanks.
    dialog->AddItem("RecipeIcon.png", 0, "");
    dialog->AddItem("  ", 5, "");
    EXPECT_TRUE(dialog->rewards.empty());
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Warning, "rewarding 0 of :RecipeIcon.png"));
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Warning, "resource has no texture"));
}

TEST_F(KXGUIScreenTest, RewardIconsSumEveryRewardOfTheList) {
    auto dialog = Dialog();
    auto saved = KXGUIModalDialog::ResourceTexture;
    KXGUIModalDialog::ResourceTexture = [](Session&, int32_t did) {
        return did == 3 ? std::string("RecipeIcon.png") : std::string();
    };
    auto first = std::make_shared<Reward>();
    (*first->ResourceAmounts())[3] = 10;
    auto second = std::make_shared<Reward>();
    (*second->ResourceAmounts())[3] = 5;
    (*second->ResourceAmounts())[7] = 2;  // no texture: warned and skipped
    Session session;
    // Amounts are added up per resource before a widget is made: 10 and 5 of resource 3 become one
    // widget of 15. The null entry in the list is passed over.
    dialog->SetRewardIcons(&session, {first, nullptr, second}, "+");
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the replaced lookup for later tests.
    KXGUIModalDialog::ResourceTexture = saved;
    auto row = Widgets(*dialog);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->name(), "Reward_0_15");
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Warning, "resource has no texture"));
}

TEST_F(KXGUIScreenTest, ADialogOverAParentAtDepthZeroComesForwardAndPushesTheParent) {
    auto parentObject = platform::SceneObject::Create("parent");
    auto parent = parentObject->AddComponent<KXGUIElement>();
    parent->SetParent(nullptr);
    parentObject->AddComponent<ZNAtlasSprite>();
    auto dialogObject = platform::SceneObject::Create("dialog");
    auto dialog = dialogObject->AddComponent<KXGUIModalDialog>();
    auto window = platform::SceneObject::Create("window");
    window->SetParent(dialogObject.get());
    // The sprite sits on a child object, so the dialog's depth range has to be taken from its
    // children and not from the dialog's own object.
    window->AddComponent<ZNAtlasSprite>();
    RunFrames(1);
    // The creation hook's own parenting already brings the nearest point to depth 1.
    EXPECT_FLOAT_EQ(Local(*dialog).z, 1.0f);
    // The parent link changes at once, but the depths are not final until the frame has ended.
    dialog->SetParent(parent.get());
    EXPECT_EQ(dialog->parentElement, parent.get());
    RunFrames(1);  // the shuffle runs at the end of the frame
    // The dialog stays at depth 1; the parent, whose bounds hold the dialog's, goes back by the
    // dialog's farthest depth (1) less its own nearest (0), plus 1.
    EXPECT_FLOAT_EQ(Local(*dialog).z, 1.0f);
    EXPECT_FLOAT_EQ(Local(*parent).z, 2.0f);
    EXPECT_GE(dialog->TotalBounds().min().z, 1.0f);
}

TEST_F(KXGUIScreenTest, ClosingLeavesGuidanceAndTheAcceptScreenDropsItsListeners) {
    auto screen = KXGUIScreen::Create(nullptr, nullptr);
    screen->SetUsedInSessionAction(true);
    int frames = 0;
    // The callback runs once per frame while the screen is active, so two frames give two calls.
    screen->UpdateCallback.AddListener(EventDispatcher<KXGUIScreen*, Session*>::ListenerType::Keyed(
        this, [&frames](KXGUIScreen*, Session*) { ++frames; }));
    RunFrames(2);
    EXPECT_EQ(frames, 2);
    // Closing clears the session action flag and deactivates the screen immediately; the object
    // itself is destroyed only in the course of the next frame.
    screen->Close();
    EXPECT_FALSE(screen->UsedInSessionAction());
    EXPECT_FALSE(screen->IsActive());
    RunFrames(1);
    EXPECT_TRUE(screen->IsDestroyed());

    auto accept = Load<KXGUIAcceptUI>("Prefabs/GUI/Screens/AcceptUI");
    auto button = std::dynamic_pointer_cast<KXGUIButton>(accept->FindChild("accept"));
    ASSERT_NE(button, nullptr);
    accept->AttachActionToButton(button.get(), [] {});
    EXPECT_FALSE(button->ClickEvents().empty());
    // Deactivating is enough to drop the click listener, with no need to destroy the screen; the
    // button itself stays and can be inspected.
    accept->Deactivate();
    EXPECT_TRUE(button->ClickEvents().empty());
    EXPECT_FALSE(accept->IsActive());
}

// Keeps every dialog-button press it is told of.
class DialogRecorder : public KXAnalytics {
  public:
    void LogDialog(const std::string& dialogName, const std::string& buttonName, double,
                   int32_t playerLevel) override {
        // The double is not recorded, so the expected text depends only on the two names and the
        // level.
        pressed.push_back(dialogName + " " + buttonName + " " + std::to_string(playerLevel));
    }
    std::vector<std::string> pressed;
};

TEST_F(KXGUIScreenTest, DialogButtonsAreLoggedWithLevelMinusOneWithoutAGameAndNotWithoutASession) {
    auto accept = Load<KXGUIAcceptUI>("Prefabs/GUI/Screens/AcceptUI");
    auto button = std::dynamic_pointer_cast<KXGUIButton>(accept->FindChild("accept"));
    accept->AttachActionToButton(button.get(), [] {});
    button->MockClick();  // no session: nothing to log to
    Session session;
    auto recorder = std::make_shared<DialogRecorder>();
    session.Analytics = recorder;
    accept->session = &session;
    button->MockClick();
    // Exactly one entry is expected: the click made before the session was set is lost, not held
    // back and logged later.
    EXPECT_EQ(recorder->pressed, std::vector<std::string>{"KXGUIAcceptUI accept -1"});
}

}  // namespace
}  // namespace town::test

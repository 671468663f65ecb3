// The screen manager: the instance, the stack with its start and end hooks, templates that are
// not screens, and the counted interaction whitelist over stacked screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

// A screen that writes its start and end hooks into a shared trace.
class TracingScreen : public KXGUIScreen {
  public:
    // Not owned; it points at the fixture's list, which has to outlive the screen. While it is
    // null the hooks record nothing.
    std::vector<std::string>* trace = nullptr;
    void OnScreenStart(KXGUIScreen* screen) override {
        // Written before the base hook runs, so the trace shows the order in which hooks are
        // entered, even if the base were to set off others.
        if (trace) trace->push_back(name() + " start");
        KXGUIScreen::OnScreenStart(screen);
    }
    void OnScreenEnd(KXGUIScreen* screen) override {
        if (trace) trace->push_back(name() + " end");
        KXGUIScreen::OnScreenEnd(screen);
    }
};

class KXGUITest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        // The first call creates the manager when there is none, so the tests need no scene of
        // their own for it.
        gui_ = KXGUI::GetInstance();
    }
    // A screen under the main view with one child element "<name>/button".
    std::shared_ptr<TracingScreen> Screen(const std::string& name) {
        auto object = platform::SceneObject::Create(name);
        auto screen = object->AddComponent<TracingScreen>();
        screen->trace = &trace_;
        auto child = platform::SceneObject::Create(name + "/button");
        child->SetParent(object.get());
        child->AddComponent<KXGUIElement>();
        return screen;
    }
    // A further child element of the screen.
    static std::shared_ptr<KXGUIElement> Child(KXGUIScreen& screen, const std::string& name) {
        auto child = platform::SceneObject::Create(name);
        child->SetParent(screen.sceneObject());
        return child->AddComponent<KXGUIElement>();
    }
    static KXGUIElement* ButtonOf(KXGUIScreen& screen) {
        // The slash is part of the child's name, not a path. The returned pointer is not owning;
        // the scene tree keeps the button alive.
        return screen.FindChild(screen.name() + "/button").get();
    }
    // Lists the names from the bottom of the stack to the top, the reverse of how depths are
    // counted. A dead entry shows as "-", so it can be told from one that was removed.
    std::string Stack() const {
        std::string text;
        for (const auto& entry : gui_->GUIScreenStack) {
            auto screen = entry.lock();
            text += (text.empty() ? "" : " ") + (screen ? screen->name() : std::string("-"));
        }
        return text;
    }
    // "none" covers both an empty stack and a top screen that has been destroyed.
    std::string Current() const {
        return gui_->PeekGUIScreen() ? gui_->PeekGUIScreen()->name() : "none";
    }

    KXGUI* gui_ = nullptr;
    std::vector<std::string> trace_;
};

TEST_F(KXGUITest, TheManagerIsMadeOnceAndASecondOneGoes) {
    ASSERT_NE(gui_, nullptr);
    EXPECT_EQ(gui_->name(), "AutomaticallyCreatedKXGUI");
    EXPECT_EQ(KXGUI::GetInstance(), gui_);
    // The surplus manager destroys itself while it is being added, and the shared pointer merely
    // keeps it readable. It can't take over afterwards either: SetInstance refuses it and the
    // first one stays current.
    auto second = platform::SceneObject::Create("second")->AddComponent<KXGUI>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(KXGUI::GetCurrentInstance(), gui_);
    EXPECT_FALSE(KXGUI::SetInstance(second.get()));
}

TEST_F(KXGUITest, StackAndWhitelistEdgeCases) {
    struct Case {
        const char* what;
        std::function<void()> check;
    };
    // The cases run in order on one manager, so each must leave nothing behind; the loop at the
    // end clears the stack, the whitelist and the trace between them.
    const std::vector<Case> cases = {
        {"a screen pushed over a non-empty whitelist is muted but for the whitelisted element",
         [&] {
             auto a = Screen("A");
             gui_->PushGUIScreen(a.get());
             gui_->WhitelistElement(ButtonOf(*a));
             auto b = Screen("B");
             auto kept = Child(*b, "kept");
             // Whitelisted while its screen is not yet on the stack: the later push must mute the
             // rest of B and spare this element. A's button, whitelisted earlier, stays usable as
             // well.
             gui_->WhitelistElement(kept.get());
             gui_->PushGUIScreen(b.get());
             EXPECT_TRUE(ButtonOf(*b)->Muted());
             EXPECT_FALSE(kept->Muted());
             EXPECT_FALSE(ButtonOf(*a)->Muted());
         }},
        {"with an empty whitelist a pushed screen is unmuted",
         [&] {
             auto a = Screen("A");
             // Muted by hand first, to show that the push sets the state itself instead of keeping
             // what it finds.
             a->MuteButtons(true);
             gui_->PushGUIScreen(a.get());
             EXPECT_FALSE(ButtonOf(*a)->Muted());
         }},
        {"twice whitelisted needs two un-whitelists; the screens unmute with the last entry",
         [&] {
             auto a = Screen("A");
             gui_->PushGUIScreen(a.get());
             KXGUIElement* button = ButtonOf(*a);
             auto other = Child(*a, "other");
             gui_->WhitelistElement(button);
             gui_->WhitelistElement(button);
             gui_->WhitelistElement(other.get());
             EXPECT_TRUE(a->Muted());
             // The count drops from 2 to 1, so the button stays whitelisted and unmuted.
             gui_->UnWhitelistElement(button);
             EXPECT_TRUE(gui_->CheckWhitelisted(button));
             EXPECT_FALSE(button->Muted());
             // Now the count reaches 0. The button is muted like the rest of the screen, because
             // the whitelist still holds `other`.
             gui_->UnWhitelistElement(button);
             EXPECT_FALSE(gui_->CheckWhitelisted(button));
             EXPECT_TRUE(button->Muted());
             EXPECT_TRUE(a->Muted());  // `other` still holds the screens muted
             gui_->UnWhitelistElement(other.get());
             EXPECT_FALSE(a->Muted());
             EXPECT_FALSE(button->Muted());
         }},
        {"un-whitelisting an element that is not whitelisted changes nothing",
         [&] {
             auto a = Screen("A");
             gui_->PushGUIScreen(a.get());
             auto other = Child(*a, "other");
             gui_->WhitelistElement(other.get());
             // The button has no count to lower. The call must neither touch the count of `other`
             // nor unmute the screens as if the last entry had gone.
             gui_->UnWhitelistElement(ButtonOf(*a));
             EXPECT_TRUE(ButtonOf(*a)->Muted());
             EXPECT_EQ(gui_->PrintUnrestrictedElements(), "{other:1}");
         }},
        {"reset then restore gives the same whitelist with the same counts",
         [&] {
             auto a = Screen("A");
             gui_->PushGUIScreen(a.get());
             // A screen can be whitelisted like any other element; two calls for A and one for its
             // button print as 2 and 1, in the order they were first added.
             gui_->WhitelistElement(a.get());
             gui_->WhitelistElement(a.get());
             gui_->WhitelistElement(ButtonOf(*a));
             const std::string before = gui_->PrintUnrestrictedElements();
             EXPECT_EQ(before, "{A:2}{A/button:1}");
             // Reset moves the counts into the backup instead of dropping them; restore moves them
             // back and leaves the backup empty.
             gui_->ResetWhiteList();
             EXPECT_EQ(gui_->PrintUnrestrictedElements(), "");
             EXPECT_EQ(gui_->backUpWhitelistedUI.Count(a.get()), 2);
             gui_->RestoreWhiteList();
             EXPECT_EQ(gui_->PrintUnrestrictedElements(), before);
             EXPECT_TRUE(gui_->backUpWhitelistedUI.Empty());
         }},
        {"a destroyed element leaves the whitelist, and walks skip it",
         [&] {
             auto a = Screen("A");
             gui_->PushGUIScreen(a.get());
             auto gone = platform::SceneObject::Create("gone");
             auto element = gone->AddComponent<KXGUIElement>();
             gui_->WhitelistElement(element.get());
             EXPECT_TRUE(a->Muted());
             // Nobody calls UnWhitelistElement here. The entry goes with the element, and since it
             // was the only one, the screens have to be unmuted just as on a normal removal.
             platform::SceneObject::DestroyImmediate(gone.get());
             EXPECT_EQ(gui_->PrintUnrestrictedElements(), "");
             EXPECT_FALSE(a->Muted());  // it was the last entry
         }},
        {"push A and B, remove B at depth 0, pop: B ends at its removal, then A at the pop",
         [&] {
             auto a = Screen("A");
             auto b = Screen("B");
             gui_->PushGUIScreen(a.get());
             gui_->PushGUIScreen(b.get());
             // Depth 0 is the top of the stack. A becomes current again without a second start
             // hook, as the trace shows.
             EXPECT_EQ(gui_->RemoveGUIScreen(0), b);
             EXPECT_EQ(Current(), "A");
             EXPECT_EQ(gui_->PopGUIScreen(), a);
             EXPECT_EQ(trace_, (std::vector<std::string>{"A start", "B start", "B end", "A end"}));
             EXPECT_EQ(gui_->GUIScreenCount(), 0);
             EXPECT_EQ(gui_->PeekGUIScreen(), nullptr);
             EXPECT_EQ(gui_->PopGUIScreen(), nullptr);
         }},
        {"removing from A B A: a screen that stands deeper too gets no end hook, and one that "
         "stands twice among the removed ones gets one",
         [&] {
             struct Removal {
                 int32_t layers;
                 const char* stack;
                 std::vector<std::string> ends;
                 const char* current;
             };
             // Two layers off A B A take the upper A and B; the A at the bottom remains, so only B
             // ends. Three layers take everything, and A ends once although it was there twice.
             // The end hooks run from the top down.
             const Removal removals[] = {
                 {2, "A", {"B end"}, "A"},
                 {3, "", {"A end", "B end"}, "none"},
             };
             for (const Removal& r : removals) {
                 SCOPED_TRACE(r.layers);
                 auto a = Screen("A");
                 auto b = Screen("B");
                 gui_->PushGUIScreen(a.get());
                 gui_->PushGUIScreen(b.get());
                 gui_->PushGUIScreen(a.get());
                 // Drops the start entries of the three pushes, leaving only what the removal
                 // writes.
                 trace_.clear();
                 gui_->RemoveGUIScreens(0, r.layers);
                 EXPECT_EQ(Stack(), r.stack);
                 EXPECT_EQ(trace_, r.ends);
                 EXPECT_EQ(Current(), r.current);
                 while (gui_->GUIScreenCount() > 0) gui_->PopGUIScreen();
             }
         }},
        {"a top screen destroyed without a pop is no current screen; its pop shows the one below",
         [&] {
             auto a = Screen("A");
             auto b = Screen("B");
             gui_->PushGUIScreen(a.get());
             gui_->PushGUIScreen(b.get());
             platform::SceneObject::DestroyImmediate(b->sceneObject());
             // Gives up the test's own reference, so that the weak entry in the stack is left
             // without a screen.
             b.reset();
             // The dead entry still occupies the top, so A does not become current until it is
             // popped.
             EXPECT_EQ(gui_->PeekGUIScreen(), nullptr);
             gui_->PopGUIScreen();
             EXPECT_EQ(Current(), "A");
             // The destroyed screen gets no end hook, and A gets no new start hook when it comes
             // back to the top.
             EXPECT_EQ(trace_, (std::vector<std::string>{"A start", "B start"}));
         }},
        {"insert at depth 1 goes below the top without a start hook or a new current screen",
         [&] {
             auto a = Screen("A");
             auto b = Screen("B");
             gui_->PushGUIScreen(a.get());
             trace_.clear();
             // Depth counts from the top, so 1 puts B directly under A, and the text from the
             // bottom reads "B A". The debug print goes the other way: top first, with indices
             // counted from the bottom.
             gui_->InsertGUIScreen(b.get(), 1);
             EXPECT_EQ(Stack(), "B A");
             EXPECT_EQ(Current(), "A");
             EXPECT_TRUE(trace_.empty());
             EXPECT_TRUE(gui_->ContainsGUIScreen(b.get()));
             EXPECT_TRUE(gui_->ContainsGUIScreen<KXGUIScreen>());
             EXPECT_EQ(gui_->DebugPrintGuiStack(),
                       "\n[1] A (TracingScreen)\n[0] B (TracingScreen)");
         }},
        {"an insert outside 0..count, or a removal past the bottom, fails and leaves the stack",
         [&] {
             auto a = Screen("A");
             auto b = Screen("B");
             gui_->PushGUIScreen(a.get());
             trace_.clear();
             // With one screen on the stack, depths 0 and 1 are valid for an insert, so 2 and -1
             // are refused. Removing fails when it would need a second screen. Nothing has changed
             // by the time the exception leaves: the stack, the current screen and the trace stay
             // as they were.
             EXPECT_THROW(gui_->InsertGUIScreen(b.get(), 2), ArgumentException);
             EXPECT_THROW(gui_->InsertGUIScreen(b.get(), -1), ArgumentException);
             EXPECT_THROW(gui_->RemoveGUIScreens(0, 2), ArgumentException);
             EXPECT_THROW(gui_->RemoveGUIScreen(1), ArgumentException);
             EXPECT_EQ(Stack(), "A");
             EXPECT_EQ(Current(), "A");
             EXPECT_TRUE(trace_.empty());
         }},
        {"a template whose root is not a screen is neither returned nor pushed",
         [&] {
             // This template's root is not a screen, and the next path has no template at all.
             // Both give null instead of an exception, and the stack stays empty.
             EXPECT_EQ(gui_->LoadAndPushScreen("Prefabs/GUI/Widgets/ThinkingIcon"), nullptr);
             EXPECT_EQ(gui_->LoadAndPushScreen("Prefabs/GUI/Widgets/Missing"), nullptr);
             EXPECT_EQ(gui_->GUIScreenCount(), 0);
         }},
        {"an empty stack prints as [empty_stack]",
         [&] { EXPECT_EQ(gui_->DebugPrintGuiStack(), "[empty_stack]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
        // Each case starts from an empty stack and whitelist.
        while (gui_->GUIScreenCount() > 0) gui_->PopGUIScreen();
        gui_->ResetWhiteList();
        gui_->RestoreWhiteList();
        // A reset fills the backup with whatever was still whitelisted, so the backup has to be
        // cleared after it, not before.
        gui_->ResetWhiteList();
        gui_->backUpWhitelistedUI.Clear();
        trace_.clear();
    }
}

TEST_F(KXGUITest, WhiteListPrintsAtErrorLevelAndScreenGeometryFlipsY) {
    auto a = Screen("A");
    // A is never pushed here; an element can be whitelisted and printed without any screen on the
    // stack.
    gui_->WhitelistElement(a.get());
    gui_->PrintWhiteList();
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error, "white list:A"));
    // A density of 0 stands for an unknown one and is replaced by 100; other values pass through.
    platform::Screen::SetDpi(0.0f);
    EXPECT_EQ(KXGUI::GetDpi(), 100.0f);
    platform::Screen::SetDpi(326.0f);
    EXPECT_EQ(KXGUI::GetDpi(), 326.0f);
    // Touches are turned over within a screen 720 high: 720 - 700 = 20, while x is unchanged.
    EXPECT_EQ(KXGUI::Touch2Screen(platform::Vector2(10, 700)), platform::Vector2(10, 20));
    // For a rectangle the height counts as well, since y must again name its lower edge after the
    // flip: 720 - 600 - 100 = 20.
    platform::Rect flipped = KXGUI::Touch2Screen(platform::Rect(10, 600, 40, 100));
    EXPECT_EQ(flipped.y, 20.0f);
}

}  // namespace
}  // namespace town::test

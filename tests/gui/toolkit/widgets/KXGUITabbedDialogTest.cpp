// Tab bars and the plain tabbed dialog on the shipped tab template: which categories get tabs,
// where the tabs stand, the selection look, and how many builds a click or ViewTab leaves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "gui/toolkit/widgets/TestTabbedDialogs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"
#include "support/MicroEventTable.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using Status = KXTabbing::MicroEventStatus;

// The session and sound services are replaced for the length of a test. Event answers come from
// events_ and played sounds are added to sounds_, so a test steers the dialog by editing the one
// and checks it by reading the other.
class KXGUITabbedDialogTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        RunFrames(1);  // the library loads its atlases
        TestTabbedDialog::Register();
        // The click test puts this key on a category and expects the name label to show the
        // translated word.
        Language::SetCurrentSheet({{"!!TAB_B", "Bakery"}});
        // The map is read on each call, not copied here, so a test may change events_ after the
        // dialog exists. An id without an entry answers nullopt, which stands for an event that is
        // not running.
        events_swap_.emplace(
            std::make_unique<SessionsWithMicroEvents>([this](int32_t did) -> std::optional<Status> {
                auto found = events_.find(did);
                if (found == events_.end()) return std::nullopt;
                return found->second;
            }));
        // The switch sound is recorded here instead of played.
        sounds_swap_.emplace(std::make_unique<RecordingSounds>(
            [this](const std::string& id, float) { sounds_.push_back(id); }));
    }
    void TearDown() override {
        // The service swaps end first because their callbacks point into this fixture, and the
        // toolkit caches are emptied last, once the base fixture has torn down its part.
        events_swap_.reset();
        sounds_swap_.reset();
        ContentViewFixture::TearDown();
        ResetToolkitCaches();
    }

    // A dialog with a "tabbar" and a "name_label", its tabs made from the categories.
    std::shared_ptr<TestTabbedDialog> MakeDialog(
        std::vector<std::shared_ptr<KXTabCategory>> categories) {
        auto object = platform::SceneObject::Create("TabbedDialog");
        // The object stays inactive until the categories, the bar and the label are all in place,
        // so activation meets a complete dialog.
        object->SetActive(false);
        auto dialog = object->AddComponent<TestTabbedDialog>();
        dialog->given = std::move(categories);
        auto barObject = platform::SceneObject::Create("tabbar");
        barObject->SetParent(object.get(), false);
        auto bar = barObject->AddComponent<KXGUITabBar>();
        bar->onTexture = "tab_active.png";
        bar->offTexture = "tab_inactive.png";
        auto labelObject = platform::SceneObject::Create("name_label");
        labelObject->SetParent(object.get(), false);
        labelObject->AddComponent<ZNTextSprite>()->text = "";
        labelObject->AddComponent<KXGUILabel>();
        object->SetActive(true);
        // The tabs exist when this call returns: the tests read the bar straight afterwards,
        // without running a frame.
        dialog->SetManagers(&session_);
        // The caller only receives the component, so the fixture holds the scene object for the
        // rest of the test.
        objects_.push_back(object);
        return dialog;
    }
    // The bar is dereferenced without a check, so the dialog must own one, as those from
    // MakeDialog do.
    static KXGUITabBar& Bar(KXGUITabbedDialog& dialog) { return *KXTabbing::TabBar(dialog); }
    // Names come back in bar order, so comparing the whole vector checks the order of the tabs as
    // well as which exist.
    static std::vector<std::string> TabNames(KXGUITabbedDialog& dialog) {
        std::vector<std::string> names;
        for (const auto& button : Bar(dialog).buttons) names.push_back(button->name());
        return names;
    }
    static std::string Frame(KXGUIAtlasButton& button) {
        return button.atlasSprite()->sprite->name;
    }

    // The start-up services, put back after the test.
    std::optional<ScopedService<GuiSessionService>> events_swap_;
    std::optional<ScopedService<SoundService>> sounds_swap_;
    Session session_;
    std::map<int32_t, Status> events_;
    std::vector<std::string> sounds_;
    std::vector<platform::SceneObjectPtr> objects_;
};

// The default did of -1 marks a category that depends on no event: such categories keep their tab
// although events_ holds nothing under -1.
std::shared_ptr<KXTabCategory> Cat(std::string name, std::string texture = "", int32_t did = -1,
                                   bool only = false) {
    return std::make_shared<TestCategory>(std::move(name), std::move(texture), did, only);
}

// A tab tied to an event needs that event to be running. Completion removes it only when the
// category is event-only, so {true, true} gives a tab in one row and none in the other.
TEST_F(KXGUITabbedDialogTest, MicroEventCategoriesGetATabOnlyWhileTheirEventRuns) {
    struct Case {
        const char* what;
        std::optional<Status> event;
        bool microEventOnly;
        bool tab;
    };
    const Case cases[] = {
        {"not running", std::nullopt, false, false},
        {"closed", Status{false, false}, false, false},
        {"running", Status{true, false}, false, true},
        {"completed, not event-only", Status{true, true}, false, true},
        {"completed, event-only", Status{true, true}, true, false},
        {"running, event-only", Status{true, false}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The map is emptied for each row, or the entry of the row before would still answer for
        // id 7.
        events_.clear();
        if (c.event) events_[7] = *c.event;
        // The event category sits in the middle, so leaving it out would show as a hole between A
        // and C.
        auto dialog = MakeDialog({Cat("A"), Cat("B", "", 7, c.microEventOnly), Cat("C")});
        const std::vector<std::string> expected =
            c.tab ? std::vector<std::string>{"tab_A", "tab_B", "tab_C"}
                  : std::vector<std::string>{"tab_A", "tab_C"};
        EXPECT_EQ(TabNames(*dialog), expected);
        // The remaining tabs close up without a gap.
        const auto& buttons = Bar(*dialog).buttons;
        // Positions follow the place in the bar, not the place in the category list. With B shown,
        // C stands at 2 * 0.99 = 1.98; without B it moves up to 0.99.
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_FLOAT_EQ(buttons[i]->tform()->localPosition().x, 0.99f * static_cast<float>(i));
    }
}

TEST_F(KXGUITabbedDialogTest, AnEventOnlyTabGoesAtTheNextSetupOnceItsEventCompleted) {
    events_[7] = Status{true, false};
    auto dialog = MakeDialog({Cat("A"), Cat("Event", "", 7, true)});
    ASSERT_EQ(TabNames(*dialog).size(), 2u);
    // This copy of the pointer keeps the old button reachable after the set-up has replaced the
    // bar's list, so its destruction can be asked about below.
    auto oldEventTab = Bar(*dialog).buttons[1];
    events_[7] = Status{true, true};
    EXPECT_EQ(TabNames(*dialog).size(), 2u);  // nothing changes before the next set-up
    // A new set-up asks for the event's status again and remakes the tabs from the answer.
    dialog->SetupTabCategories();
    EXPECT_EQ(TabNames(*dialog), std::vector<std::string>{"tab_A"});
    EXPECT_TRUE(oldEventTab->IsDestroyed());
    // The lookup by action id must forget the removed tab too, or guidance would be led to a
    // destroyed button.
    EXPECT_EQ(dialog->FindDynamicSubElementSessionActionId("tab_Event", true), nullptr);
}

TEST_F(KXGUITabbedDialogTest, TabsStandOnePixelOverlappedAndShowTheirIcons) {
    auto dialog = MakeDialog({Cat("A"), Cat("B", "MovieIcon.png"), Cat("C"), Cat("D")});
    const auto& buttons = Bar(*dialog).buttons;
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[3]->Width(), 100);
    // Three steps of 0.99 give 2.97. A tab is 100 pixels wide, and one pixel of overlap leaves 99
    // pixels, or 0.99 units, from one tab to the next.
    EXPECT_FLOAT_EQ(buttons[3]->tform()->localPosition().x, 2.97f);
    EXPECT_EQ(buttons[3]->parentBar, &Bar(*dialog));
    EXPECT_EQ(buttons[3]->sceneObject()->parent().get(), Bar(*dialog).sceneObject());
    // An empty texture keeps the template's icon; a named one is fitted into 58 pixels.
    auto icon = [](KXGUITabButton& button) {
        return std::dynamic_pointer_cast<KXGUIAtlasImage>(button.FindChild("icon"));
    };
    EXPECT_EQ(icon(*buttons[0])->atlasSprite()->sprite->name, "RecipeIcon.png");
    EXPECT_EQ(icon(*buttons[0])->Size(), platform::Vector2(40, 40));
    EXPECT_EQ(icon(*buttons[1])->atlasSprite()->sprite->name, "MovieIcon.png");
    EXPECT_EQ(icon(*buttons[1])->Size(), platform::Vector2(58, 58));
    // Guidance finds a tab by "tab_" + name.
    EXPECT_EQ(dialog->FindDynamicSubElementSessionActionId("tab_C", false), buttons[2]);
}

TEST_F(KXGUITabbedDialogTest, ATabClickedTwiceBuildsOnceAndTheSwitchSoundWaitsForTheSecondTab) {
    auto dialog = MakeDialog({Cat("A"), Cat("B"), Cat("C")});
    // The label is set after the tabs were made, so the text expected below shows that it is read
    // when the tab is switched to.
    std::static_pointer_cast<TestCategory>(dialog->given[1])->SetLabel(std::string("!!TAB_B"));
    std::vector<KXGUITabButton*> clicked;
    dialog->TabClickedEvent.AddListener(EventDispatcher<KXGUITabButton*>::ListenerType::Keyed(
        this, [&clicked](KXGUITabButton* tab) { clicked.push_back(tab); }));
    // The vector is copied, so these pointers stay valid for the test whatever the bar does with
    // its own list.
    const auto buttons = Bar(*dialog).buttons;
    buttons[0]->MockClick();
    // The second click lands on the tab already selected. It starts no build and raises no
    // TabClickedEvent, which is why clicked ends with two entries after three clicks.
    buttons[0]->MockClick();
    // A build starts with the click but finishes over the following frames, so finished can only
    // be checked after running some.
    RunFrames(2);
    EXPECT_EQ(dialog->builds.started, std::vector<std::string>{"A"});
    EXPECT_EQ(dialog->builds.finished, std::vector<std::string>{"A"});
    EXPECT_TRUE(sounds_.empty());  // opening plays nothing
    EXPECT_EQ(Frame(*buttons[0]), "tab_active.png");

    buttons[1]->MockClick();
    RunFrames(2);
    // Only a change from one tab to another sounds: the two clicks on A added nothing, so this
    // single entry belongs to B.
    EXPECT_EQ(sounds_, std::vector<std::string>{"SwitchTab"});
    EXPECT_EQ(Frame(*buttons[0]), "tab_inactive.png");
    EXPECT_EQ(Frame(*buttons[1]), "tab_active.png");
    EXPECT_EQ(clicked, (std::vector<KXGUITabButton*>{buttons[0].get(), buttons[1].get()}));
    auto label = dialog->FindChild("name_label")->sceneObject()->GetComponent<KXGUILabel>();
    EXPECT_EQ(label->Text(), "Bakery");
    // The old container is switched off, the new one shown; switching back reuses it.
    ASSERT_EQ(dialog->tabContents.size(), 2u);
    EXPECT_FALSE(dialog->tabContents["A"]->IsActive());
    EXPECT_EQ(dialog->currentTab, dialog->tabContents["B"]);
    // The container is remembered before switching back, so the comparison shows that A got the
    // same object and not a new one under the same name.
    auto first = dialog->tabContents["A"];
    buttons[0]->MockClick();
    EXPECT_EQ(dialog->tabContents["A"], first);
    // No frame has run since the click, so the kept container must be shown within the click
    // itself.
    EXPECT_TRUE(first->IsActive());
}

TEST_F(KXGUITabbedDialogTest, ViewTabOfAnUnselectedTabLeavesOneBuild) {
    auto dialog = MakeDialog({Cat("A"), Cat("B")});
    dialog->ViewCurrentTab();  // no tab yet: the first is clicked
    RunFrames(2);
    EXPECT_EQ(dialog->builds.finished, std::vector<std::string>{"A"});
    dialog->ViewTab("B");
    // Viewing an unselected tab starts its build twice before a frame runs. Only one of the two
    // reaches finished below, so the tab's content is not made double.
    EXPECT_EQ(dialog->builds.started, (std::vector<std::string>{"A", "B", "B"}));
    RunFrames(2);
    EXPECT_EQ(dialog->builds.finished, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Bar(*dialog).selected, Bar(*dialog).buttons[1]);
    EXPECT_EQ(dialog->currentTab->name(), "B");
    // An index outside the bar does nothing.
    Bar(*dialog).TabClick(5);
    Bar(*dialog).TabClick(-1);
    EXPECT_EQ(Bar(*dialog).selected, Bar(*dialog).buttons[1]);
    // Deactivating hides the current container and drops the listeners, but currentTab still
    // points to the container, so it can be read here.
    dialog->Deactivate();
    EXPECT_FALSE(dialog->currentTab->IsActive());
    EXPECT_FALSE(dialog->TabClickedEvent.HasListeners());
}

}  // namespace
}  // namespace town::test

// Scrollable dialogs: the half-second slide-in with its buttons off; slotted dialogs: the
// visible span, scroll positions after a load, pooled slots leaving one index a frame,
// whitelisted and kept slots, guidance searches, loads surviving scrolls and flings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "gui/toolkit/widgets/ScrollDialogFixture.h"
#include "gui/toolkit/widgets/TestSlottedDialog.h"
#include "platform/engine/Routine.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "session/Session.h"

namespace town::test {
namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using Span = KXGUISlottedScrollableDialog::Span;

class KXGUIScrollableDialogTest : public ScrollDialogFixture {};

TEST_F(KXGUIScrollableDialogTest, TheWindowSlidesInForHalfASecondWithItsButtonsOff) {
    auto dialog = MakeDialog<KXGUIScrollableDialog>();
    int readies = 0;
    dialog->ReadyEvent.AddListener(
        ReadyEventDispatcher::ListenerType::Keyed(this, [&] { ++readies; }));
    // The window's resting place. The start lies 4.4 units under the view's lower edge, and x
    // keeps its final value for the whole slide.
    const Vector3 end(-3.2f, 2.2f, 2.0f);
    const float below = view_->ViewBounds().min().y - 4.4f;
    // Frames of 0.1 s: t = 0.2, 0.4, ... 1.2, then the exact end.
    struct Step {
        float share;  // of the way from below the screen to the end
        bool buttons;
    };
    // Here t is the elapsed time over the half second, so each frame adds 0.2. The curve
    // overshoots, which is why shares pass 1. At t = 1.0 the share reads 1 but the slide is not
    // finished: t = 1.2 gives 1.0752, and just the frame after it sets the end and enables the
    // buttons.
    const Step steps[] = {{0.6672f, false}, {0.9856f, false}, {1.0704f, false}, {1.0368f, false},
                          {1.0f, false},    {1.0752f, false}, {1.0f, true}};
    for (const Step& step : steps) {
        RunFrames(1);
        SCOPED_TRACE(step.share);
        EXPECT_NEAR(dialog->windowSprite->WorldPosition().y, below + (end.y - below) * step.share,
                    1e-4f);
        EXPECT_FLOAT_EQ(dialog->windowSprite->WorldPosition().x, end.x);
        EXPECT_EQ(button_->ButtonEnabled(), step.buttons);
        // Ready fires on the same frame that enables the buttons, and once only.
        EXPECT_EQ(readies, step.buttons ? 1 : 0);
    }
    EXPECT_TRUE(dialog->region->isReady);
    // A late listener runs at once.
    dialog->ReadyEvent.AddListener(ReadyEventDispatcher::ListenerType::Keyed(
        this, [&] { ++readies; }, 1));
    // The count rises to 2 without another frame. The extra 1 in the key sets this listener apart
    // from the first, which is registered under the same object.
    EXPECT_EQ(readies, 2);
}

TEST_F(KXGUIScrollableDialogTest, TearingTheSceneDownWithAListOpenMakesNoNewMainView) {
    MakeDialog<TestSlottedDialog>();
    // Eight frames carry the dialog through its slide, so the shutdown meets a list that is open
    // and registered.
    RunFrames(8);
    // Drops lines logged during start-up, so the check sees warnings from the shutdown alone.
    logs().ClearLines();
    engine().Shutdown();
    EXPECT_EQ(logs().Texts(platform::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(KXGUIScrollableDialogTest, ATemplateNamesTheSlottedSubclassItsRegionAndItsCount) {
    // The type has to be registered before parsing, since the template names it by the string
    // "TestSlottedDialog".
    TestSlottedDialog::RegisterTestType();
    platform::AssetFormats::Context context;
    context.path = "Prefabs/GUI/Screens/TestSlotted";
    std::string error;
    auto made = platform::ObjectTemplate::Parse(
        R"({"name": "TestSlotted", "components": [{"type": "TestSlottedDialog", "fields": )"
        R"({"region": {"ref": "list"}, "ScrollSubElementCount": 4}}], "children": [)"
        R"({"name": "list", "components": [{"type": "ScrollRegion", "fields": {"size": [300, 90]}},)"
        R"({"type": "KXGUIScrollRegion", "fields": {"scrollDirection": 0, "anchorPosition": 0}}]}]})",
        context, error);
    ASSERT_NE(made, nullptr) << error;
    auto dialog = platform::Instantiator::Instantiate(made)->GetComponent<TestSlottedDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ScrollSubElementCount, 4);
    // The template gives the region as a reference to the child named "list". A non-null region
    // shows that the name was resolved to the component on that child.
    ASSERT_NE(dialog->region, nullptr);
    EXPECT_EQ(dialog->region->scrollDirection, KXGUIScrollRegion::VERTICAL);
    EXPECT_EQ(dialog->region->anchorPosition, KXGUIScrollRegion::TOP_LEFT);
    EXPECT_EQ(dialog->region->region->size, Vector2(300, 90));
}

class SlottedDialogTest : public ScrollDialogFixture {
  protected:
    void SetUp() override {
        ScrollDialogFixture::SetUp();
        dialog_ = MakeDialog<TestSlottedDialog>();
        // OnSafeToClose is static and shared by all slotted dialogs. The listener captures this
        // fixture, so TearDown has to remove it under the same key.
        KXGUISlottedScrollableDialog::OnSafeToClose.AddListener(
            EventDispatcher<>::ListenerType::Keyed(this, [this] { ++safeToClose_; }));
        // Seven frames complete the slide and the eighth leaves room for registration, without
        // which the loads below would have no region to fill.
        RunFrames(8);  // slid in and registered
        ASSERT_TRUE(dialog_->region->isReady);
    }
    void TearDown() override {
        // Hook and listener go before the base teardown, so that closing the dialog cannot call
        // into a test that is over.
        GUISessionHooks::RequestGuidanceProcess = nullptr;
        KXGUISlottedScrollableDialog::OnSafeToClose.RemoveListener(
            EventDispatcher<>::ListenerType::Key(this));
        ScrollDialogFixture::TearDown();
    }
    // Slot actions for count slots, loaded at the scroll position, in place after a frame.
    void Load(int count, Vector3 scrollPos = Vector3()) {
        // The order matters: the first call opens the load, the slot actions come next, and the
        // last call takes the count, sets the limits and scrolls. A zero scrollPos means the start
        // of the list.
        dialog_->PreLoadRegionContentInfo();
        dialog_->FillSlots(count);
        dialog_->PostLoadRegionContentInfo(count, scrollPos);
        RunFrames(1);
    }
    KXGUIScrollRegion& Region() { return *dialog_->region; }
    // The live slot indexes, in order.
    std::vector<int> Live() const {
        std::vector<int> live;
        for (const auto& [index, slot] : dialog_->slotRefs) {
            // An index can remain in slotRefs with a null slot, and such an entry does not count
            // as live.
            if (slot) live.push_back(index);
        }
        return live;
    }
    static std::vector<int> Range(int first, int last) {
        // Both ends are included, and a last below first gives an empty list.
        std::vector<int> all;
        for (int i = first; i <= last; ++i) all.push_back(i);
        return all;
    }
    // Scrolls the content by that many slot widths to the left.
    void ScrollBy(float slots) {
        // Slots are 1 unit wide, so a slot count doubles as a distance. Moving the marker left
        // shows later slots, and a negative count scrolls back.
        Region().SetScroll(Region().Marker()->WorldPosition() - Vector3(slots, 0, 0));
    }

    std::shared_ptr<TestSlottedDialog> dialog_;
    int safeToClose_ = 0;
};

TEST_F(SlottedDialogTest, ZeroSlotsGiveAnEmptySpanAndAnEmptyRectangleAtTheFirstOffset) {
    Load(0);
    const Span span = dialog_->VisibleSpan();
    // The span includes both ends, so 0 to -1 makes last - first + 1 come out as 0 and loops over
    // it run no times.
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, -1);
    EXPECT_EQ(dialog_->CalculateScrollRegionSize(0), Rect(0, 0, 0, 0));
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(dialog_->CalculateScrollRegionSize(3), Rect(0, 0, 3, 1));
}

TEST_F(SlottedDialogTest, ALoadScrollsToTheStartForZeroAndToTheEndBeyondIt) {
    Load(20);
    const Vector3 start = Region().InitialMarkerPos();
    EXPECT_EQ(Region().Marker()->WorldPosition(), start);
    EXPECT_EQ(Region().MaxScroll(), start - Vector3(14, 0, 0));  // 20 slots of 1 in a window 6
    EXPECT_EQ(safeToClose_, 1);
    // The span runs one slot past the right edge; a slot counts as visible once its middle
    // is in the window.
    EXPECT_EQ(Live(), Range(0, 7));
    std::vector<int> visible;
    // Slots are named "slot_" and their index, so dropping five characters leaves the number.
    for (const auto& slot : dialog_->GetVisibleSrollListElements())
        visible.push_back(std::stoi(slot->name().substr(5)));
    EXPECT_EQ(visible, Range(0, 5));
    Load(20, start - Vector3(5, 0, 0));
    EXPECT_EQ(Region().Marker()->WorldPosition(), start - Vector3(5, 0, 0));
    // A position of 100 slots lies far beyond the 14 units of travel and is clamped to the end
    // instead of being refused.
    Load(20, start - Vector3(100, 0, 0));
    EXPECT_EQ(Region().Marker()->WorldPosition(), Region().MaxScroll());
    // Slots leave one index a frame, so some from the previous position may still be live. The
    // last six are the ones that the end of the list must show, 14 to 19.
    const std::vector<int> live = Live();
    EXPECT_EQ(std::vector<int>(live.end() - 6, live.end()), Range(14, 19));
}

TEST_F(SlottedDialogTest, SlotsLeavingTheSpanGoBackOneIndexAFrameAndArePooled) {
    Load(40);
    ScrollBy(20);
    // Scrolling builds the new span at once but returns old slots slowly: 8 new ones plus the 7 of
    // the first 8 that still wait.
    EXPECT_EQ(Live().size(), 8u + 7u);  // slots 20..27 made, one of 0..7 already given back
    for (int frame = 1; frame < 8; ++frame) {
        RunFrames(1);
        // One slot fewer per frame: 14 after the first frame and 8 after the seventh, when just
        // the new span is left.
        EXPECT_EQ(Live().size(), 15u - frame);
    }
    EXPECT_EQ(Live(), Range(20, 27));
    const int made = dialog_->slotsMade;
    ScrollBy(-20);
    RunFrames(10);
    EXPECT_EQ(Live(), Range(0, 7));
    // The eight slots returned earlier are enough for the way back, so no new one is built. The
    // eight from 20 to 27 then take their place in the pool.
    EXPECT_EQ(dialog_->slotsMade, made);  // the pool served them
    EXPECT_EQ(dialog_->slotPool.SizeOfPool(), 8);
    auto pooled = dialog_->slotPool.Create();
    EXPECT_EQ(pooled->name(), "inactive");
    EXPECT_FALSE(pooled->IsActive());
}

TEST_F(SlottedDialogTest, WhitelistedAndSelectedSlotsOutsideTheSpanStay) {
    Load(40);
    KXGUI* gui = KXGUI::GetInstance();
    // Two separate reasons keep a slot: the whitelist of the shared KXGUI instance, and the
    // dialog's own kept index. Slot 30 was never inside a span, so being kept also gets it built.
    gui->WhitelistElement(dialog_->slotRefs.at(2).get());
    dialog_->keptSlot = 30;
    ScrollBy(10);
    RunFrames(10);
    std::vector<int> expected = Range(10, 17);
    expected.insert(expected.begin(), 2);
    expected.push_back(30);
    EXPECT_EQ(Live(), expected);
    // The whitelist belongs to the shared KXGUI instance and not to the dialog, so the entry is
    // taken out by hand.
    gui->ResetWhiteList();
}

TEST_F(SlottedDialogTest, GuidanceFindsOffScreenSlotsAndWaitsForOnesNotYetBuilt) {
    std::vector<std::string> found;
    auto record = [&](KXGUIElement* slot) { found.push_back(slot->name()); };
    // Asked before the screen built its actions: answered when the slot is first made.
    dialog_->FindDynamicSubElementInScrollRegionSessionActionIdAsync("slot_3", record);
    // With no slot to answer for it, the search is stored under its id until a slot with that id
    // is made.
    EXPECT_EQ(dialog_->sessionActionIdSearchRequests.count("slot_3"), 1u);
    EXPECT_TRUE(found.empty());
    // The load is written out instead of calling Load, because the index of slot_33 has to be
    // recorded between filling the actions and finishing the load.
    dialog_->PreLoadRegionContentInfo();
    dialog_->FillSlots(40);
    dialog_->sessionActionSlotMap["slot_33"] = 33;
    dialog_->PostLoadRegionContentInfo(40);
    RunFrames(1);
    EXPECT_EQ(found, std::vector<std::string>{"slot_3"});
    // Off screen, with its index recorded: made at once.
    dialog_->FindDynamicSubElementInScrollRegionSessionActionIdAsync("slot_33", record);
    EXPECT_EQ(found, (std::vector<std::string>{"slot_3", "slot_33"}));
    // Index 33 lies far outside the span of 0 to 7, so its slot exists only because the search had
    // it built.
    EXPECT_NE(dialog_->slotRefs.at(33), nullptr);
    // On screen: found by the synchronous search, and the listener is gone.
    dialog_->FindDynamicSubElementInScrollRegionSessionActionIdAsync("slot_5", record);
    EXPECT_EQ(found.back(), "slot_5");
    EXPECT_FALSE(dialog_->SlotReadyEvent.HasListeners());
    // The synchronous search looks among live slots and builds none: slot_6 is in the span and is
    // found, while slot_39 gives null.
    EXPECT_EQ(dialog_->FindDynamicSubElementInScrollRegionSessionActionId("slot_6", true)->name(),
              "slot_6");
    EXPECT_EQ(dialog_->FindDynamicSubElementInScrollRegionSessionActionId("slot_39", true),
              nullptr);
}

TEST_F(SlottedDialogTest, NewSlotsAskTheGuidanceToLookAgain) {
    Session session;
    dialog_->SetManagers(&session);
    int requests = 0;
    // The hook receives the session given to the dialog, so the address is compared. It captures
    // locals, and TearDown clears it.
    GUISessionHooks::RequestGuidanceProcess = [&](Session& asked) {
        EXPECT_EQ(&asked, &session);
        ++requests;
    };
    Load(10);
    // The number of requests may vary with how slots are built over the frames, so one is enough.
    EXPECT_GE(requests, 1);
}

TEST_F(SlottedDialogTest, MutingReachesTheListInThePortalAndClosingPoolsThenDestroysSlots) {
    Load(10);
    dialog_->MuteButtons(true);
    EXPECT_TRUE(dialog_->slotRefs.at(0)->Muted());
    // The marker hangs under the portal and not under the dialog, so muting the dialog's children
    // alone would miss the list.
    EXPECT_TRUE(Region().Marker()->Muted());
    dialog_->MuteButtons(false);
    EXPECT_FALSE(dialog_->slotRefs.at(0)->Muted());
    // Deactivate empties the index, so this pointer is kept to follow the slot into the pool and
    // then to its destruction.
    std::shared_ptr<KXGUIScrollListElement> slot = dialog_->slotRefs.at(0);
    dialog_->Deactivate();
    EXPECT_TRUE(Live().empty());
    EXPECT_TRUE(Region().createSlotActions.empty());
    // Ten slots in this window give a span of 0 to 7, so eight return to the pool.
    EXPECT_EQ(dialog_->slotPool.SizeOfPool(), 8);
    EXPECT_EQ(slot->name(), "inactive");
    platform::SceneObject::Destroy(dialog_->sceneObject());
    RunFrames(2);
    // Pooled slots no longer belong to the visible list, yet destroying the dialog must take them
    // along.
    EXPECT_TRUE(slot->IsDestroyed());
}

// Counts once when started and once for each later frame. It never ends by itself, so the counter
// must outlive it or the routine must be stopped first.
platform::Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await platform::WaitForFrame{};
    }
}

TEST_F(SlottedDialogTest, ScrollingDuringALoadLeavesTheLoadingRoutineRunning) {
    Load(20);
    int frames = 0;
    // From here until PostLoadRegionContentInfo the dialog counts as loading, and a scroll must
    // not stop its routines, or the load would break off.
    dialog_->PreLoadRegionContentInfo();
    dialog_->StartRoutine(CountFrames(&frames));
    ScrollBy(3);
    RunFrames(2);
    // One count at the start and one for each of the two frames. The scroll in between stopped
    // nothing.
    EXPECT_EQ(frames, 3);
    dialog_->PostLoadRegionContentInfo(20);
    ScrollBy(1);  // idle again: a scroll stops every routine
    RunFrames(2);
    EXPECT_EQ(frames, 3);
}

TEST_F(SlottedDialogTest, ASlotWidthOfZeroShowsNoSlotAndSaysSoOnce) {
    // The width is the divisor for turning a scroll position into slot indexes, so zero needs its
    // own path: an empty span and one logged error.
    dialog_->slotSize = Vector2(0.0f, 1.0f);
    Load(10);
    // The scroll makes the dialog work out its span again, which shows that the error is not
    // repeated.
    ScrollBy(0.5f);
    RunFrames(2);
    EXPECT_TRUE(Live().empty());
    EXPECT_TRUE(dialog_->GetVisibleSrollListElements().empty());
    const std::vector<std::string> errors = logs().Texts(platform::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find("slot width") != std::string::npos;
                            }),
              1);
}

TEST_F(SlottedDialogTest, FlingingFiveHundredSlotsKeepsOnlyTheSpanAlive) {
    Load(500);
    KXGUIScrollRegion& region = Region();
    auto touch = [&](Quen::ZNEvent::TYPE type, float x) {
        Quen::ZNEvent evt;
        evt.type = type;
        evt.position = Vector2(x, 300.0f);
        region.ScrollHandler(evt);
    };
    size_t most = 0;
    // Runs after every frame, so a slot left over for even one frame is caught. The dialog's own
    // count must also agree with slotRefs.
    auto check = [&] {
        const Span span = dialog_->VisibleSpan();
        const size_t live = Live().size();
        most = std::max(most, live);
        EXPECT_LE(live, static_cast<size_t>(span.last - span.first + 1));
        EXPECT_EQ(dialog_->LiveSlotCount(), static_cast<int>(live));
    };
    touch(Quen::ZNEvent::TOUCH_BEGIN, 1000.0f);
    for (int i = 1; i <= 5; ++i) {
        // Each move is 60 pixels, or 0.6 of a slot. Less than one slot leaves per frame, so
        // returning one index a frame keeps up.
        touch(Quen::ZNEvent::TOUCH_MOVE, 1000.0f - 60.0f * i);
        RunFrames(1);
        check();
    }
    touch(Quen::ZNEvent::TOUCH_END, 700.0f);
    // At least two frames run even if moving is not set right after the release, and 300 is the
    // upper limit.
    for (int frame = 0; frame < 300 && (region.moving || frame < 2); ++frame) {
        RunFrames(1);
        check();
    }
    EXPECT_FALSE(region.moving);
    // The drag alone covers 5 * 0.6 = 3 units, so a larger distance shows that the list coasted on
    // after the release.
    EXPECT_GT(region.InitialMarkerPos().x - region.Marker()->WorldPosition().x, 3.0f);
    EXPECT_LE(most, 8u);
    // One slot more than the eight alive at once is allowed, however long the list is: returned
    // slots are reused all the way.
    EXPECT_LE(dialog_->slotsMade, 9);
}

}  // namespace
}  // namespace town::test

// Scroll regions: travel and thumb over the content, dragging, coasting with friction and its
// stop, the clamp at the ends, touch counting, list slots, and the scrollable dialog's slide-in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using Region = KXGUIScrollRegion;

Quen::ZNEvent Touch(Quen::ZNEvent::TYPE type, Vector2 at) {
    Quen::ZNEvent evt;
    evt.type = type;
    evt.position = at;
    return evt;
}

class KXGUIScrollRegionTest : public MainViewFixture {
  protected:
    // The sound hook is static and a test's lambda refers to that test's locals, so it is cleared
    // before anything else can call it.
    void TearDown() override {
        GUISessionHooks::PlaySound = nullptr;
        MainViewFixture::TearDown();
    }

    // An atlas image of the size (pixels) under the parent's node.
    std::shared_ptr<KXGUIAtlasImage> Image(const std::string& name, Vector2 size,
                                           platform::SceneObject* parent) {
        auto object = platform::SceneObject::Create(name);
        object->SetParent(parent, false);
        // The sprite is added and sized before the KXGUIAtlasImage, so the image finds a complete
        // sprite on its object.
        auto sprite = object->AddComponent<ZNAtlasSprite>();
        sprite->sprite = std::make_shared<Quen::SpriteCoordinates>("panel.png");
        // Source coordinates and drawn size agree, so the image starts unstretched and its Size()
        // can be read directly as pixels.
        sprite->sprite->coords = Rect(0.0f, 0.0f, size.x, size.y);
        sprite->size = size;
        return object->AddComponent<KXGUIAtlasImage>();
    }

    // A registered region of the window size (pixels) at (-2, -1.5), with a bar of a 300 px
    // track when asked.
    std::shared_ptr<Region> MakeRegion(Region::SCROLL_DIRECTION direction, Vector2 window,
                                       bool withBar = true) {
        // The callback sets up the region before it is used: direction, position, the inner
        // ScrollRegion that gives the window its size, and the bar if asked for.
        auto made = MakeUnderView<Region>("list", [&](Region& region) {
            region.scrollDirection = direction;
            region.sceneObject()->transform().SetPosition(Vector3(-2.0f, -1.5f, 1.0f));
            region.sceneObject()->AddComponent<ScrollRegion>()->size = window;
            if (!withBar) return;
            auto barObject = platform::SceneObject::Create("bar");
            // The bar hangs under the view and not under the region, so scrolling the list does
            // not carry it along.
            barObject->SetParent(view_->sceneObject(), false);
            barObject->transform().SetPosition(Vector3(3.0f, 1.5f, 1.0f));
            auto bar = barObject->AddComponent<KXGUIScrollBar>();
            bar->scrollBar = Image("track", Vector2(24.0f, 300.0f), barObject.get());
            bar->thumb = Image("thumb", Vector2(24.0f, 48.0f), barObject.get());
            region.scrollBar = bar;
        });
        RunFrames(2);  // the library region's portal starts
        // Registration needs the started portal, hence the frames before it. isReady tells that it
        // succeeded.
        made->MatchAndRegister();
        EXPECT_TRUE(made->isReady);
        return made;
    }

    // A vertical list 100 units long in a 400 x 300 window, at its start.
    std::shared_ptr<Region> LongList() {
        // The window is 3 units high at 100 pixels a unit, which leaves 97 units of travel. Drags
        // and coasts in these tests end long before the clamp could cut them short.
        auto region = MakeRegion(Region::VERTICAL, {400, 300});
        region->ResetScroll(Rect(0, 0, 4, 100));
        region->ResetToMinScroll();
        return region;
    }
    // A touch at (300, 300), then moves of 20 pixels up, a frame each.
    void DragUp(Region& region, int moves) {
        Quen::ZNEvent begin = Touch(Quen::ZNEvent::TOUCH_BEGIN, {300, 300});
        region.ScrollHandler(begin);
        for (int i = 1; i <= moves; ++i) {
            Quen::ZNEvent move = Touch(Quen::ZNEvent::TOUCH_MOVE, {300.0f, 300.0f + 20.0f * i});
            region.ScrollHandler(move);
            // A frame after each move lets the region see the finger travel 20 pixels, or 0.2
            // units, per frame, which is the speed the coast starts from.
            RunFrames(1);
        }
    }

    Vector3 Marker(Region& region) { return region.Marker()->WorldPosition(); }
    // Subscribes a new counter and returns its index for Heard. The counter's address serves as
    // the listener's key, and it stays unique because counters_ keeps every counter alive.
    int Count(EventDispatcher<>& event) {
        auto counter = std::make_shared<int>(0);
        event.AddListener(
            EventDispatcher<>::ListenerType::Keyed(counter.get(), [counter] { ++*counter; }));
        counters_.push_back(counter);
        return static_cast<int>(counters_.size()) - 1;
    }
    int Heard(int counter) const { return *counters_[counter]; }

    // Shared with the listeners, so a counter remains valid for whichever of the event and the
    // fixture lives longer.
    std::vector<std::shared_ptr<int>> counters_;
};

// Travel is content minus window, and the thumb's share is window over content, at most 1. Content
// 5 in a window of 3 travels 2 and gives 3 / 5 = 0.6, a thumb of 180 pixels. Content 8 in a window
// of 5 travels 3 to the left and gives 0.625.
TEST_F(KXGUIScrollRegionTest, TravelAndThumbFollowTheContentsOverflow) {
    struct Case {
        const char* what;
        Region::SCROLL_DIRECTION direction;
        Vector2 window;
        Rect content;
        Vector3 travel;
        float thumb;
    };
    const Case cases[] = {
        {"content 5 in a window 3", Region::VERTICAL, {400, 300}, {0, 0, 4, 5}, {0, 2, 0}, 0.6f},
        {"content 4 in a window 5", Region::HORIZONTAL, {500, 300}, {0, 0, 4, 3}, {}, 1.0f},
        {"content 8 wide in a window 5",
         Region::HORIZONTAL,
         {500, 300},
         {0, 0, 8, 3},
         {-3, 0, 0},
         0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto region = MakeRegion(c.direction, c.window);
        region->ResetScroll(c.content);
        EXPECT_EQ(region->MinScroll(), region->InitialMarkerPos());
        EXPECT_EQ(region->MaxScroll() - region->MinScroll(), c.travel);
        const bool vertical = c.direction == Region::VERTICAL;
        const Vector2 thumb = region->scrollBar->thumb->Size();
        // The thumb shrinks along the scroll direction, so a horizontal list is measured against
        // the track's width of 24: 24 * 0.625 = 15 pixels.
        EXPECT_FLOAT_EQ(vertical ? thumb.y : thumb.x, (vertical ? 300.0f : 24.0f) * c.thumb);
        // Each pass creates a region named "list", so the old one goes at once instead of
        // lingering into the next case.
        platform::SceneObject::DestroyImmediate(region->sceneObject());
    }
}

TEST_F(KXGUIScrollRegionTest, TheMarkerHangsFromTheAnchorCorner) {
    auto bottom = MakeRegion(Region::VERTICAL, {400, 300}, false);
    // The portal's own coordinates put its window's lower-left corner at (-2, -1.5).
    EXPECT_NEAR(bottom->InitialMarkerPos().x, -2.0f, 1e-4f);
    EXPECT_NEAR(bottom->InitialMarkerPos().y, -1.5f, 1e-4f);
    EXPECT_EQ(bottom->Marker()->name(),
              "list_marker_" + std::to_string(bottom->region->GetInstanceID()));
    // The marker lives under the portal's sub view, not under the region's own node. Code that
    // walks the region's children will not meet it.
    EXPECT_EQ(bottom->Marker()->sceneObject()->parent().get(),
              bottom->region->subView->sceneObject());
    auto top = MakeUnderView<Region>("top", [](Region& region) {
        // This region's node is never moved, yet the corners differ by exactly the window height,
        // 300 pixels or 3 units: the marker's place comes from the portal's window.
        region.anchorPosition = Region::TOP_LEFT;
        region.sceneObject()->AddComponent<ScrollRegion>()->size = Vector2(400, 300);
    });
    RunFrames(2);
    top->MatchAndRegister();
    EXPECT_NEAR(top->InitialMarkerPos().y, bottom->InitialMarkerPos().y + 3.0f, 1e-4f);
}

// Content 5 in a window of 3 leaves 2 units of travel, and 100 pixels make one unit. The first
// drag therefore lands half way, and the next one has 1 unit left to use.
TEST_F(KXGUIScrollRegionTest, AHundredPixelDragMovesAVerticalListOneUnitUpWithinItsLimits) {
    auto region = MakeRegion(Region::VERTICAL, {400, 300});
    region->ResetScroll(Rect(0, 0, 4, 5));
    region->ResetToMinScroll();
    const Vector3 start = Marker(*region);
    const int scrolls = Count(region->ScrollEvent);
    Quen::ZNEvent begin = Touch(Quen::ZNEvent::TOUCH_BEGIN, {300, 300});
    // The handler returns false for both touches, even for the move that scrolls the list, so its
    // result does not tell whether anything moved.
    EXPECT_FALSE(region->ScrollHandler(begin));
    Quen::ZNEvent move = Touch(Quen::ZNEvent::TOUCH_MOVE, {300, 400});
    EXPECT_FALSE(region->ScrollHandler(move));
    EXPECT_EQ(Marker(*region), start + Vector3(0, 1, 0));
    EXPECT_EQ(Heard(scrolls), 1);
    // The bar shows a fifth of the content passed: the thumb a fifth down the track.
    const Rect track = region->scrollBar->GetWorldRect();
    EXPECT_FLOAT_EQ(track.height, 3.0f);
    // One unit of five has passed, a share of 0.2, so the thumb sits 0.2 * 3 = 0.6 units below the
    // top of the track.
    EXPECT_NEAR(region->scrollBar->thumb->WorldPosition().y, track.yMax() - 0.2f * 3.0f, 1e-4f);
    // Past the end: clamped at maxScroll, and a further drag neither moves nor fires.
    Quen::ZNEvent far = Touch(Quen::ZNEvent::TOUCH_MOVE, {300, 900});
    region->ScrollHandler(far);
    EXPECT_EQ(Marker(*region), region->MaxScroll());
    // The clamped move still fires, because it covered the last unit of travel. The event follows
    // actual movement, not touches.
    EXPECT_EQ(Heard(scrolls), 2);
    Quen::ZNEvent further = Touch(Quen::ZNEvent::TOUCH_MOVE, {300, 1000});
    region->ScrollHandler(further);
    // A negative y asks for movement toward the end of a vertical list. At the limit nothing can
    // move, and the result is false.
    EXPECT_FALSE(region->DeltaScroll(Vector3(0, -1, 0)));
    EXPECT_EQ(Marker(*region), region->MaxScroll());
    EXPECT_EQ(Heard(scrolls), 2);
}

TEST_F(KXGUIScrollRegionTest, AReleasedFlingCoastsWithFrictionAndStopsOnce) {
    auto region = LongList();
    const int stops = Count(region->ScrollStopEvent);
    std::vector<std::string> sounds;
    GUISessionHooks::PlaySound = [&](SoundEffectManager*, const std::string& id) {
        sounds.push_back(id);
    };
    // Three frames of 20 px each, then the release.
    DragUp(*region, 3);
    // Three moves belong to one scroll, so the sound is asked for once and not per move.
    EXPECT_EQ(sounds, std::vector<std::string>{"scrolling"});
    Quen::ZNEvent end = Touch(Quen::ZNEvent::TOUCH_END, {300, 360});
    region->ScrollHandler(end);
    // Lifting the finger clears the touch count at once, while moving stays set so that the coast
    // can run.
    EXPECT_FALSE(region->WasRecentlyTouched());
    EXPECT_TRUE(region->moving);
    RunFrames(1);  // the release's own frame: no coasting yet
    std::vector<float> steps;
    float last = Marker(*region).y;
    // The cap of 200 frames turns a coast that never stops into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 200 && region->moving; ++frame) {
        RunFrames(1);
        steps.push_back(Marker(*region).y - last);
        last = Marker(*region).y;
    }
    ASSERT_GT(steps.size(), 10u);
    EXPECT_FALSE(region->moving);
    EXPECT_EQ(steps.back(), 0.0f);  // the stopping frame moves nothing
    // The zero step of the stopping frame has to go, or the last ratio below would be 0 instead of
    // 0.85.
    steps.pop_back();
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] / steps[i - 1], 0.85f, 1e-3f);
    // The coast stops on the squared step, at 1e-4, which is a step of 0.01. A step of 0.011
    // squares to 1.21e-4 and goes on; the next, 0.00935, squares to about 8.7e-5 and ends it.
    EXPECT_GT(steps.back() * steps.back(), 1e-4f);
    EXPECT_LE(steps.back() * steps.back() * 0.85f * 0.85f, 1e-4f);
    EXPECT_EQ(Heard(stops), 1);
    RunFrames(5);
    EXPECT_EQ(Heard(stops), 1);
}

TEST_F(KXGUIScrollRegionTest, AHeldFingerCoastsOnUntilTheStepIsTinyAndHalfASecondPassed) {
    auto region = LongList();
    const int stops = Count(region->ScrollStopEvent);
    DragUp(*region, 3);
    // The finger stays down: its start stays recorded, so only the second stop applies. Steps
    // below 1e-3 no longer move the marker, yet the coast goes on until one is below 1e-4.
    float lastStep = 0.0f;
    float last = Marker(*region).y;
    int framesSinceMove = 0;
    for (int frame = 0; frame < 200 && region->moving; ++frame) {
        // The stay event renews the touch count every frame. Without it the count would run out
        // after ten frames, the recorded start would be dropped, and the coast would end at the
        // released finger's larger limit.
        Quen::ZNEvent stay = Touch(Quen::ZNEvent::TOUCH_STAY, {300, 360});
        region->ScrollHandler(stay);
        RunFrames(1);
        ++framesSinceMove;
        // Compares the marker rather than the region's speed, so framesSinceMove counts the frames
        // in which the coast still runs but no longer shows.
        if (Marker(*region).y != last) {
            lastStep = Marker(*region).y - last;
            framesSinceMove = 0;
        }
        last = Marker(*region).y;
    }
    EXPECT_FALSE(region->moving);
    // The last visible step lies just above 1e-3, and 0.85 times it falls to that limit or below.
    EXPECT_GT(lastStep * lastStep, 1e-6f);
    EXPECT_LE(lastStep * lastStep * 0.85f * 0.85f, 1e-6f);
    // From a step of about 1e-3 to one below 1e-4 at 0.85 a frame, and the stopping frame.
    EXPECT_GE(framesSinceMove, 14);
    // From 1e-3, 14 frames leave about 1.03e-4 and 15 leave about 8.7e-5. The remaining frames
    // allow for where the last visible step fell and for the stopping frame.
    EXPECT_LE(framesSinceMove, 17);
    EXPECT_EQ(Heard(stops), 1);
}

TEST_F(KXGUIScrollRegionTest, ATapAtRestNeitherMovesNorStops) {
    auto region = MakeRegion(Region::VERTICAL, {400, 300});
    region->ResetScroll(Rect(0, 0, 4, 10));
    region->ResetToMinScroll();
    const Vector3 start = Marker(*region);
    const int stops = Count(region->ScrollStopEvent);
    Quen::ZNEvent begin = Touch(Quen::ZNEvent::TOUCH_BEGIN, {300, 300});
    region->ScrollHandler(begin);
    Quen::ZNEvent end = Touch(Quen::ZNEvent::TOUCH_END, {300, 300});
    region->ScrollHandler(end);
    // Twenty frames outlast the ten-frame touch count, so a stop caused by its running out would
    // show up too. With no movement there is nothing to stop, and no event fires.
    RunFrames(20);
    EXPECT_EQ(Marker(*region), start);
    EXPECT_EQ(Heard(stops), 0);
}

TEST_F(KXGUIScrollRegionTest, TouchesCountDownForTenFramesAndALiftEndsThem) {
    auto region = MakeRegion(Region::VERTICAL, {400, 300});
    Quen::ZNEvent stay = Touch(Quen::ZNEvent::TOUCH_STAY, {300, 300});
    // A single stay event sets the count to RESET_TOUCH_SEMAPHORE. It is true before each of the
    // frames that count down and false right after the last one.
    region->ScrollHandler(stay);
    for (int frame = 0; frame < Region::RESET_TOUCH_SEMAPHORE; ++frame) {
        EXPECT_TRUE(region->WasRecentlyTouched()) << frame;
        RunFrames(1);
    }
    EXPECT_FALSE(region->WasRecentlyTouched());
    // A tracked start is dropped once the count has run out.
    Quen::ZNEvent begin = Touch(Quen::ZNEvent::TOUCH_BEGIN, {300, 300});
    region->ScrollHandler(begin);
    EXPECT_TRUE(region->scrollScreenStart.has_value());
    // One frame more than the count, since the start is dropped by the frame that finds the count
    // already used up.
    RunFrames(Region::RESET_TOUCH_SEMAPHORE + 1);
    EXPECT_FALSE(region->scrollScreenStart.has_value());
}

TEST_F(KXGUIScrollRegionTest, EmptyContentResetsTheBarAndAnEmptyRectangleNeverDividesByZero) {
    auto region = MakeRegion(Region::VERTICAL, {400, 300});
    region->ResetScroll(Rect(0, 0, 4, 5));
    // With a bar, an empty rectangle closes the travel and fills the track with the thumb, but
    // contentRect keeps its last real value.
    region->ResetScroll(Rect());
    EXPECT_EQ(region->contentRect, Rect(0, 0, 4, 5));
    EXPECT_EQ(region->MinScroll(), region->InitialMarkerPos());
    EXPECT_EQ(region->MaxScroll(), region->InitialMarkerPos());
    EXPECT_FLOAT_EQ(region->scrollBar->thumb->Size().y, 300.0f);
    // Without a bar an empty rectangle is taken; limits set by hand give it travel, and the
    // bar position over an empty height is 0, not a division by zero.
    auto bare = MakeRegion(Region::VERTICAL, {400, 300}, false);
    bare->ResetScroll(Rect());
    EXPECT_EQ(bare->contentRect, Rect());
    // An empty height would otherwise leave no travel, and DeltaScroll would return before it
    // reached the bar.
    bare->maxScroll = bare->minScroll + Vector3(0, 2, 0);
    auto bar = region->scrollBar;
    bare->scrollBar = bar;
    // The thumb is first put half way down, so finding it at the top afterwards shows that
    // DeltaScroll wrote position 0.
    bar->UpdateScroll(0.5f);
    EXPECT_TRUE(bare->DeltaScroll(Vector3(0, -1, 0)));
    EXPECT_NEAR(bar->thumb->WorldPosition().y, bar->GetWorldRect().yMax(), 1e-4f);
}

TEST_F(KXGUIScrollRegionTest, AListSlotHearsItsFirstShowingOnlyAndDeactivatesIntoThePool) {
    auto slot = MakeUnderView<KXGUIScrollListElement>("slot");
    int shown = 0;
    int hidden = 0;
    // Both listeners use the same key, which works because they sit on two different dispatchers.
    slot->VisibleEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(this, [&] { ++shown; }));
    slot->InvisibleEvent.AddListener(
        EventDispatcher<>::ListenerType::Keyed(this, [&] { ++hidden; }));
    // The second round tells the events apart: showing is reported for the first time only, hiding
    // on both rounds.
    for (int i = 0; i < 2; ++i) {
        slot->OnBecameVisible();
        slot->OnBecameInvisible();
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 2);
    auto parent = MakeUnderView<KXGUIElement>("parent");
    slot->SetParent(parent.get());
    // Muting and a foreign parent are set up so that Deactivate has something to undo. A pooled
    // slot must come back unmuted, under the view and without its old hide listeners, or its next
    // user would inherit them.
    slot->MuteButtons(true);
    slot->Deactivate();
    EXPECT_FALSE(slot->IsActive());
    EXPECT_FALSE(slot->Muted());
    EXPECT_EQ(slot->sceneObject()->parent().get(), view_->sceneObject());
    EXPECT_FALSE(slot->InvisibleEvent.HasListeners());
}

}  // namespace
}  // namespace town::test

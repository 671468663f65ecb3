// The lists' headless scene: a tabbed store of three categories of forty slots (one tied to a
// running micro event) and the demo arrow list, on a 1280 x 720 host drawn by the null renderer
// at its detail level and played through touch scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAnimatedAtlasSprite.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "gui/toolkit/widgets/TestTabbedDialogs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/MicroEventTable.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ShippedGuiContent.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

// The one event that the replaced session service reports a status for. The fair category carries
// the same id, which ties its tab to the event.
constexpr int32_t kFairEvent = 5;
// Far more than fit in the portal, so a store that drew or kept all of them would break the limits
// checked below.
constexpr int32_t kSlotsPerTab = 40;

// Keeps, per frame, what each camera pass drew.
class PassRecorder : public platform::NullRenderer {
  public:
    // One draw as one camera pass made it. The renderer pointer is not owned, so it is meant to be
    // read before another frame runs.
    struct Drawn {
        std::string camera;
        std::string object;  // the last name of the path
        const platform::Renderer* renderer = nullptr;
        Rect screen;
    };
    PassRecorder() : NullRenderer(true) {}
    // Clearing at the start of a frame leaves the last frame's draws readable between two Run
    // calls. The camera rectangles are not cleared: each name keeps its latest one.
    void BeginFrame(int64_t frame, int32_t width, int32_t height) override {
        drawn.clear();
        NullRenderer::BeginFrame(frame, width, height);
    }
    // A camera begins before its draws arrive, so the name kept here labels every Draw until the
    // next camera begins.
    void BeginCamera(const platform::RenderCameraInfo& camera) override {
        camera_ = camera.name;
        cameraRects[camera.name] = camera.pixelRect;
        NullRenderer::BeginCamera(camera);
    }
    void Draw(const platform::RenderItem& item) override {
        const std::string& path = item.objectPath();
        // A path such as a/b/gems_7 is cut to gems_7; a path without a slash is kept whole.
        const size_t cut = path.rfind('/');
        drawn.push_back({camera_, path.substr(cut == std::string::npos ? 0 : cut + 1),
                         item.renderer, item.screenRect});
        NullRenderer::Draw(item);
    }

    std::vector<Drawn> drawn;
    std::map<std::string, Rect> cameraRects;

  private:
    std::string camera_;
};

// Runs one scene per test. Start and TapAt send touches in through the host, while PortalDraws and
// CheckPortalFrame read back what the recorder saw in the last frame. The host owns the renderer,
// so renderer_ is usable only until TearDown resets the host.
class GuiListsSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseShippedGuiContent();
        // Both services are replaced before the host exists, so the scene is built with the
        // replacements from its first frame. Event 5 has a status, any other id has none.
        events_swap_.emplace(std::make_unique<SessionsWithMicroEvents>([](int32_t did) {
            return did == kFairEvent ? std::optional<KXTabbing::MicroEventStatus>({true, false})
                                     : std::nullopt;
        }));
        // Keeps the ids in the order they are played and drops the second argument, so a test can
        // compare the complete list.
        sounds_swap_.emplace(std::make_unique<RecordingSounds>(
            [this](const std::string& id, float) { sounds_.push_back(id); }));
        auto renderer = std::make_unique<PassRecorder>();
        renderer_ = renderer.get();
        renderer_->SetRecordingDetail(true);
        host_ = std::make_unique<platform::EngineHost>(clock_, std::move(renderer));
        view_ = GUIMainView::GetInstance();
        ASSERT_NE(view_, nullptr);
        host_->Run(1);  // the library loads its atlases and fonts as it starts
        Build();
        host_->Run(30);  // the window slides in, the region registers, the first tab loads
    }
    void TearDown() override {
        // The host goes first, so whatever the scene does while it is taken down still meets the
        // replaced services. Only then are the swaps undone and the content dropped.
        host_.reset();
        events_swap_.reset();
        sounds_swap_.reset();
        ForgetShippedGuiContent();
    }

    void Build() {
        store_ = TestTabbedScrollableDialog::Make(view_->sceneObject(), Vector2(600.0f, 120.0f));
        store_->given = {std::make_shared<TestCategory>("gems", "RecipeIcon.png"),
                         std::make_shared<TestCategory>("coins", "MovieIcon.png"),
                         std::make_shared<TestCategory>("fair", "toggle_on.png", kFairEvent, true)};
        // Keyed by the category names given above. The same names are the prefixes of the slots'
        // object names, as in gems_12, and CheckPortalFrame depends on that.
        store_->slotCounts = {
            {"gems", kSlotsPerTab}, {"coins", kSlotsPerTab}, {"fair", kSlotsPerTab}};
        store_->SetManagers(&session_);
        // Side by side with the scroll demo, which takes the middle.
        store_->tform()->SetLocalPosition(Vector3(-4.6f, 0.0f, 0.0f));
        store_->region->ScrollStopEvent.AddListener(
            EventDispatcher<>::ListenerType::Keyed(this, [this] { ++scrollStops_; }));

        // A template whose root is of another type casts to null and ends Build at the check
        // below.
        list_ = std::dynamic_pointer_cast<KXGUIArrowList>(
            KXGUI::InstantiateTemplate("Prefabs/GUI/Screens/DemoArrowList"));
        ASSERT_NE(list_, nullptr);
        // The cast gives the null a type, so the overload is chosen by KXGUIElement pointer.
        list_->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
        list_->tform()->SetLocalPosition(Vector3(6.2f, 2.0f, 1.0f));
        auto items = std::make_shared<KXGUIArrowList::ListItems>();
        // Items 1 to 4, with the flag set on item 4 alone. The 2 handed to SetData selects item 2,
        // which puts items 1, 2 and 3 in the first three slots.
        for (int32_t id = 1; id <= 4; ++id) items->emplace_back(id, "RecipeIcon.png", id == 4);
        list_->SetData(&session_, items, 2, nullptr, nullptr,
                       [this](int32_t id) { listTaps_.push_back(id); });

        scrollDemo_ = std::dynamic_pointer_cast<KXGUIScrollableDialog>(
            KXGUI::InstantiateTemplate("Prefabs/GUI/Screens/DemoScrollList"));
        ASSERT_NE(scrollDemo_, nullptr);
        scrollDemo_->tform()->SetLocalPosition(Vector3(2.2f, 0.0f, 0.0f));
        auto spinner = scrollDemo_->FindChild("window")->sceneObject()->FindInChildren("spinner");
        ASSERT_NE(spinner, nullptr);
        spinner_ = spinner->GetComponent<ZNAnimatedAtlasSprite>();
    }

    // Reaches through the scroll region without checks, so it can be called only once the region
    // has made its sub view. The thirty frames in SetUp leave time for that.
    GUISubView& Portal() { return *store_->region->region->subView; }
    // The slots the portal's pass drew in the last frame.
    std::vector<PassRecorder::Drawn> PortalDraws() {
        std::vector<PassRecorder::Drawn> slots;
        for (const auto& d : renderer_->drawn) {
            if (d.camera == Portal().name()) slots.push_back(d);
        }
        return slots;
    }
    // The frame's rectangle in uv space (v counted up from the bottom).
    static Rect FrameUVs(const std::string& frame) {
        auto found = ZNTextureLibrary::GetAtlasCoords(frame);
        EXPECT_TRUE(found.has_value()) << frame;
        const Rect px = found->atlasCoords->frame;
        const Rect size = found->atlas->meta.size;
        // Atlas pixels count down from the top, so the frame's lower edge is y + height and
        // becomes the smallest v. For example, a 64 pixel square at (128, 0) in a 512 x 512 atlas
        // gives x 0.25, y 1 - 64 / 512 = 0.875 and a width and height of 0.125.
        return Rect(px.x / size.width, 1.0f - (px.y + px.height) / size.height,
                    px.width / size.width, px.height / size.height);
    }
    // Each slot drawn in the portal is one of the tab's, inside the visible span, overlapping
    // the portal's rectangle, with the uvs of the tab's frame. Returns how many were drawn.
    size_t CheckPortalFrame(const std::string& tab, const std::string& frame) {
        const KXGUISlottedScrollableDialog::Span span = store_->VisibleSpan();
        const Rect clip = renderer_->cameraRects[Portal().name()];
        const Rect uvs = FrameUVs(frame);
        size_t count = 0;
        for (const auto& d : PortalDraws()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. For gems_12 in the gems tab the cut below skips five characters and leaves 12.
            // A slot of another tab is reported and not counted.
            if (d.object.rfind(tab + "_", 0) != 0) {
                ADD_FAILURE() << "drew " << d.object << " in the " << tab << " tab";
                continue;
            }
            ++count;
            const int index = std::stoi(d.object.substr(tab.size() + 1));
            EXPECT_GE(index, span.first) << d.object;
            EXPECT_LE(index, span.last) << d.object;
            // A slot may reach beyond the portal on either side, but one that merely touches its
            // edge should not have been drawn, hence the strict comparisons.
            EXPECT_LT(d.screen.x, clip.x + clip.width) << d.object;
            EXPECT_GT(d.screen.x + d.screen.width, clip.x) << d.object;
            auto sprite = d.renderer->sceneObject()->GetComponent<ZNAtlasSprite>();
            // Each uv only has to lie inside the frame, give or take rounding. One taken from
            // elsewhere in the atlas falls outside.
            for (const Vector2& uv : sprite->CurrentMesh()->uv()) {
                EXPECT_GE(uv.x, uvs.x - 1e-4f) << d.object;
                EXPECT_LE(uv.x, uvs.x + uvs.width + 1e-4f) << d.object;
                EXPECT_GE(uv.y, uvs.y - 1e-4f) << d.object;
                EXPECT_LE(uv.y, uvs.y + uvs.height + 1e-4f) << d.object;
            }
        }
        // Callers compare this with 0, since a pass that drew nothing would satisfy every check
        // above.
        return count;
    }

    // Screen pixels (from the bottom left) of an element's own sprite centre in the main view.
    Vector2 CentreOf(KXGUIElement& element) {
        // Goes through the main view's camera, so it suits the tab and list buttons but not the
        // slots in the portal, which another camera draws.
        Vector3 p = view_->WorldToScreen(
            element.sceneObject()->GetComponent<ZNSprite>()->GetBounds().center);
        return Vector2(p.x, p.y);
    }
    static std::string Touch(const char* phase, double time, Vector2 at) {
        // Touch("down", 0.1, (640, 360)) gives {"time": 0.1, "touch": "down", "finger": 0, "x":
        // 640, "y": 360}.
        std::ostringstream out;
        out << R"({"time": )" << time << R"(, "touch": ")" << phase << R"(", "finger": 0, "x": )"
            << at.x << R"(, "y": )" << at.y << "}";
        return out.str();
    }
    // Starts a script of timed touches (times from now).
    std::shared_ptr<platform::ScriptedInput> Start(const std::vector<std::string>& touches) {
        std::string text = "[";
        for (size_t i = 0; i < touches.size(); ++i) text += (i ? "," : "") + touches[i];
        auto script = platform::ScriptedInput::Parse(text + "]", "lists script");
        std::vector<platform::InputEvent> shifted = script.Events();
        // The host compares event times with the engine's running time, and about a second of that
        // has passed when a test begins. Unshifted, a touch at 0.1 would already be overdue.
        for (auto& e : shifted) e.time += host_->engine().unscaledTime();
        auto source = std::make_shared<platform::ScriptedInput>(shifted);
        host_->SetInputSource(source);
        return source;
    }
    void TapAt(Vector2 at) {
        // Press and release share a point and are 0.1 s apart, three frames of this clock. The
        // three frames after the script give the effects of the tap time to show.
        auto source = Start({Touch("down", 0.1, at), Touch("up", 0.2, at)});
        while (!source->Finished()) host_->Run(1);
        host_->Run(3);
    }

    // Optional, so that SetUp can install the replacement and TearDown can end it at a chosen
    // point instead of in the destructor.
    std::optional<ScopedService<GuiSessionService>> events_swap_;
    std::optional<ScopedService<SoundService>> sounds_swap_;
    LogCapture logs_;
    // The store and the list are given its address. Members are destroyed in reverse order, so
    // standing before them here makes it outlive them.
    Session session_;
    PassRecorder* renderer_ = nullptr;
    // The fixed step turns frame counts into times: thirty frames are one second on any machine.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(1.0 / 30.0);
    std::unique_ptr<platform::EngineHost> host_;
    GUIMainView* view_ = nullptr;
    std::shared_ptr<TestTabbedScrollableDialog> store_;
    std::shared_ptr<KXGUIArrowList> list_;
    std::shared_ptr<KXGUIScrollableDialog> scrollDemo_;
    std::shared_ptr<ZNAnimatedAtlasSprite> spinner_;
    std::vector<std::string> sounds_;
    std::vector<int32_t> listTaps_;
    int scrollStops_ = 0;
};

TEST_F(GuiListsSceneTest, TheStoreOpensOnItsFirstTabWithTheEventTab) {
    ASSERT_EQ(KXTabbing::TabBar(*store_)->buttons.size(), 3u);
    EXPECT_EQ(KXTabbing::TabBar(*store_)->buttons[2]->name(), "tab_fair");
    // Only the tab on show has been built; coins and fair have not been asked for yet.
    EXPECT_EQ(store_->builds.finished, std::vector<std::string>{"gems"});
    EXPECT_GT(CheckPortalFrame("gems", "RecipeIcon.png"), 0u);
    // Opening on the first tab is not a switch, so it must stay silent.
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(GuiListsSceneTest, ADragAndFlingDrawsOnlyTheSpanAndStopsOnce) {
    const Vector3 start = store_->region->Marker()->tform()->localPosition();
    // From near the right end of the portal, leftwards.
    const Rect portal = renderer_->cameraRects[Portal().name()];
    const Vector2 from(portal.x + portal.width - 40.0f, portal.y + portal.height * 0.5f);
    // Eight moves of 40 pixels, 0.04 s apart, then the release at the last point, 320 pixels to
    // the left. A frame lasts about 0.033 s, so no two of these touches fall into one frame and
    // the finger moves at an even pace.
    std::vector<std::string> touches = {Touch("down", 0.0, from)};
    for (int step = 1; step <= 8; ++step)
        touches.push_back(
            Touch("move", 0.04 * step, Vector2(from.x - 40.0f * static_cast<float>(step), from.y)));
    touches.push_back(Touch("up", 0.36, Vector2(from.x - 320.0f, from.y)));
    auto source = Start(touches);
    int mostLive = 0;
    float releasedAt = 0.0f;
    // Ends when the script is used up and the content has stopped, or after 150 frames, which are
    // five seconds. The portal is checked in each frame on the way, not just at rest.
    for (int frame = 0; frame < 150 && (scrollStops_ == 0 || !source->Finished()); ++frame) {
        host_->Run(1);
        // Zero stands for not read yet. The first frame with the script used up gives the position
        // from which the content has to coast on.
        if (source->Finished() && releasedAt == 0.0f)
            releasedAt = store_->region->Marker()->tform()->localPosition().x;
        EXPECT_GT(CheckPortalFrame("gems", "RecipeIcon.png"), 0u) << "frame " << frame;
        mostLive = std::max(mostLive, store_->LiveSlotCount());
    }
    // Ten more frames give a second stop event the chance to show up in the count.
    host_->Run(10);
    const float end = store_->region->Marker()->tform()->localPosition().x;
    EXPECT_LT(end, start.x - 2.0f);  // the content moved left by the drag
    EXPECT_LT(end, releasedAt);      // and coasted on after the release
    EXPECT_EQ(scrollStops_, 1);
    // Six slots show in the 600 pixels; the span adds one, the deferred release a few more.
    EXPECT_LE(mostLive, 10);
    EXPECT_LE(store_->slotsMade, 12);
}

TEST_F(GuiListsSceneTest, ATapOnATabShowsTheOtherCategorysSlots) {
    TapAt(CentreOf(*KXTabbing::TabBar(*store_)->buttons[1]));
    EXPECT_EQ(store_->builds.finished, (std::vector<std::string>{"gems", "coins"}));
    // This check also fails on any gems slot still drawn in the portal, so it covers the removal
    // of the old tab's slots.
    EXPECT_GT(CheckPortalFrame("coins", "MovieIcon.png"), 0u);
    EXPECT_EQ(sounds_, std::vector<std::string>{"SwitchTab"});
}

TEST_F(GuiListsSceneTest, ATapOnAnArrowListSlotReportsItsItem) {
    // Item 2 selected in the middle slot: the third slot shows item 3.
    TapAt(CentreOf(*list_->m_pItemButtons[2]));
    EXPECT_EQ(listTaps_, std::vector<int32_t>{3});
    // The first tap must report its item without moving the list. Had item 3 gone to the middle,
    // the slots would show 2, 3 and 4, and this tap would report 2 instead of 1.
    TapAt(CentreOf(*list_->m_pItemButtons[0]));
    EXPECT_EQ(listTaps_, (std::vector<int32_t>{3, 1}));
}

TEST_F(GuiListsSceneTest, TheSpinnersUVsStepThroughItsSheet) {
    // Twelve 32 px cells four by three, row by row from the sheet's top-left corner: at 12
    // frames a second each frame of 1/30 s shows the cell at or one past the last one,
    // wrapping after the twelfth.
    const auto sheet = ZNTextureLibrary::GetAtlasCoords("spinner_sheet.png");
    ASSERT_TRUE(sheet.has_value());
    const Rect px = sheet->atlasCoords->frame;
    const Rect size = sheet->atlas->meta.size;
    EXPECT_EQ(px.width, 4 * 32.0f);
    EXPECT_EQ(px.height, 3 * 32.0f);
    std::vector<int> cells;
    // 45 frames are 1.5 s, about 18 cells at 12 a second, so the run passes the wrap after the
    // twelfth.
    for (int frame = 0; frame < 45; ++frame) {
        host_->Run(1);
        const auto& uv = spinner_->CurrentMesh()->uv();
        // Each edge starts at the far end of the 0 to 1 range, so the mesh's own uvs replace it.
        float left = 1, right = 0, top = 0, bottom = 1;
        for (const auto& p : uv) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        // The cell's corner in atlas pixels (y down), a whole cell from the sheet's corner.
        const float x = left * size.width - px.x;
        const float y = (1.0f - top) * size.height - px.y;
        // Rounding picks the nearest cell, and the checks below prove that the corner really lies
        // on it. A corner at x 64 and y 32 gives column 2, row 1 and index 1 * 4 + 2 = 6.
        const int column = static_cast<int>(std::lround(x / 32));
        const int row = static_cast<int>(std::lround(y / 32));
        EXPECT_NEAR(x, column * 32.0f, 1e-2f);
        EXPECT_NEAR(y, row * 32.0f, 1e-2f);
        EXPECT_NEAR((right - left) * size.width, 32.0f, 1e-2f);
        EXPECT_NEAR((top - bottom) * size.height, 32.0f, 1e-2f);
        ASSERT_TRUE(column >= 0 && column < 4 && row >= 0 && row < 3) << column << ", " << row;
        const int index = row * 4 + column;
        // A cell stays up for two or three frames, so repeats are dropped and the list holds only
        // the changes.
        if (cells.empty() || cells.back() != index) cells.push_back(index);
    }
    // Thirteen entries mean twelve steps, the fewest that must include the one from cell 11 back
    // to 0 whichever cell came first.
    ASSERT_GE(cells.size(), 13u);
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(cells[i], (cells[i - 1] + 1) % 12) << "step " << i;
}

}  // namespace
}  // namespace town::test

// The toolkit's headless scene: a main view from its template, drawn by the null renderer at its
// detail level, with atlas, 9-slice and text sprites, three buttons and a scroll region, played
// through a touch script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "gui/toolkit/widgets/ToggleButton.h"
#include "gui/toolkit/widgets/TwoShadeButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "support/LogCapture.h"
#include "support/ShippedGuiContent.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

// TOWN_SOURCE_DIR has to be a string macro supplied by the build. The golden test reads this path
// and, on request, writes it too.
const std::string kGolden =
    std::string(TOWN_SOURCE_DIR) + "/tests/gui/toolkit/fixtures/frames/gui_scene.txt";

// Builds one scene per test. Add and Sprite place objects, Start and Play drive them with touches,
// and ExpectShowsFrame and FrameBody read back what was drawn. The region's own sprites come later
// than the rest, because their parent exists only once the region is ready.
class GuiSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shipped main view template, atlases and fonts.
        UseShippedGuiContent();
        auto renderer = std::make_unique<platform::NullRenderer>(true);
        // The host takes ownership below, so this bare pointer is good until TearDown resets the
        // host.
        renderer_ = renderer.get();
        renderer_->SetRecordingDetail(true);
        host_ = std::make_unique<platform::EngineHost>(clock_, std::move(renderer));
        view_ = GUIMainView::GetInstance();
        ASSERT_NE(view_, nullptr);
        host_->Run(1);  // the library loads its atlases and fonts as it starts
        ASSERT_NE(view_->Library(), nullptr);
        // ExpectShowsFrame looks its frames up in this first atlas, so a sprite checked with it
        // must come from there. With no atlas loaded, at() throws instead of letting the scene be
        // built.
        atlas_ = view_->Library()->textureAtlases.at(0);
        Build();
        // The region becomes ready during these frames and FillRegion adds its ten sprites, so
        // each test starts from the complete scene.
        host_->Run(3);
    }
    void TearDown() override {
        // The scene is taken down before the content it draws from is forgotten.
        host_.reset();
        ForgetShippedGuiContent();
    }

    // An object under the parent at a GUI pixel, set up by `setUp` before it becomes active.
    template <class T>
    std::shared_ptr<T> Add(const char* name, platform::Transform* parent, Vector3 at,
                           const std::function<void(T&)>& setUp) {
        auto object = platform::SceneObject::Create(name);
        // On an active object the component could wake with its default values. Here it waits
        // until setUp has filled in its size, sprite and the rest.
        object->SetActive(false);
        object->SetLayer(platform::LayerMask::kGui);
        object->SetParent(parent->sceneObject(), false);
        object->transform().SetLocalPosition(at);
        auto component = object->AddComponent<T>();
        setUp(*component);
        object->SetActive(true);
        return component;
    }
    std::shared_ptr<ZNAtlasSprite> Sprite(const char* name, const char* frame,
                                          platform::Transform* parent, Vector3 at,
                                          Vector2 size = Vector2(64, 64)) {
        auto sprite = Add<ZNAtlasSprite>(name, parent, at, [&](ZNAtlasSprite& s) {
            s.size = size;
            // The sprite's own atlasIndex chooses the atlas, so another atlas would have to be set
            // before this line.
            s.sprite = s.LoadSpriteFromAtlas(frame, s.atlasIndex, view_->Library());
        });
        // Remembered for EverySpriteDrawsItsAtlasFrame. The sprites that FillRegion makes later
        // land here as well, since they come through this helper.
        framed_.push_back({sprite, frame});
        return sprite;
    }
    // Expects the mesh's first and last uvs at the corners of the named frame in the atlas's
    // declared pixels.
    void ExpectShowsFrame(const std::vector<Vector2>& uv, const std::string& frame,
                          const std::string& who) const {
        ASSERT_FALSE(uv.empty()) << who;
        // The first uv is the frame's top-left corner and the last its bottom-right, with v
        // counted up while atlas pixels count down. For example, a 64 x 64 frame at (64, 32) in a
        // 512 x 256 atlas must start at (0.125, 0.875) and end at (0.25, 0.625).
        Rect rect = atlas_->Item(frame)->frame;
        Vector2 size(atlas_->meta.size.width, atlas_->meta.size.height);
        EXPECT_FLOAT_EQ(uv.front().x, rect.x / size.x) << who;
        EXPECT_FLOAT_EQ(uv.front().y, 1.0f - rect.y / size.y) << who;
        EXPECT_FLOAT_EQ(uv.back().x, (rect.x + rect.width) / size.x) << who;
        EXPECT_FLOAT_EQ(uv.back().y, 1.0f - (rect.y + rect.height) / size.y) << who;
        // A mesh can have uvs between those two corners, as a 9-slice does. They are only required
        // to stay inside the texture.
        for (const Vector2& p : uv) {
            EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f)
                << who << " uv (" << p.x << ", " << p.y << ")";
        }
    }

    void Build() {
        platform::Transform* root = view_->transform();
        for (int i = 0; i < 3; ++i) {
            const char* names[] = {"IconA", "IconB", "IconC"};
            const char* frames[] = {"RecipeIcon.png", "MovieIcon.png", "lock.png"};
            Sprite(names[i], frames[i], root, Vector3(-5.0f + 1.0f * i, 2.5f, 1.0f));
        }
        // Made through Add and not Sprite, so the panel is absent from framed_ and has to be
        // checked on its own.
        panel_ = Add<ZNFrameAtlasSprite>(
            "Panel", root, Vector3(-2.0f, 2.5f, 2.0f), [this](ZNFrameAtlasSprite& s) {
                s.size = Vector2(200, 100);
                s.padding = {8, 8, 8, 8};
                s.sprite = s.LoadSpriteFromAtlas("panel.png", s.atlasIndex, view_->Library());
            });
        // The text shows in the font "main-24", whose page is a frame of the atlas.
        auto& fonts = view_->Library()->fontAtlases;
        // Stays 0, the first font, if no font atlas carries that file name.
        int32_t main24 = 0;
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i]->filename().value_or("") == "main-24.png") main24 = int32_t(i);
        std::shared_ptr<Quen::AtlasCoords> page = atlas_->Item("main-24.png");
        ASSERT_NE(page, nullptr);
        Add<ZNTextAtlasSprite>("Hello", root, Vector3(1.0f, 2.5f, 1.0f), [&](ZNTextAtlasSprite& s) {
            s.fontIndex = main24;
            // The sprite is put together by hand: its coordinates are the page's rectangle within
            // the atlas, copied from the item found above.
            s.sprite = std::make_shared<Quen::SpriteCoordinates>("main-24.png");
            s.sprite->coords = page->frame;
            s.text = "Hello|World";
        });
        auto tapSprite =
            Sprite("Tap", "btn_green.png", root, Vector3(-4.0f, 0.0f, 1.0f), Vector2(128, 48));
        // Sprite has already activated the object, so the button joins a live one that carries its
        // sprite. The toggle and the shade button are made the same way.
        tap_ = tapSprite->sceneObject()->AddComponent<TapButton>();
        // The fixture is the owner of all three listeners it adds in this scene; the numbers 1, 2
        // and 3 keep their keys different.
        tap_->TapEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
            this, [this] { ++taps_; }, 1));
        toggleSprite_ =
            Sprite("Toggle", "toggle_on.png", root, Vector3(-1.0f, 0.0f, 1.0f), Vector2(64, 32));
        toggle_ = toggleSprite_->sceneObject()->AddComponent<ToggleButton>();
        // The sprite begins on the enabled frame, so a single tap has to bring up the other one.
        toggle_->enabledSprite.name = "toggle_on.png";
        toggle_->disabledSprite.name = "toggle_off.png";
        shadeSprite_ =
            Sprite("Shade", "btn_blue.png", root, Vector3(2.0f, 0.0f, 1.0f), Vector2(128, 48));
        shade_ = shadeSprite_->sceneObject()->AddComponent<TwoShadeButton>();
        region_ = Add<ScrollRegion>("Region", root, Vector3(-3.0f, -3.0f, 1.0f),
                                    [](ScrollRegion& r) { r.size = Vector2(400, 160); });
        // FillRegion reads region_, which is assigned only when Add returns, so the listener is
        // added here and not inside the set-up function above.
        region_->ReadyEvent.AddListener(ReadyEventDispatcher::ListenerType::Keyed(
            this, [this] { FillRegion(); }, 2));
    }
    // Ten sprites in two rows of five in the portal, the third a tap button.
    void FillRegion() {
        platform::Transform* portal = region_->SubViewTform();
        for (int i = 0; i < 10; ++i) {
            std::string name = "Item" + std::to_string(i);
            // The centres run from x -1.6 to 1.6 in steps of 0.8, with items 0 to 4 at y 0.4 and 5
            // to 9 at -0.4. Item7, for instance, has 7 % 5 = 2 and sits at (0, -0.4).
            auto item = Sprite(name.c_str(), i % 2 ? "arrow_right.png" : "arrow_left.png", portal,
                               Vector3(-1.6f + 0.8f * (i % 5), i < 5 ? 0.4f : -0.4f, 1.0f));
            // Item2 sits at (0, 0.4), the middle of the upper row. The last test finds it by name
            // and taps it.
            if (i == 2) {
                auto button = item->sceneObject()->AddComponent<TapButton>();
                button->TapEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
                    this, [this] { ++regionTaps_; }, 3));
            }
        }
    }

    // Screen pixels (from the bottom left) of a node's position in the view that draws it.
    static Vector2 ScreenOf(GUIView& view, platform::Transform* node) {
        // The view matters: a node inside the portal has to be converted by the sub view, as the
        // main view's camera would put it elsewhere on the screen.
        Vector3 p = view.WorldToScreen(node->position());
        return Vector2(p.x, p.y);
    }
    // Starts a script of timed touches (times from now).
    std::shared_ptr<platform::ScriptedInput> Start(const std::string& events) {
        auto input = std::make_shared<platform::ScriptedInput>(
            platform::ScriptedInput::Parse(events, "scene script"));
        double start = host_->engine().unscaledTime();
        std::vector<platform::InputEvent> shifted = input->Events();
        // SetUp has already run four frames of 0.1 s, so a touch at 0.1 would lie in the past if
        // the engine's time were not added.
        for (auto& e : shifted) e.time += start;
        auto source = std::make_shared<platform::ScriptedInput>(shifted);
        host_->SetInputSource(source);
        return source;
    }
    // Plays a script to its end and runs two more frames.
    void Play(const std::string& events) {
        auto source = Start(events);
        while (!source->Finished()) host_->Run(1);
        // The last touch may be handled in the very frame that uses up the script. Two more frames
        // let its effects reach the meshes and the frame text.
        host_->Run(2);
    }
    static std::string Touch(const char* phase, double time, Vector2 at) {
        std::ostringstream out;
        out << R"({"time": )" << time << R"(, "touch": ")" << phase << R"(", "finger": 0, "x": )"
            << at.x << R"(, "y": )" << at.y << "}";
        return out.str();
    }
    void TapAt(Vector2 at) {
        Play("[" + Touch("down", 0.1, at) + "," + Touch("up", 0.2, at) + "]");
    }
    // The frame text without its first line (the frame number changes from run to run).
    std::string FrameBody() const {
        const std::string& text = renderer_->FrameText();
        // Without a line break find returns npos, and adding 1 wraps it to 0, so the whole text is
        // returned.
        return text.substr(text.find('\n') + 1);
    }

    LogCapture logs_;
    platform::NullRenderer* renderer_ = nullptr;
    // Steps of 0.1 s make the script times easy to place: a touch at 1.0 is due about ten frames
    // after the script starts.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    GUIMainView* view_ = nullptr;
    std::shared_ptr<Quen::TextureAtlas> atlas_;
    std::shared_ptr<TapButton> tap_;
    std::shared_ptr<ZNAtlasSprite> toggleSprite_;
    std::shared_ptr<ToggleButton> toggle_;
    std::shared_ptr<ZNAtlasSprite> shadeSprite_;
    std::shared_ptr<TwoShadeButton> shade_;
    std::shared_ptr<ScrollRegion> region_;
    std::shared_ptr<ZNFrameAtlasSprite> panel_;
    // Every plain atlas sprite with the frame it was given.
    std::vector<std::pair<std::shared_ptr<ZNAtlasSprite>, std::string>> framed_;
    // Taps on the main view's button and on the region's are counted apart, so one cannot pass for
    // the other.
    int taps_ = 0;
    int regionTaps_ = 0;
};

TEST_F(GuiSceneTest, FrameListsEveryDrawAsTheGoldenDoes) {
    // Without the portal the text would lack the region's sprites. Stopping here also keeps such a
    // frame from being written as the golden.
    ASSERT_NE(region_->subView, nullptr);
    std::string frame = FrameBody();
    // Any value of the variable, even an empty one, rewrites the golden first. The temporary
    // stream closes at the end of the statement, so the read below sees the new text and the
    // comparison holds. Otherwise a file that cannot be opened reads as empty text, and the
    // comparison fails for any frame that drew something.
    if (std::getenv("TOWN_UPDATE_GOLDEN")) std::ofstream(kGolden) << frame;
    std::ifstream in(kGolden);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(frame, golden.str());
}

TEST_F(GuiSceneTest, ScriptedTapOnTheToggleShowsItsDisabledFrame) {
    // A copy, because the tap replaces the sprite's uvs and the last check needs the old ones.
    const std::vector<Vector2> before = *toggleSprite_->uvs;
    TapAt(ScreenOf(*view_, toggle_->transform()));
    EXPECT_FALSE(toggle_->buttonEnabled);
    ASSERT_NE(toggleSprite_->CurrentMesh(), nullptr);
    const std::vector<Vector2>& shown = toggleSprite_->CurrentMesh()->uv();
    ExpectShowsFrame(shown, "toggle_off.png", "Toggle");
    // If both frame names led to the same rectangle, the check above would pass without any
    // visible change; this one would not.
    EXPECT_NE(shown, before);
}

// A sprite given a frame by name draws that frame, not an empty corner of the texture.
TEST_F(GuiSceneTest, EverySpriteDrawsItsAtlasFrame) {
    // Guards the loop below. If the region had not been filled, only the six sprites of the main
    // view would be checked and the test would still pass.
    ASSERT_EQ(framed_.size(), 16u);  // three icons, three buttons, ten region items
    for (const auto& [sprite, frame] : framed_) {
        ASSERT_NE(sprite->CurrentMesh(), nullptr) << frame;
        ExpectShowsFrame(sprite->CurrentMesh()->uv(), frame, sprite->sceneObject()->name());
    }
    ASSERT_NE(panel_->CurrentMesh(), nullptr);
    // In the 9-slice mesh the first and last uvs are the outer corners of the whole panel, so the
    // check made for plain sprites fits it too.
    ExpectShowsFrame(panel_->CurrentMesh()->uv(), "panel.png", "Panel");
}

TEST_F(GuiSceneTest, TwoShadeButtonShowsActivateDuringAPress) {
    Vector2 at = ScreenOf(*view_, shade_->transform());
    auto source = Start("[" + Touch("down", 0.1, at) + "," + Touch("up", 1.0, at) + "]");
    // Four frames reach about 0.4 s, past the press at 0.1 and well before the release at 1.0, so
    // the button is seen while held.
    host_->Run(4);  // the finger rests
    EXPECT_EQ(shade_->buttonState, TwoShadeButton::BUTTON_STATE::ACTIVATE);
    // The state and the drawn colour are checked separately, since a state that changed without
    // reaching the mesh would leave the button looking idle. The first vertex stands for the whole
    // sprite.
    EXPECT_EQ(shadeSprite_->CurrentMesh()->colors()[0], shade_->activate);
    while (!source->Finished()) host_->Run(1);
    host_->Run(2);
    EXPECT_EQ(shade_->buttonState, TwoShadeButton::BUTTON_STATE::IDLE);
    EXPECT_EQ(shadeSprite_->CurrentMesh()->colors()[0], shade_->idle);
}

TEST_F(GuiSceneTest, TapOnTheTapButtonFiresOnce) {
    TapAt(ScreenOf(*view_, tap_->transform()));
    // A press and a release are two events but must add up to a single tap.
    EXPECT_EQ(taps_, 1);
}

TEST_F(GuiSceneTest, RegionSpritesDrawOnlyInThePortalPassAndItsButtonHearsTaps) {
    const std::string frame = FrameBody();
    const std::string portal = "camera \"" + region_->subView->name() + "\"";
    // The place of this header in the text is where the portal's pass begins, and every draw of
    // the region has to come after it.
    const size_t portalPass = frame.find(portal);
    ASSERT_NE(portalPass, std::string::npos) << frame;
    // The portal's camera draws into the region's 400 x 160 GUI pixels from its lower left.
    Rect rect = region_->subView->Cam()->pixelRect();
    // The region's node is the portal's lower left corner, so the main view must map it to the
    // origin of the sub view camera's pixel rectangle.
    Vector3 corner = view_->WorldToScreen(region_->transform()->position());
    EXPECT_FLOAT_EQ(rect.x, corner.x);
    EXPECT_FLOAT_EQ(rect.y, corner.y);
    for (int i = 0; i < 10; ++i) {
        // The closing quote makes the match stop at the end of the name. Taking the first five
        // characters further down drops it again for the lookup by name.
        std::string item = "Item" + std::to_string(i) + "\"";
        size_t at = frame.find(item);
        ASSERT_NE(at, std::string::npos) << item;
        // The first mention lies behind the portal's header and there is no second one, so the
        // passes before it did not draw the item.
        EXPECT_GT(at, portalPass) << item;
        EXPECT_EQ(frame.find(item, at + 1), std::string::npos) << item << " drawn twice";
        auto object = region_->subView->sceneObject()->FindInChildren(item.substr(0, 5));
        platform::Bounds box = object->GetComponent<ZNAtlasSprite>()->GetBounds();
        // Both corners of the sprite's box go through the sub view's camera and must land inside
        // its rectangle, so no item is clipped, even in part.
        Vector3 low = region_->subView->WorldToScreen(box.min());
        Vector3 high = region_->subView->WorldToScreen(box.max());
        EXPECT_GE(low.x, rect.x) << item;
        EXPECT_GE(low.y, rect.y) << item;
        EXPECT_LE(high.x, rect.x + rect.width) << item;
        EXPECT_LE(high.y, rect.y + rect.height) << item;
    }
    GUISubView& sub = *region_->subView;
    platform::SceneObjectPtr item2 = sub.sceneObject()->FindInChildren("Item2");
    ASSERT_NE(item2, nullptr);
    // The point is worked out through the sub view, but the touch goes in as a plain screen
    // position. It therefore has to find its own way from the main view into the portal and on to
    // the button.
    TapAt(ScreenOf(sub, &item2->transform()));
    EXPECT_EQ(regionTaps_, 1);
}

}  // namespace
}  // namespace town::test

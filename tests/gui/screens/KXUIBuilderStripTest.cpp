// The screen builder's interaction strip over the shipped strip template (a 100-pixel button):
// the row's layout and backing plate, its buttons' wiring, their release and their drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/RenderItem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"
#include "session/modes/InteractionStripMixin.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

// A control that counts its presses; N tells the types apart, each with its own texture.
template <int N>
class CountingControl : public BaseControlBinding {
  public:
    // The counter is captured by reference and must outlive every press of the control. The token
    // ends up in the button's action id, so "One" gives "SubHud_One".
    CountingControl(std::string token, int& presses) {
        Initialize([&presses](Session&) { ++presses; }, nullptr, std::move(token));
    }
};
using First = CountingControl<0>;
using Second = CountingControl<1>;
using Third = CountingControl<2>;

// Lays out strips of one to three counting controls and inspects the buttons the builder gives
// them. The builder looks up a control's texture by its type, takes the button kept for that
// texture and attaches it to the control, from which ButtonOf reads it back. The strip, the
// buttons and the texture map are static and are reused from one strip to the next, so the fixture
// resets them on both sides of a test and most tests depend on what a release leaves behind.
class KXUIBuilderStripTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        // The map must be empty before it is filled, because insert does not replace an entry that
        // already exists.
        ForgetStrip();
        // Adds the session's own 8 textures. With the three test types below the map holds 11, the
        // number of buttons expected later.
        Session::InteractionStripMixin::FillControlTextures();
        KXUIBuilder::controlToTextureMap.insert({std::type_index(typeid(First)), "btn_green.png"});
        KXUIBuilder::controlToTextureMap.insert({std::type_index(typeid(Second)), "btn_red.png"});
        KXUIBuilder::controlToTextureMap.insert({std::type_index(typeid(Third)), "btn_blue.png"});
        parent_ = KXGUIScreen::Create(nullptr, &session_);
    }
    void TearDown() override {
        ContentViewFixture::TearDown();
        ForgetStrip();
    }
    // Dropping the strip together with its buttons keeps one test's buttons and listeners out of
    // the next test's strip.
    static void ForgetStrip() {
        KXUIBuilder::sInteractionStrip.reset();
        KXUIBuilder::sInteractionStripButtons.clear();
        KXUIBuilder::controlToTextureMap.clear();
    }
    // Makes all three controls and then cuts the set to count, so 2 keeps "One" and "Two". The
    // count must lie between 0 and 3, as a larger one would pad the set with null controls.
    // Repeated calls within a test share the same counters.
    ControlSet Controls(int count) {
        ControlSet controls{std::make_shared<First>("One", presses_[0]),
                            std::make_shared<Second>("Two", presses_[1]),
                            std::make_shared<Third>("Three", presses_[2])};
        controls.resize(static_cast<size_t>(count));
        return controls;
    }
    // The button belongs to the control only once a strip has been made from it. The cast is to a
    // reference, so a control of another kind throws instead of giving null.
    static std::shared_ptr<KXGUIButton> ButtonOf(const IControlBinding& control) {
        return dynamic_cast<const BaseControlBinding&>(control).DynamicButton();
    }
    // The backing plate is a sprite on the strip's own object, not a child. The object keeps the
    // sprite alive, so the raw pointer is good only while the strip exists.
    static ZNAtlasSprite* Plate(const KXGUIElement& strip) {
        return strip.sceneObject()->GetComponent<ZNAtlasSprite>().get();
    }

    Session session_;
    std::shared_ptr<KXGUIScreen> parent_;
    // Presses of First, Second and Third, by index.
    int presses_[3] = {0, 0, 0};
};

// Neighbouring buttons lie 1.01 apart and the row is centred on 0, so button i of n sits at (i -
// (n - 1) / 2) * 1.01. With two buttons that gives -0.505 and 0.505, with three -1.01, 0 and 1.01.
// The plate is 102 wide per button: 204 for two and 306 for three.
TEST_F(KXUIBuilderStripTest, ButtonsAreCentredInARowOverAPlateForTwoOrMore) {
    struct Case {
        int count;
        std::vector<float> xs;
        // Compared exactly, unlike the x values. -0.34999996f is the neighbouring float of -0.35f,
        // so rounding the literal would make the check fail.
        float y;
        bool plate;
        // Read only when plate is true; the 0 of the single-button row is never compared.
        float plateWidth;
    };
    const Case cases[] = {
        {1, {0.0f}, -0.34999996f, false, 0.0f},
        {2, {-0.505f, 0.505f}, -0.65f, true, 204.0f},
        {3, {-1.01f, 0.0f, 1.01f}, -0.65f, true, 306.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const ControlSet controls = Controls(c.count);
        std::shared_ptr<KXGUIElement> strip =
            KXUIBuilder::MakeAndAddInteractionStrip(&session_, 40u, parent_.get(), controls);
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->IsActive());
        EXPECT_EQ(strip->tform()->parent(), parent_->tform());
        EXPECT_EQ(strip->tform()->localPosition(), platform::Vector3(0.0f, 0.0f, -1.0f));
        // A lone button's strip is active but not visible. It has to stay active because the
        // button hangs below it; only the plate goes undrawn.
        EXPECT_EQ(strip->Visible(), c.plate);
        if (c.plate) {
            EXPECT_EQ(Plate(*strip)->size, platform::Vector2(c.plateWidth, 112.0f));
        }
        // Controls take their places from left to right in the order of the set.
        for (size_t i = 0; i < controls.size(); ++i) {
            std::shared_ptr<KXGUIButton> button = ButtonOf(*controls[i]);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->IsActive());
            EXPECT_EQ(button->tform()->parent(), strip->tform());
            const platform::Vector3 at = button->tform()->localPosition();
            EXPECT_FLOAT_EQ(at.x, c.xs[i]);
            EXPECT_EQ(at.y, c.y);
            EXPECT_EQ(at.z, -1.0f);
        }
        // The template button itself never shows.
        EXPECT_FALSE(strip->FindChild("ButtonStandinBig")->IsActive());
        // Hands the strip and its buttons back, so the next row lays out reused objects and also
        // checks that nothing of the shorter row's layout remains.
        KXUIBuilder::ReleaseInteractionStrip(strip);
    }
}

TEST_F(KXUIBuilderStripTest, EachButtonShowsItsTextureGuidanceIdAndLabelAndRunsItsControl) {
    ControlSet controls = Controls(2);
    // Only the second control gets a label, so the first one covers the case in which the label
    // child exists but is switched off.
    dynamic_cast<BaseControlBinding&>(*controls[1]).SetLabel("25");
    KXUIBuilder::MakeAndAddInteractionStrip(&session_, 40u, parent_.get(), controls);

    std::shared_ptr<KXGUIButton> first = ButtonOf(*controls[0]);
    std::shared_ptr<KXGUIButton> second = ButtonOf(*controls[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // There is one button per texture name, and the control is given that very object, not a copy
    // of it.
    EXPECT_EQ(first, KXUIBuilder::sInteractionStripButtons.at("btn_green.png"));
    EXPECT_EQ(second, KXUIBuilder::sInteractionStripButtons.at("btn_red.png"));
    EXPECT_EQ(first->sceneObject()->GetComponent<ZNAtlasSprite>()->sprite->name, "btn_green.png");
    EXPECT_EQ(first->SessionActionId(), std::optional<std::string>("SubHud_One"));
    EXPECT_EQ(second->SessionActionId(), std::optional<std::string>("SubHud_Two"));
    // Each button takes its own frame's size; the row's step is the template button's 100 pixels.
    EXPECT_EQ(first->Size(), platform::Vector2(160.0f, 64.0f));

    EXPECT_FALSE(first->FindChild("label")->IsActive());
    auto label = std::dynamic_pointer_cast<KXGUILabel>(second->FindChild("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->IsActive());
    EXPECT_EQ(label->Text(), "25");

    // Both counters are checked, so a click that reached the neighbouring control as well would be
    // noticed.
    second->MockClick();
    EXPECT_EQ(presses_[0], 0);
    EXPECT_EQ(presses_[1], 1);
}

TEST_F(KXUIBuilderStripTest,
       AReleasedStripKeepsNoListenersSoAButtonShownAgainRunsOnlyItsNewControl) {
    const ControlSet before = Controls(2);
    std::shared_ptr<KXGUIElement> strip =
        KXUIBuilder::MakeAndAddInteractionStrip(&session_, 40u, parent_.get(), before);
    KXUIBuilder::ReleaseInteractionStrip(strip);

    // A release does not destroy the strip. It is switched off and moved from the parent screen to
    // the view's object, so it no longer depends on that screen.
    EXPECT_FALSE(strip->IsActive());
    EXPECT_EQ(strip->tform()->parent(), &view_->sceneObject()->transform());
    // 8 session textures plus 3 test ones. Buttons exist for every mapped texture, although this
    // strip showed only two of them.
    EXPECT_EQ(KXUIBuilder::sInteractionStripButtons.size(), 11u);
    for (const auto& [texture, button] : KXUIBuilder::sInteractionStripButtons) {
        SCOPED_TRACE(texture);
        EXPECT_TRUE(button->ClickEvents().empty());
        EXPECT_FALSE(button->IsActive());
        EXPECT_EQ(button->tform()->parent(), &view_->sceneObject()->transform());
    }

    // The new control is again of type First, so it gets the same green button as the released
    // "One". A listener left over from the earlier strip would raise presses_[0] along with later.
    int later = 0;
    const ControlSet after{std::make_shared<First>("Again", later)};
    KXUIBuilder::MakeAndAddInteractionStrip(&session_, 40u, parent_.get(), after);
    ButtonOf(*after[0])->MockClick();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(presses_[0], 0);
}

// Hung where the session keeps its world widgets, at the back of the view, the strip stays within
// the GUI camera's depth: its plate is drawn behind a row of two, each button over it, and a lone
// button is drawn without the plate.
TEST_F(KXUIBuilderStripTest, OnTheScratchLayerThePlateIsDrawnAndEachButtonOverIt) {
    // Places the parent just 0.1 short of the far plane. The strip's local z of -1, and the
    // further -1 of each button, lead towards the camera, which keeps them in range and puts the
    // buttons in front of the plate.
    parent_->SetPosition(0.0f, 0.0f, view_->Cam()->farClipPlane - 0.1f);
    // Two comes before one on purpose: the strip is reused, so the plate shown for the pair has to
    // be switched off again for the single button.
    for (const int count : {2, 1}) {
        SCOPED_TRACE(count);
        const ControlSet controls = Controls(count);
        std::shared_ptr<KXGUIElement> strip =
            KXUIBuilder::MakeAndAddInteractionStrip(&session_, 40u, parent_.get(), controls);
        ASSERT_NE(strip, nullptr);
        RunFrames(1);
        platform::DrawList list;
        list.Update(*view_->Cam());
        std::vector<const platform::Renderer*> drawn;
        for (const platform::RenderItem& item : list.items()) drawn.push_back(item.renderer);
        // The place in the draw order; the end when not drawn.
        auto place = [&drawn](const KXGUIElement& element) {
            const platform::Renderer* renderer =
                element.sceneObject()->GetComponent<platform::Renderer>().get();
            return std::find(drawn.begin(), drawn.end(), renderer) - drawn.begin();
        };
        const auto end = static_cast<std::ptrdiff_t>(drawn.size());
        const std::ptrdiff_t plate = place(*strip);
        // Says that the plate is in the draw list exactly when there is more than one button. For
        // a single button place returns the list's size, so plate equals end and both sides are
        // false.
        EXPECT_EQ(plate<end, count> 1);
        for (const std::shared_ptr<IControlBinding>& control : controls) {
            const std::ptrdiff_t button = place(*ButtonOf(*control));
            EXPECT_LT(button, end);
            // Without a drawn plate its place is the end of the list, and no drawn button could
            // come after that.
            if (count > 1) {
                EXPECT_GT(button, plate);
            }
        }
        KXUIBuilder::ReleaseInteractionStrip(strip);
    }
}

// SetUp has added three test textures to the map, so it is emptied and refilled to leave only the
// session's own 8. Each name must have coordinates in the atlas, and a failure prints the name
// that has none.
TEST_F(KXUIBuilderStripTest, EveryControlTextureIsAFrameOfTheShippedButtonAtlas) {
    ForgetStrip();
    Session::InteractionStripMixin::FillControlTextures();
    EXPECT_EQ(KXUIBuilder::controlToTextureMap.size(), 8u);
    for (const auto& [type, texture] : KXUIBuilder::controlToTextureMap) {
        EXPECT_TRUE(ZNTextureLibrary::HasAtlasCoords(texture)) << texture;
    }
}

}  // namespace
}  // namespace town::test

/*
 * Checks how an atlas image fits itself to a size limit, and what it does when its sprite names no
 * frame. ImageOfFrame builds a scene object whose sprite carries made-up frame coordinates, so no
 * real atlas is needed, and the tests then read the size back from the image. The screen
 * resolution and the view's resolution factor are global state, so TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/NotImplementedException.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIAtlasImage.h"
#include "gui/toolkit/SpriteCoordinates.h"
#include "gui/toolkit/ZNAtlasSprite.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

namespace town::test {
namespace {

using platform::Vector2;

class KXGUIImageTest : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
        RunFrames(1);
    }
    void TearDown() override {
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        EngineFixture::TearDown();
    }
    // An atlas image under the main view whose sprite shows a named frame of the given size.
    std::shared_ptr<KXGUIAtlasImage> ImageOfFrame(Vector2 frame) {
        auto object = platform::SceneObject::Create("icon");
        auto sprite = object->AddComponent<ZNAtlasSprite>();
        sprite->sprite = std::make_shared<Quen::SpriteCoordinates>("icon.png");
        sprite->sprite->coords = platform::Rect(0.0f, 0.0f, frame.x, frame.y);
        auto image = object->AddComponent<KXGUIAtlasImage>();
        // A null parent places the image under the main view, which is why SetUp obtains that view
        // first.
        image->SetParent(nullptr);
        return image;
    }

    GUIMainView* view_ = nullptr;
};

TEST_F(KXGUIImageTest, ScaleToMaxSizeShrinksOnlyFramesLargerThanTheLimit) {
    struct Case {
        Vector2 frame;
        Vector2 expected;
    };
    const Case cases[] = {
        {{300.0f, 150.0f}, {100.0f, 50.0f}},
        {{150.0f, 300.0f}, {50.0f, 100.0f}},
        {{50.0f, 20.0f}, {50.0f, 20.0f}},
        {{100.0f, 100.0f}, {100.0f, 100.0f}},
    };
    // The longer side decides the factor: 300 x 150 against a limit of 100 is scaled by 1/3 to 100
    // x 50. A side equal to the limit is left alone, and smaller frames are not enlarged.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.x) + " x " + std::to_string(c.frame.y));
        auto image = ImageOfFrame(c.frame);
        EXPECT_EQ(image->ScaleToMaxSize(100.0f), c.expected);
        EXPECT_EQ(image->Size(), c.expected);
        EXPECT_EQ(image->Width(), static_cast<int>(c.expected.x));
    }
}

TEST_F(KXGUIImageTest, ImageWithoutTextureKeepsItsSizeAndAtlasImageRefusesLooseTextures) {
    auto image = ImageOfFrame({300.0f, 150.0f});
    image->atlasSprite()->sprite->name.clear();  // no frame: treated as a plain image
    image->SetSizeNoRebuild({64.0f, 32.0f});
    // The zero vector reports that nothing was scaled; the size set by hand stays although 64 is
    // over the limit of 10.
    EXPECT_EQ(image->ScaleToMaxSize(10.0f), Vector2());
    EXPECT_EQ(image->Size(), Vector2(64.0f, 32.0f));
    EXPECT_THROW(image->SetTexture(nullptr), NotImplementedException);
    EXPECT_EQ(image->Size(), Vector2(64.0f, 32.0f));
}

}  // namespace
}  // namespace town::test

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/NotImplementedException.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/ResourceFixture.h"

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
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.x) + " x " + std::to_string(c.frame.y));
        auto image = ImageOfFrame(c.frame);
        EXPECT_EQ(image->ScaleToMaxSize(100.0f), c.expected);
        EXPECT_EQ(image->Size(), c.expected);
        EXPECT_EQ(image->Width(), static_cast<int>(c.expected.x));
    }
}

TEST_F(KXGUIImageTest, SetAlphaRecoloursEveryVertexOfTheSprite) {
    auto image = ImageOfFrame({40.0f, 40.0f});
    RunFrames(1);
    image->SetAlpha(0.25f);
    RunFrames(1);
    ZNSprite* sprite = image->sprite();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->colors && !sprite->colors->empty());
    for (const platform::Color& c : *sprite->colors) EXPECT_FLOAT_EQ(c.a, 0.25f);
}

TEST_F(KXGUIImageTest, ImageWithoutTextureKeepsItsSizeAndAtlasImageRefusesLooseTextures) {
    auto image = ImageOfFrame({300.0f, 150.0f});
    image->atlasSprite()->sprite->name.clear();  // no frame: treated as a plain image
    image->SetSizeNoRebuild({64.0f, 32.0f});
    EXPECT_EQ(image->ScaleToMaxSize(10.0f), Vector2());
    EXPECT_EQ(image->Size(), Vector2(64.0f, 32.0f));
    EXPECT_THROW(image->SetTexture(nullptr), NotImplementedException);
    EXPECT_EQ(image->Size(), Vector2(64.0f, 32.0f));
}

// Frames of the shared atlas (index 0): "big.png" (a 300 x 150 frame holding a trimmed 240 x 120
// picture), "small.png" (40 x 40) and "empty.png" (no size). Atlas 1 draws from single textures and
// holds no frames. The portrait "hero" exists in both portrait folders: 8 x 4 in "Portraits", 2 x 2
// in "Obj_Portraits".
constexpr const char* kAtlasJson = R"({
  "frames": {
    "big.png": {"frame": {"x": 0, "y": 0, "w": 300, "h": 150}, "rotated": false, "trimmed": true,
                "spriteSize": {"x": 30, "y": 15, "w": 240, "h": 120},
                "sourceSize": {"w": 300, "h": 150}},
    "small.png": {"frame": {"x": 300, "y": 0, "w": 40, "h": 40}, "rotated": false,
                  "trimmed": false, "spriteSize": {"x": 0, "y": 0, "w": 40, "h": 40},
                  "sourceSize": {"w": 40, "h": 40}},
    "empty.png": {"frame": {"x": 0, "y": 0, "w": 0, "h": 0}, "rotated": false, "trimmed": false,
                  "spriteSize": {"x": 0, "y": 0, "w": 0, "h": 0}, "sourceSize": {"w": 0, "h": 0}}
  },
  "meta": {"image": "ui_test.png", "name": "ui_test.json", "scale": "1", "premultipliedAlpha": false,
           "size": {"w": 512, "h": 256}}
})";

std::string Png(int width, int height) {
    platform::Texture2D texture(width, height);
    std::vector<uint8_t> png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

class AtlasTexturingTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        view_ = GUIMainView::GetInstance();
        WriteResource("Textures/Atlases/Portraits/hero.png", Png(8, 4));
        WriteResource("Textures/Atlases/Obj_Portraits/hero.png", Png(2, 2));
        library_ = view_->sceneObject()->AddComponent<ZNTextureLibrary>();
        shared_ = Quen::TextureAtlas::LoadJsonAtlas(kAtlasJson);
        shared_->material = std::make_shared<platform::Material>(nullptr);
        // A single-texture atlas of one frame, "gift", drawn from its own 6 x 3 texture.
        WriteResource("Textures/Atlases/singles/gift.png", Png(6, 3));
        single_ = std::make_shared<Quen::TextureAtlas>();
        single_->useSingleTexture = true;
        single_->texturePathName = "singles";
        auto gift = std::make_shared<Quen::AtlasCoords>();
        gift->name = "gift";
        gift->frame = platform::Rect(0, 0, 6, 3);
        single_->frameArray.push_back(gift);
        library_->textureAtlases = {shared_, single_};
        library_->materialPrototype = std::make_shared<platform::Material>(nullptr);
        shared_->AddAllTextureCoords(ZNTextureLibrary::textures);
        single_->AddAllTextureCoords(ZNTextureLibrary::textures);
        RunFrames(1);
    }
    void TearDown() override {
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        ResourceFixture::TearDown();
    }
    // A component T on a new object under the main view beside an atlas sprite of the size that
    // shows nothing yet and draws from atlas `atlasIndex`.
    template <class T>
    std::shared_ptr<T> Make(Vector2 size, int32_t atlasIndex = 0) {
        auto object = platform::SceneObject::Create("picture");
        auto sprite = object->AddComponent<ZNAtlasSprite>();
        sprite->size = size;
        sprite->atlasIndex = atlasIndex;
        auto made = object->AddComponent<T>();
        made->SetParent(nullptr);
        return made;
    }
    static std::shared_ptr<platform::Texture> MainTexture(KXGUIImage& image) {
        auto material = image.sceneObject()->GetComponent<platform::Renderer>()->sharedMaterial();
        return material ? material->mainTexture() : nullptr;
    }

    GUIMainView* view_ = nullptr;
    std::shared_ptr<ZNTextureLibrary> library_;
    std::shared_ptr<Quen::TextureAtlas> shared_;
    std::shared_ptr<Quen::TextureAtlas> single_;
};

TEST_F(AtlasTexturingTest, AtlasFrameSizesFollowTheResizeOptions) {
    // The options name the flags that are on: "resize", "trimmed", "fit", "keepSmall".
    struct Case {
        const char* frame;
        Vector2 current;
        std::string options;
        float scalePixel;
        Vector2 expected;
    };
    const Case cases[] = {
        // Without resize the size stays.
        {"big.png", {200, 100}, "trimmed fit", 0, {200, 100}},
        // The picture's own size.
        {"big.png", {10, 10}, "resize", 0, {240, 120}},
        // Scaled by the picture's share of its source.
        {"big.png", {200, 100}, "resize trimmed fit", 0, {160, 80}},
        // Fitted into the current size.
        {"big.png", {100, 100}, "resize fit", 0, {100, 50}},
        // The larger fitted side becomes scalePixel, above it and below it.
        {"big.png", {100, 100}, "resize fit", 150, {150, 75}},
        {"big.png", {100, 100}, "resize fit", 60, {60, 30}},
        // A frame of 40 x 40 keeps its own size with keepSmallSize, else fits.
        {"small.png", {100, 100}, "resize fit keepSmall", 0, {40, 40}},
        {"small.png", {100, 100}, "resize fit", 0, {100, 100}},
        // An empty frame never divides by zero: trimmed keeps the size, fitted takes its own.
        {"empty.png", {100, 100}, "resize trimmed", 0, {100, 100}},
        {"empty.png", {100, 100}, "resize fit", 50, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " " + c.options + " " + std::to_string(c.scalePixel));
        auto on = [&c](const char* flag) { return c.options.find(flag) != std::string::npos; };
        auto image = Make<KXGUIAtlasImage>(c.current);
        image->SetTextureFromAtlas(c.frame, on("resize"), on("trimmed"), on("fit"), on("keepSmall"),
                                   false, c.scalePixel);
        EXPECT_EQ(image->Size(), c.expected);
        EXPECT_EQ(image->atlasSprite()->sprite->name, c.frame);
        EXPECT_EQ(image->atlasSprite()->atlasIndex, 0);
        EXPECT_EQ(image->sceneObject()->GetComponent<platform::Renderer>()->sharedMaterial(),
                  shared_->material);
        // The frame already shown changes nothing, whatever the options.
        image->SetTextureFromAtlas(c.frame, true, false, false, false, false, 0);
        EXPECT_EQ(image->Size(), c.expected);
    }

    // The atlas button fits a small frame too: it has no keepSmallSize.
    auto button = Make<KXGUIAtlasButton>({100, 100});
    button->SetTextureFromAtlas("small.png", true, false, true, 0);
    EXPECT_EQ(button->Size(), Vector2(100, 100));
}

TEST_F(AtlasTexturingTest, PortraitFallbackOrderOfImageAndButton) {
    // The image looks in "Portraits" first and shows the portrait at its current size.
    auto image = Make<KXGUIAtlasImage>({30, 30});
    image->SetTextureFromAtlas("hero.png");
    ASSERT_NE(MainTexture(*image), nullptr);
    EXPECT_EQ(MainTexture(*image)->width(), 8);
    EXPECT_EQ(image->Size(), Vector2(30, 30));
    EXPECT_EQ(image->atlasSprite()->nonAtlasName, "hero.png");
    // Shown again it keeps the portrait rather than taking its atlas's material.
    image->sceneObject()->SetActive(false);
    image->sceneObject()->SetActive(true);
    ASSERT_NE(MainTexture(*image), nullptr);
    EXPECT_EQ(MainTexture(*image)->width(), 8);
    auto resized = Make<KXGUIAtlasImage>({30, 30});
    resized->SetTextureFromAtlas("hero.png", true, false, false, false, false, 0);
    EXPECT_EQ(resized->Size(), Vector2(8, 4));

    // The button on a single-texture atlas looks in "Obj_Portraits" first.
    auto button = Make<KXGUIAtlasButton>({30, 30}, 1);
    button->SetTextureFromAtlas("Icons/hero.png", true, false, false, 0);
    ASSERT_NE(MainTexture(*button), nullptr);
    EXPECT_EQ(MainTexture(*button)->width(), 2);
    EXPECT_EQ(button->Size(), Vector2(2, 2));

    // On an atlas that does not use single textures the button does nothing at all.
    auto plain = Make<KXGUIAtlasButton>({30, 30}, 0);
    plain->SetTextureFromAtlas("hero.png");
    EXPECT_EQ(plain->atlasSprite()->sprite->name, "");
    EXPECT_EQ(MainTexture(*plain), nullptr);
    EXPECT_EQ(plain->Size(), Vector2(30, 30));
}

TEST_F(AtlasTexturingTest, FoundFramesOfSingleTextureAtlasesShowTheirOwnTexture) {
    // Every way of showing a found frame: a frame of the shared atlas takes the atlas material,
    // a frame of the single-texture atlas (which has no material) its stand-alone texture.
    auto search = [](KXGUIElement& e) {
        static_cast<KXGUIAtlasImage&>(e).SetTextureFromSearch("Textures/GUI/gift.png");
    };
    auto found = [](KXGUIElement& e) {
        static_cast<KXGUIAtlasButton&>(e).SetTextureFromFound(
            GUIMainView::GetInstance()->Library()->FindSpriteMaterial("gift.png"));
    };
    auto texture = [](KXGUIElement& e) {
        static_cast<KXGUIAtlasButton&>(e).SetTexture("gift.png");
    };
    struct Case {
        const char* how;
        bool button;
        void (*show)(KXGUIElement&);
    };
    const Case cases[] = {{"image search", false, search},
                          {"button found", true, found},
                          {"button name", true, texture}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::shared_ptr<KXGUIElement> element;
        ZNAtlasSprite* sprite = nullptr;
        if (c.button) {
            auto button = Make<KXGUIAtlasButton>({30, 30});
            sprite = button->atlasSprite();
            element = button;
        } else {
            auto image = Make<KXGUIAtlasImage>({30, 30});
            sprite = image->atlasSprite();
            element = image;
        }
        c.show(*element);
        // Hidden and shown again (as screens show their parts) it keeps its texture.
        for (bool reshown : {false, true}) {
            SCOPED_TRACE(reshown ? "shown again" : "shown");
            if (reshown) {
                element->sceneObject()->SetActive(false);
                element->sceneObject()->SetActive(true);
            }
            auto material =
                element->sceneObject()->GetComponent<platform::Renderer>()->sharedMaterial();
            ASSERT_NE(material, nullptr);
            ASSERT_NE(material->mainTexture(), nullptr);
            EXPECT_EQ(material->mainTexture()->width(), 6);
            EXPECT_EQ(sprite->atlasIndex, 1);
            EXPECT_EQ(sprite->nonAtlasName, "gift.png");
        }
    }

    // A frame of the shared atlas still shares its material.
    auto image = Make<KXGUIAtlasImage>({30, 30});
    image->SetTextureFromSearch("Textures/GUI/small.png");
    EXPECT_EQ(image->sceneObject()->GetComponent<platform::Renderer>()->sharedMaterial(),
              shared_->material);
    EXPECT_EQ(image->atlasSprite()->sprite->name, "small.png");
}

TEST_F(AtlasTexturingTest, PlainImageTakesMaterialAndTexturePaths) {
    WriteResource("Materials/panel.mat", R"({"shader": "Unlit/Transparent"})");
    WriteResource("Textures/GUI/panel.png", Png(300, 150));
    auto image = KXGUIImage::Create(nullptr, platform::Rect(4, 8, 20, 10), "Materials/panel");
    EXPECT_EQ(image->sceneObject()->name().rfind("KXGUIImage_", 0), 0u);
    ASSERT_NE(image->sceneObject()->GetComponent<platform::Renderer>()->sharedMaterial(), nullptr);
    EXPECT_EQ(MainTexture(*image), nullptr);
    EXPECT_EQ(image->ScaleToMaxSize(100), Vector2());

    image->SetTextureFromTexturePath("Textures/GUI/panel");
    ASSERT_NE(MainTexture(*image), nullptr);
    EXPECT_EQ(image->ScaleToMaxSize(100), Vector2(100, 50));

    // A path that loads nothing leaves the renderer without a material.
    image->SetTextureFromMaterialPath("Materials/missing");
    EXPECT_EQ(image->sceneObject()->GetComponent<platform::Renderer>()->sharedMaterial(), nullptr);
}

TEST_F(AtlasTexturingTest, AtlasButtonBuiltInCodeSwitchesTheBodyItWasGiven) {
    auto button = KXGUIAtlasButton::Create(nullptr, 10, 20, 64, 32, "small.png");
    auto body = button->sceneObject()->GetComponent<ZN2DRectangle>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->size, Vector2(64, 32));
    EXPECT_EQ(button->button(), button->sceneObject()->GetComponent<TapButton>().get());
    ASSERT_EQ(button->images.count("small.png"), 1u);
    EXPECT_EQ(button->images.at("small.png")->atlasSprite()->sprite->name, "small.png");
    EXPECT_EQ(button->images.at("small.png")->Size(), Vector2(40, 40));

    button->SetButtonEnabled(false);
    EXPECT_FALSE(body->enabled());
    button->SetButtonEnabled(true);
    button->SetMuted(true);
    EXPECT_FALSE(body->enabled());
    button->SetMuted(false);
    EXPECT_TRUE(body->enabled());
}

}  // namespace
}  // namespace town::test

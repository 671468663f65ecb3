// The display controller operations world objects drive, on the quad sprite, the animated sprite
// and the skinned doll: materials, the mask, tints, levels of detail, states and flags, bones.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Exception.h"
#include "foundation/NotImplementedException.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/Paperdoll.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// Runs the common display operations on BasicSprite, MVAnimatedSprite and Paperdoll, and ends with
// KXCamera's screen mapping. Small material files are written for each test, so shader names and
// colours are known exactly. Sprites load them by path, and results are read back both from the
// controller and from the renderer or mesh beneath it. The same call can answer differently by
// type, as with levels of detail and material names.
class DisplayControllerInterfaceTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // Only this material has a "_Color" entry. The bare one shares its shader but has no
        // colour to tint, and the third brings a second shader for the mask test.
        WriteResource("Materials/a.mat",
                      R"({"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]}})");
        WriteResource("Materials/bare.mat", R"({"shader": "Unlit/Transparent"})");
        WriteResource("Materials/b.mat", R"({"shader": "Custom/TwoImageColorOverlay"})");
    }
    void TearDown() override {
        OrvelGameResources::Reset();
        test::ResourceFixture::TearDown();
    }
    static std::shared_ptr<platform::Material> MaterialOf(const BasicSprite& sprite) {
        // Reads the shared material, and needs an initialized sprite because the scene object is
        // not checked.
        return sprite.sceneObject->GetComponent<platform::MeshRenderer>()->sharedMaterial();
    }
    static const platform::Mesh& MeshOf(const BasicSprite& sprite) {
        return *sprite.sceneObject->GetComponent<platform::MeshFilter>()->sharedMesh();
    }
};

TEST_F(DisplayControllerInterfaceTest, QuadSpriteTintsItsOwnMaterialCopyOnly) {
    BasicSprite a(std::string("Materials/a"), std::nullopt, Vector2(0, 0), 2, 2);
    BasicSprite b(std::string("Materials/a"), std::nullopt, Vector2(0, 0), 2, 2);
    a.Initialize();
    b.Initialize();
    a.SetColor(Color(1, 0, 0, 1));
    // Alpha replaces only the fourth channel, so the red set just before stays: (1, 0, 0, 1)
    // becomes (1, 0, 0, 0.25).
    a.SetAlpha(0.25f);
    EXPECT_EQ(a.Color(), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(b.Color(), Color::white);  // the loaded material is shared, the tint is not

    // Without "_Color" an alpha is ignored; without a material colour reads white, alpha 1.
    BasicSprite bare(std::string("Materials/bare"), std::nullopt, Vector2(0, 0), 2, 2);
    bare.Initialize();
    bare.SetAlpha(0.5f);
    EXPECT_EQ(bare.Alpha(), 1.0f);
    // This sprite is never initialized either, so the defaults must come without a renderer to
    // ask.
    BasicSprite none(std::nullopt, std::nullopt, Vector2(0, 0), 2, 2);
    EXPECT_EQ(none.Color(), Color::white);
    EXPECT_EQ(none.Alpha(), 1.0f);
    EXPECT_EQ(none.Scale(), Vector3::one);
}

TEST_F(DisplayControllerInterfaceTest, QuadSpriteStatesLevelsAndMaterialNames) {
    BasicSprite sprite(std::string("Materials/a"), std::nullopt, Vector2(0, 0), 2, 2);
    // A quad sprite has no named states, and asking for one raises instead of giving an empty
    // answer.
    EXPECT_THROW(sprite.GetDisplayState(), InvalidOperationException);
    struct Case {
        int32_t written, read;
    };
    // Whatever level is written, 0 is read back: the quad has a single level of detail.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{5, 0}}) {
        sprite.SetLevelOfDetail(c.written);
        EXPECT_EQ(sprite.LevelOfDetail(), c.read) << c.written;
    }
    EXPECT_EQ(sprite.MaterialName(), "Materials/a");

    sprite.Initialize();
    // A name with a slash is a material path; any other an atlas frame, even with a dot.
    sprite.UpdateMaterialOrTexture("Materials/b");
    EXPECT_EQ(sprite.MaterialName(), "Materials/b");
    EXPECT_EQ(MaterialOf(sprite)->shaderName(), "Custom/TwoImageColorOverlay");
    // The new material is shown whole: the uvs span 0 to 1, with x mirrored as in every quad.
    EXPECT_EQ(MeshOf(sprite).uv(), (std::vector<Vector2>{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
    sprite.UpdateMaterialOrTexture("RecipeIcon.png");
    EXPECT_EQ(sprite.texture, "RecipeIcon.png");
    // Frame and material path exclude each other: setting the frame clears the path, and
    // MaterialName then answers with the frame.
    EXPECT_EQ(sprite.material, std::nullopt);
    EXPECT_EQ(sprite.MaterialName(), "RecipeIcon.png");
    // A null name changes nothing, so the frame set before is still reported.
    sprite.UpdateMaterialOrTexture(std::nullopt);
    EXPECT_EQ(sprite.MaterialName(), "RecipeIcon.png");
}

TEST_F(DisplayControllerInterfaceTest, MaskStartsAtTheFrameBottomAndZeroRestoresTheShader) {
    // Both materials run through the same steps because each shader has its own masked
    // counterpart.
    for (const char* material : {"Materials/a", "Materials/b"}) {
        BasicSprite sprite(std::string(material), std::nullopt, Vector2(0, 0), 2, 2);
        sprite.Initialize();
        const std::string before = MaterialOf(sprite)->shaderName();
        // The first zero on an unmasked sprite starts the mask: the shader is swapped and "_Mask"
        // stands at the bottom.
        sprite.SetMaskPercentage(0.0f);
        // Fetched after the swap and kept, so the later checks follow the changes on this one
        // material.
        auto mat = sprite.sceneObject->GetComponent<platform::MeshRenderer>()->material();
        EXPECT_EQ(mat->shaderName(), before == "Unlit/Transparent" ? "Unlit/TransparentMask"
                                                                   : "Custom/TwoImageWithMask");
        EXPECT_FLOAT_EQ(mat->GetFloat("_Mask"), 0.0f);
        sprite.SetMaskPercentage(2.0f);  // clamped to the frame's top
        EXPECT_FLOAT_EQ(mat->GetFloat("_Mask"), 1.0f);
        // Zero on a sprite already masked ends the mask, so the same argument that swapped the
        // shader at first now puts the old one back.
        sprite.SetMaskPercentage(0.0f);
        EXPECT_EQ(mat->shaderName(), before);
    }
}

TEST_F(DisplayControllerInterfaceTest, AnimatedSpriteStatesFlagsAndVisibility) {
    auto prototype = std::make_shared<MVAnimatedSprite>(Vector2(0, -5), 4, 10,
                                                        std::make_shared<SpriteAnimationModel>());
    // Builds one state entry. A null material leaves the key out altogether, and only "big" gets a
    // quad size of its own.
    auto entry = [&](const char* name, const char* material, int count, int fps) {
        DictPtr d = Dictionary::Create();
        d->Set("name", name);
        if (material) d->Set("material", material);
        d->Set("count", count);
        d->Set("fps", fps);
        DictPtr quad = Dictionary::Create();
        quad->Set("width", 8);
        quad->Set("height", 16);
        if (std::string(name) == "big") d->Set("quad", quad);
        prototype->AddDisplayState(d);
    };
    entry("default", "Materials/a", 1, 1);
    entry("walk", "Materials/a", 4, 10);
    entry("big", "Materials/b", 1, 0);
    entry("blank", nullptr, 1, 1);
    // The states are added to the prototype before cloning, and the clone finds them by name
    // although it starts with none shown.
    std::shared_ptr<MVAnimatedSprite> sprite = prototype->Clone(nullptr);
    EXPECT_EQ(sprite->sceneObject->name(), "MVAnimatedSprite");
    EXPECT_EQ(sprite->GetDisplayState(), std::nullopt);

    sprite->SetVisible(true);  // a wish: nothing is shown without a valid state
    EXPECT_EQ(sprite->Flags(), DisplayControllerFlags::NONE);
    sprite->DisplayState("nonsense");  // unknown: the default state
    EXPECT_EQ(sprite->GetDisplayState(), "default");
    EXPECT_EQ(sprite->Flags(), DisplayControllerFlags::VISIBLE_AND_VALID_STATE |
                                   DisplayControllerFlags::SWITCHED_STATE);
    // Drops SWITCHED_STATE by hand; otherwise the next check could not tell a flag left over from
    // one raised anew.
    sprite->SetFlags(DisplayControllerFlags::VISIBLE_AND_VALID_STATE);
    sprite->DisplayState("default");  // the same state: no flag change
    EXPECT_EQ(sprite->Flags(), DisplayControllerFlags::VISIBLE_AND_VALID_STATE);
    sprite->DisplayState("walk");
    // Four frames at 10 a second have to be advanced over time, hence the update flag.
    EXPECT_TRUE(HasAnyFlag(sprite->Flags(), DisplayControllerFlags::NEED_UPDATE));
    sprite->DisplayState("big");
    // The entry's quad of 8 by 16 takes the place of the prototype's 4 by 10.
    EXPECT_EQ(sprite->Width(), 8.0f);
    EXPECT_EQ(sprite->Height(), 16.0f);
    EXPECT_TRUE(HasAnyFlag(sprite->Flags(), DisplayControllerFlags::NEED_UPDATE));
    // A state without material hides the sprite but keeps the name.
    sprite->DisplayState("blank");
    EXPECT_FALSE(HasAnyFlag(sprite->Flags(), DisplayControllerFlags::VISIBLE_AND_VALID_STATE));
    // The name reported is that of the last state with a material, so "big" stays although "blank"
    // was asked for.
    EXPECT_EQ(sprite->GetDisplayState(), "big");
    sprite->DisplayState(std::nullopt);
    EXPECT_EQ(sprite->GetDisplayState(), std::nullopt);
    EXPECT_TRUE(sprite->Visible());  // the wish stays
    // Visible() reports the wish and the renderer what is drawn, so the two differ while no state
    // is set.
    EXPECT_FALSE(sprite->sceneObject->GetComponent<platform::MeshRenderer>()->enabled());
    // No state was ever shown on the prototype, yet it can name a material: the one its "default"
    // entry uses.
    EXPECT_EQ(prototype->MaterialName(), "Materials/a");
    sprite->Destroy();
}

TEST_F(DisplayControllerInterfaceTest, DollScaleLevelsAndNoMaterialName) {
    // The prototype is given a scale of 2 on each axis, which the clone keeps apart from the
    // display scale set later.
    Paperdoll prototype(Vector2(0, -10), 10, 20, Vector3(2, 2, 2), true,
                        Paperdoll::PaperdollType::Character);
    std::shared_ptr<Paperdoll> doll = prototype.Clone(nullptr);
    ASSERT_TRUE(doll->rootSceneObject);
    EXPECT_EQ(doll->rootSceneObject->name(), "paperdoll");
    EXPECT_EQ(doll->Scale(), Vector3::one);  // the display scale is the doll's own
    doll->SetScale({-1, 1, 1});
    // The node gets the product of both scales: -1 * 2 = -2 in x mirrors the doll, and 1 * 2 = 2
    // on the other axes.
    EXPECT_EQ(doll->rootSceneObject->transform().localScale(), Vector3(-2, 2, 2));
    EXPECT_EQ(doll->Flags(), DisplayControllerFlags::NEED_UPDATE);
    EXPECT_THROW(doll->MaterialName(), NotImplementedException);
    doll->SetLevelOfDetail(5);
    // A level above the range is held to 1, where the quad sprite always reads 0.
    EXPECT_EQ(doll->LevelOfDetail(), 1);

    doll->Destroy();
    EXPECT_TRUE(doll->IsDestroyed());
}

TEST_F(DisplayControllerInterfaceTest, WorldPointsToScreenPointsFromTheTopLeft) {
    platform::Screen::SetResolution(800, 600);
    auto object = platform::SceneObject::Create("camera");
    auto camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    // Made first: a new controller puts its camera at the start position.
    KXCamera kx(camera.get());
    // Set after the controller is made, which would otherwise overwrite it, as it would the
    // position and rotation below.
    camera->orthographicSize = 100;
    object->transform().SetPosition({0, 0, -10});
    object->transform().SetRotation(platform::Quaternion::identity);
    // The camera looks along z from (0, 0, -10), so the origin falls in the middle of 800 by 600.
    const Vector2 centre = kx.WorldPointToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    // Up in the world is up on screen: a smaller y from the top.
    const Vector3 screen = camera->WorldToScreenPoint({0, 50, 0});
    // Size 100 is half the view's height, so 300 px show 100 units, 3 px each. 50 units up is 150
    // px: y is 450 from the bottom and 150 from the top.
    const Vector2 flipped = kx.WorldPointToScreenPoint({0, 50, 0});
    EXPECT_NEAR(flipped.y, 600 - screen.y, 1e-3);
    EXPECT_LT(flipped.y, 300);
    // Without a camera the mapping answers zero instead of failing.
    EXPECT_EQ(KXCamera(nullptr).WorldPointToScreenPoint({1, 2, 3}), Vector2(0, 0));
    // The resolution is global, so it is put back for the tests that follow.
    platform::Screen::Reset();
}

}  // namespace
}  // namespace town

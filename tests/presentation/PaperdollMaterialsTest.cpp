// A skinned doll's materials by device level and doll type, its props' materials, materials
// shared between dolls, and the mask.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/Paperdoll.h"
#include "support/QualitySettingsState.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using Lod = CommonUtils::LevelOfDetail;
using platform::Vector2;
using platform::Vector3;
using Type = Paperdoll::PaperdollType;

// The table below expects Character and Other dolls to draw from this folder, and Building dolls
// from the next one.
constexpr const char* kCharacters = "Materials/lod/character/";
constexpr const char* kBuildings = "Art/HJT_ModelAtlasCreator_Generated/Buildings/";

// Writes a rig with one skinned body that has two materials, plus a hat prop with its own, then
// hands out dolls cloned from a prototype. The tests read back which materials the renderers ended
// up with.
class PaperdollMaterialsTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // BN_ITEM comes before Body, so a hat hung on it is listed ahead of the body in the
        // expected results. The two body materials differ in kind: skin_lr2 has better variants,
        // eyes has none.
        WriteResource("Skel/Body.template", R"({"name": "rig", "children": [
            {"name": "BN_ITEM"},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {
                "materials": [{"asset": "Materials/src/skin_lr2"},
                              {"asset": "Materials/src/eyes"}]}}]}]})");
        WriteResource("Props/Hat.template", R"({"name": "Hat", "components": [
            {"type": "SkinnedMeshRenderer", "fields": {
                "materials": [{"asset": "Materials/src/hat_lr2"}]}}]})");
        WriteResource("Clips/loop.anim", R"({"length": 1})");
        WriteResource("Anim/loop.template", R"({"name": "loop", "components": [
            {"type": "Animation", "fields": {"clip": {"asset": "Clips/loop"}}}]})");
        // All materials start on the same shader, so the mask test can tell a swapped shader from
        // an untouched one by name.
        const std::string overlay = R"({"shader": "Custom/RGBAlphaOverlay"})";
        for (const std::string path :
             {"Materials/src/skin_lr2", "Materials/src/eyes", "Materials/src/hat_lr2"})
            WriteResource(path + ".mat", overlay);
        // Both folders hold the same four names, so a name alone does not tell which folder a
        // material came from. No eyes.mat is written to either, which brings about the logged miss
        // that the first test expects.
        for (const char* folder : {kCharacters, kBuildings}) {
            for (const char* name : {"skin_lr", "skin", "hat_lr", "hat"})
                WriteResource(std::string(folder) + name + ".mat", overlay);
        }
    }
    // Clones go first, then the prototype they came from, then the cached resources, and the base
    // fixture last.
    void TearDown() override {
        dolls_.clear();
        prototype_.reset();
        OrvelGameResources::Reset();
        quality_.Restore();
        test::ResourceFixture::TearDown();
    }

    // Makes a doll of the given type at the given device level. The prototype is reused while the
    // type stays the same, even if the level changes: a Low and then a Standard Character come
    // from one prototype, yet the second shows skin_lr. The level therefore has to be read no
    // earlier than the clone.
    std::shared_ptr<Paperdoll> Doll(Type type, Lod lod) {
        // This is shared state and must be set before the clone. It stays in force after the
        // return, so a hat hung later by DisplayState is handled at the same level.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(lod);
        if (!prototype_ || prototype_->paperDollType != type) {
            prototype_ =
                std::make_unique<Paperdoll>(Vector2(0, -10), 10, 20, Vector3::one, true, type);
            prototype_->AddDisplayState(Json::Parse(R"({"name": "hold", "group": "g",
                "skeleton": "Skel/Body", "animation_resource": "Anim/loop",
                "item_prop": {"item_resource": "Props/Hat", "item_scale": {"x": 1}}})")
                                            .AsDictionary());
        }
        // The fixture holds a reference too, so a test that wants a doll gone must drop its own
        // pointer and erase the entry here.
        dolls_.push_back(prototype_->Clone(nullptr));
        return dolls_.back();
    }
    // The material names of every skinned renderer under the doll, renderer by renderer.
    static std::vector<std::string> Materials(const Paperdoll& doll) {
        // An entry reads "object:material", such as "Body:skin_lr". Renderer order and slot order
        // are both kept, so a comparison also catches materials that landed in the wrong slot.
        std::vector<std::string> names;
        for (const auto& renderer :
             doll.rootSceneObject->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true)) {
            for (const auto& material : renderer->sharedMaterials())
                names.push_back(renderer->sceneObject()->name() + ":" + material->name);
        }
        return names;
    }

    test::QualitySettingsState quality_;
    // Holds one type at a time; asking for another type replaces it, while dolls cloned from the
    // old one live on in dolls_.
    std::unique_ptr<Paperdoll> prototype_;
    std::vector<std::shared_ptr<Paperdoll>> dolls_;
};

TEST_F(PaperdollMaterialsTest, MaterialsByDollTypeAndDeviceLevel) {
    struct Case {
        Type type;
        Lod lod;
        // Stays "default" at Low, where nothing is swapped, and reads "Body" in the rows where the
        // skin was replaced.
        std::string currentMaterialName;
        std::vector<std::string> dressed;  // after the clone was made
        std::vector<std::string> holding;  // after the hat was hung
        // Null at Low, which skips the check of where the skin came from.
        const char* folder;                // where the swapped skin came from
    };
    // clang-format off
    const Case cases[] = {
        {Type::Character, Lod::Low,      "default", {"Body:skin_lr2", "Body:eyes"},
                                                    {"Hat:hat_lr2", "Body:skin_lr2", "Body:eyes"}, nullptr},
        {Type::Character, Lod::Standard, "Body",    {"Body:skin_lr", "Body:eyes"},
                                                    {"Hat:hat_lr", "Body:skin_lr", "Body:eyes"}, kCharacters},
        {Type::Character, Lod::High,     "Body",    {"Body:skin", "Body:eyes"},
                                                    {"Hat:hat", "Body:skin", "Body:eyes"}, kCharacters},
        {Type::Building,  Lod::Standard, "Body",    {"Body:skin_lr", "Body:eyes"},
                                                    {"Hat:hat_lr", "Body:skin_lr", "Body:eyes"}, kBuildings},
        {Type::Other,     Lod::High,     "Body",    {"Body:skin", "Body:eyes"},
                                                    {"Hat:hat", "Body:skin", "Body:eyes"}, kCharacters},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(static_cast<int>(c.lod)) + " type " +
                     std::to_string(static_cast<int>(c.type)));
        // Done before the doll is made, so a row does not lean on materials loaded by the rows
        // before it.
        test::ResetToolkitCaches();
        std::shared_ptr<Paperdoll> doll = Doll(c.type, c.lod);
        EXPECT_EQ(doll->currentMaterialName, c.currentMaterialName);
        // The skin is already swapped here, before any state is shown: cloning did it. The hat
        // gets its own swap when "hold" hangs it, as from hat_lr2 to hat_lr at Standard.
        EXPECT_EQ(Materials(*doll), c.dressed);
        doll->DisplayState("hold");
        EXPECT_EQ(Materials(*doll), c.holding);
        if (c.folder) {
            const auto body =
                doll->rootSceneObject->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true);
            // High takes the plain name and Standard the "_lr" one; Low never gets here because
            // its folder is null.
            const std::string skin = c.lod == Lod::High ? "skin" : "skin_lr";
            // With the hat hung the renderers are Hat, then Body, so back() is the body and
            // front() its skin slot. Comparing the material objects, not their names, is what
            // separates the two folders.
            EXPECT_EQ(body.back()->sharedMaterials().front(),
                      platform::Resources::Load<platform::Material>(c.folder + skin));
        }
        // "eyes" has no better variant: it stays, and the miss is logged by name.
        if (c.lod != Lod::Low) {
            EXPECT_TRUE(logs().Contains(
                platform::LogLevel::Error,
                std::string("Did not find material: eyes for the material eyes at ") +
                    Paperdoll::PaperdollTypes(c.type) +
                    ". Consider making one to use higher res textures on higher end devices."));
        }
        // The Standard and High Character rows expect the very same message. Without clearing, the
        // second would pass on the line logged by the first.
        logs().ClearLines();
    }
}

// Follows one shipped material through two swaps: it must survive the first, while another doll
// uses it, and be released by the second, when none does.
TEST_F(PaperdollMaterialsTest, SharedOldMaterialStaysLoadedWhileAnotherDollDrawsWithIt) {
    // A doll still on the shipped material, as one made before the device level was known.
    std::shared_ptr<Paperdoll> plain = Doll(Type::Character, Lod::Low);
    // Kept to compare with later loads of the same path: an equal result means the cache still
    // holds this material, a different one means it was let go and loaded anew.
    const auto old = platform::Resources::Load<platform::Material>("Materials/src/skin_lr2");
    std::shared_ptr<Paperdoll> better = Doll(Type::Character, Lod::Standard);
    EXPECT_EQ(Materials(*better).front(), "Body:skin_lr");
    // The plain doll still draws with it: the cache keeps the same material.
    EXPECT_EQ(platform::Resources::Load<platform::Material>("Materials/src/skin_lr2"), old);

    // Three things hold the plain doll: its scene objects, the local pointer and the entry in
    // dolls_. It was the first doll made in this test, so its entry is at the front. The frame
    // gives pending destruction time to finish.
    plain->Destroy();
    plain.reset();
    dolls_.erase(dolls_.begin());
    RunFrames(1);
    // Destroying the plain doll is not what is tested; the release is expected of a swap, so
    // another Standard doll is made to bring one about.
    std::shared_ptr<Paperdoll> third = Doll(Type::Character, Lod::Standard);
    // Once no doll drew with it, the swap let it go.
    EXPECT_NE(platform::Resources::Load<platform::Material>("Materials/src/skin_lr2"), old);
}

TEST_F(PaperdollMaterialsTest, MaskTurnsOnOnceAndZeroRestoresTheShader) {
    std::shared_ptr<Paperdoll> doll = Doll(Type::Character, Lod::High);
    // No state has been shown, so no hat hangs and the only renderer is the body's, with the skin
    // first and the eyes last.
    auto renderer =
        doll->rootSceneObject->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true).front();
    const std::string original = renderer->sharedMaterials().front()->shaderName();

    // The steps build on one another and must keep their order. The first 0 finds no mask and
    // turns it on; the second 0 finds one and restores the shader. 1.7 is held to 1. -3 counts as
    // zero and restores the shader but leaves _Mask at 1, the value from the step before. 0.4 then
    // masks again.
    struct Step {
        float pct;
        const char* firstShader;
        float firstMask;
        bool masked;
    };
    // clang-format off
    const Step steps[] = {
        {0.0f, "Unlit/TransparentMask", 0.0f, true},
        {0.0f, "Custom/RGBAlphaOverlay", 0.0f, false},
        {1.7f, "Unlit/TransparentMask", 1.0f, true},
        {-3.0f, "Custom/RGBAlphaOverlay", 1.0f, false},
        {0.4f, "Unlit/TransparentMask", 0.4f, true},
    };
    // clang-format on
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pct);
        doll->SetMaskPercentage(step.pct);
        const auto& materials = renderer->sharedMaterials();
        EXPECT_EQ(materials.front()->shaderName(), step.firstShader);
        EXPECT_FLOAT_EQ(materials.front()->GetFloat("_Mask"), step.firstMask);
        // assignedShader doubles as the sign that a mask is on: set while masked, null once the
        // shader is restored.
        EXPECT_EQ(doll->assignedShader != nullptr, step.masked);
        // The other materials only take the value.
        EXPECT_EQ(materials.back()->shaderName(), original);
    }
    // The doll's own copies: the shared material is untouched.
    EXPECT_EQ(platform::Resources::Load<platform::Material>(std::string(kCharacters) + "skin")
                  ->GetFloat("_Mask"),
              0.0f);

    // Below High a material on the overlay shader takes the overlay's own mask shader.
    std::shared_ptr<Paperdoll> cheap = Doll(Type::Character, Lod::Standard);
    // The same skin shader leads to "Unlit/TransparentMask" at High, but here to its own name with
    // "_Mask" added.
    cheap->SetMaskPercentage(0.5f);
    EXPECT_EQ(cheap->rootSceneObject->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true)
                  .front()
                  ->sharedMaterials()
                  .front()
                  ->shaderName(),
              "Custom/RGBAlphaOverlay_Mask");
}

}  // namespace
}  // namespace town

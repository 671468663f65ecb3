// Display prototypes built from merged blueprint data: sprite and doll sizes, the low-detail
// variant, offsets, hit areas, mesh names and displays that have no prototype.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/MVSpriteAnimationSetting.h"
#include "presentation/Paperdoll.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/WorldAtlasFixture.h"

namespace town::test {
namespace {

using Lod = CommonUtils::LevelOfDetail;
using platform::Vector3;

// The root of the text must be a JSON object, because it is taken as a dictionary. The tests use
// the result as a whole definition or as the value of one key.
DictPtr Data(std::string_view json) { return Json::Parse(json).AsDictionary(); }

// Each test builds a dictionary with the display under "display" and its states under
// "display.<state>". Load turns that into a prototype and separate values in blueprint_, and
// Prototype, Vec, IsNull and Has read them back. Tests that need an empty blueprint for every case
// make a local one or clear this one.
class DisplayPrototypesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the level is set, so that it cannot undo the choice of Standard.
        CommonUtils::ResetState();
        SetLod(Lod::Standard);
        // The error for a display without a model names the blueprint by this entry, as in "No
        // display model for display of building_7".
        blueprint_.Invariable().SetItem("blueprint", "building_7");
    }
    // The levels are static and outlive the test, so a test that chose Low must not pass that on
    // to the next one.
    void TearDown() override { CommonUtils::ResetState(); }

    // The current level is kept as a plain int32_t, hence the cast. Set it before loading, because
    // the choice between "display" and "display_lr" is made during the load.
    static void SetLod(Lod lod) { CommonUtils::CurrentLevels.lod = static_cast<int32_t>(lod); }

    // Loads the "display" key into the shared blueprint_. Entries from an earlier load in the same
    // test stay there unless this load writes them again. The type matters to the paperdoll test;
    // sprite tests leave it at Other.
    void Load(const DictPtr& data,
              Paperdoll::PaperdollType type = Paperdoll::PaperdollType::Other) {
        EntityManager::LoadDisplayController(data, "display", blueprint_, nullptr, type);
    }
    template <class T>
    std::shared_ptr<T> Prototype(std::string_view key = "display") {
        // The cast gives null when the stored controller is of another class than T, so a test
        // also proves the kind of prototype by checking for null.
        return std::dynamic_pointer_cast<T>(blueprint_.InvariableObject<IDisplayController>(key));
    }
    // A missing vector is reported with its key, and a default vector is returned so that the
    // caller's comparison still runs instead of dereferencing null. An ASSERT cannot be used here,
    // because it needs a function returning void.
    Vector3 Vec(std::string_view key) {
        auto vector = blueprint_.InvariableObject<Vector3>(key);
        EXPECT_NE(vector, nullptr) << key;
        return vector ? *vector : Vector3();
    }
    // A key stored with a null value and a key that was not stored are different results in these
    // tests. IsNull reads the value, while Has asks only whether the key exists.
    bool IsNull(std::string_view key) { return blueprint_.Invariable().Item(key).IsNull(); }
    bool Has(std::string_view key) { return blueprint_.Invariable().ContainsKey(key); }

    // Declared first, so it is constructed before the other members and destroyed after them, and
    // what they do to static state falls within its lifetime.
    StaticStateGuard guard_;
    LogCapture logs_;
    WorldAtlasFixture atlas_;
    Blueprint blueprint_;
};

// The size is taken from the "default" state, multiplied by the display's scale, and used for the
// sprite and for its hit quad alike. The centre lies half the height below zero, so a height of
// 100 gives a centre y of -50.
TEST_F(DisplayPrototypesTest, SpriteSizeComesFromTheDefaultState) {
    struct Case {
        const char* name;
        const char* display;
        const char* defaultState;
        float width;
        float height;
    };
    // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. The atlas size stays
    // fractional: 33.3312 at scale 0.5 gives 16.6656. In the fourth case a width of 100 without a
    // height does not count as a size, so the atlas decides. With neither source the size is zero
    // and the sprite is still created.
    const Case cases[] = {
        {"size times scale", R"({"model_type": "sprite", "scale": 2.0})",
         R"({"name": "default", "width": 100, "height": 50})", 200.0f, 100.0f},
        {"halves round to even", R"({"model_type": "sprite"})",
         R"({"name": "default", "width": 10.5, "height": 11.5})", 10.0f, 12.0f},
        {"atlas sprite size", R"({"model_type": "sprite"})",
         R"({"name": "default", "texture": "bldg_sprite.png"})", 33.3312f, 16.6656f},
        {"atlas size times scale", R"({"model_type": "sprite", "scale": 0.5})",
         R"({"name": "default", "width": 100, "texture": "bldg_sprite.png"})", 16.6656f, 8.3328f},
        {"neither size nor texture", R"({"model_type": "sprite", "scale": 2.0})",
         R"({"name": "default"})", 0.0f, 0.0f},
        {"unknown texture", R"({"model_type": "sprite"})",
         R"({"name": "default", "texture": "missing.png"})", 0.0f, 0.0f},
    };
    // Every case loads into the same blueprint_, so the sprite must be fetched again after each
    // load. This also shows that a second load replaces the prototype under the key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr data = Dictionary::Create();
        data->Set("display", Json::Parse(c.display));
        // The dotted key is what makes this entry a state of "display"; the state's own "name" is
        // what the animation model is asked for below.
        data->Set("display.default", Json::Parse(c.defaultState));
        Load(data);

        auto sprite = Prototype<MVAnimatedSprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->Width(), c.width);
        EXPECT_FLOAT_EQ(sprite->Height(), c.height);
        EXPECT_FLOAT_EQ(sprite->Center().x, 0.0f);
        EXPECT_FLOAT_EQ(sprite->Center().y, -c.height / 2.0f);
        // No case here gives a hit area or a mesh name, so the hit quad falls back to the sprite's
        // own size and centre.
        EXPECT_FLOAT_EQ(sprite->HitObject()->Width(), c.width);
        EXPECT_FLOAT_EQ(sprite->HitObject()->Center().y, -c.height / 2.0f);
        EXPECT_TRUE(sprite->spriteAnimationModel->HasAnimation("default"));
    }
    // A texture the atlas does not know is logged as an error and gives size zero; it does not
    // raise. The line comes from the last case, and the log is not cleared between cases.
    EXPECT_TRUE(logs_.Contains(platform::LogLevel::Error,
                               "Failed to find sprite coordinates: missing.png"));
}

// At Low the whole "display_lr" family replaces "display", its states and offset included, but the
// results are stored under "display", so readers need not know which one was used.
TEST_F(DisplayPrototypesTest, LowDetailVariantIsUsedAtLowOnlyAndStoredUnderTheKey) {
    // The two families differ in width, material, offset and number of states, so a mixture of
    // both would show up in at least one check.
    DictPtr data = Data(R"({
        "display": {"model_type": "sprite", "position_offset": {"x": 1.0}},
        "display.default": {"name": "default", "width": 10, "height": 10, "material": "full"},
        "display_lr": {"model_type": "sprite", "position_offset": {"x": 2.0}},
        "display_lr.default": {"name": "default", "width": 4, "height": 4, "material": "low"},
        "display_lr.walk": {"name": "walk", "material": "low"}
    })");
    struct Case {
        Lod lod;
        float width;
        const char* material;
        float offsetX;
        size_t states;
    };
    for (Case c :
         {Case{Lod::Low, 4.0f, "low", 2.0f, 2}, Case{Lod::Standard, 10.0f, "full", 1.0f, 1},
          Case{Lod::High, 10.0f, "full", 1.0f, 1}}) {
        SCOPED_TRACE(CommonUtils::LevelName(c.lod));
        SetLod(c.lod);
        // A new blueprint for each level keeps the results of the previous level from satisfying
        // the checks. The data dictionary is shared by all three loads, so a load must leave it
        // fit for the next one.
        Blueprint blueprint;
        EntityManager::LoadDisplayController(data, "display", blueprint, nullptr,
                                             Paperdoll::PaperdollType::Other);
        auto sprite = std::dynamic_pointer_cast<MVAnimatedSprite>(
            blueprint.InvariableObject<IDisplayController>("display"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(blueprint.Invariable().ContainsKey("display_lr"));
        EXPECT_FLOAT_EQ(sprite->Width(), c.width);
        const auto& table = sprite->spriteAnimationModel->animationHashtable;
        // The variant has "default" and "walk", which gives 2 at Low. The full display has
        // "default" alone, which gives 1, so the walk state of the variant must not leak into the
        // other levels.
        EXPECT_EQ(table.size(), c.states);
        EXPECT_EQ(table.at("default")->resourceName, c.material);
        // The offset of the variant is also stored under the plain key: 2.0 from "display_lr" at
        // Low, 1.0 from "display" otherwise.
        EXPECT_FLOAT_EQ(blueprint.InvariableObject<Vector3>("display.position_offset")->x,
                        c.offsetX);
    }
}

// Without a "display_lr" entry, Low falls back to the plain display and its states, so the width
// is the 6 of "display.default".
TEST_F(DisplayPrototypesTest, LowDetailWithoutVariantUsesTheKey) {
    SetLod(Lod::Low);
    Load(Data(R"({"display": {"model_type": "sprite"},
                  "display.default": {"name": "default", "width": 6, "height": 8}})"));
    ASSERT_NE(Prototype<MVAnimatedSprite>(), nullptr);
    EXPECT_FLOAT_EQ(Prototype<MVAnimatedSprite>()->Width(), 6.0f);
}

// Both cases carry the same hit area, and only the mesh name differs. With a mesh name the area is
// ignored and the quad follows the sprite: width 20 and centre y -20 / 2 = -10. Without one, the
// area's own width 30 and centre y 2 are used.
TEST_F(DisplayPrototypesTest, HitAreaOrMeshName) {
    struct Case {
        const char* name;
        const char* display;
        float centerY;
        float width;
        const char* meshName;  // null: stored as null
        bool hasSeparateTap;
    };
    const Case cases[] = {
        {"mesh name wins over hit area",
         R"({"model_type": "sprite", "mesh_name": "Meshes/house", "separate_tap": true,
             "hit_area": {"center": {"x": 1, "y": 2}, "width": 30, "height": 40}})",
         -10.0f, 20.0f, "Meshes/house", true},
        {"hit area sets the quad",
         R"({"model_type": "sprite",
             "hit_area": {"center": {"x": 1, "y": 2}, "width": 30, "height": 40}})",
         2.0f, 30.0f, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stores "display.separate_tap" and the second expects the key to be
        // absent, so leftovers must be removed before each load.
        blueprint_.InvariableProperties()->Clear();
        DictPtr data = Dictionary::Create();
        data->Set("display", Json::Parse(c.display));
        data->Set("display.default", Data(R"({"name": "default", "width": 20, "height": 20})"));
        Load(data);
        auto hit = Prototype<MVAnimatedSprite>()->HitObject();
        EXPECT_FLOAT_EQ(hit->Center().y, c.centerY);
        EXPECT_FLOAT_EQ(hit->Width(), c.width);
        if (c.meshName) {
            EXPECT_EQ(blueprint_.Invariable().Item("display.mesh_name").AsString(), c.meshName);
        } else {
            EXPECT_TRUE(IsNull("display.mesh_name"));
        }
        // Unlike the mesh name, which is stored as null when not given, this key is written only
        // when the display has it.
        EXPECT_EQ(Has("display.separate_tap"), c.hasSeparateTap);
    }
}

TEST_F(DisplayPrototypesTest, SpriteStoresOffsetsOriginsSnapsAndStateMeshNames) {
    // The marshalling step leaves a zero offset that a display without one replaces by null.
    blueprint_.Invariable().SetItem("display.position_offset",
                                    Value::FromObject(std::make_shared<Vector3>()));
    // The data covers each place an offset or mesh name can come from: the display, a state, a
    // quad inside a state, and a state of another display. Three of the states belong to
    // "display": default, default.flip and upgrade1.
    Load(Data(R"({
        "display": {"model_type": "sprite", "texture_origin": {"x": 3.0, "z": 4.0},
                    "shareable_space_snap": true, "perspective_in_art": true},
        "display.default": {"name": "default", "width": 20, "height": 20},
        "display.default.flip": {"name": "default.flip", "position_offset": {"x": -5.0}},
        "display.upgrade1": {"name": "upgrade1", "mesh_name": "Meshes/upgrade",
                             "quad": {"position_offset": {"y": 7.0}}},
        "thought_display.default": {"name": "default", "mesh_name": "Meshes/bubble"}
    })"));
    auto sprite = Prototype<MVAnimatedSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isPerspectiveInArt());
    // The zero vector put in above must be overwritten, not merely left alone: a display without
    // an offset stores null explicitly.
    EXPECT_TRUE(IsNull("display.position_offset"));
    EXPECT_FLOAT_EQ(Vec("display.texture_origin").x, 3.0f);
    EXPECT_FLOAT_EQ(Vec("display.texture_origin").z, 4.0f);
    // The snap flag is stored under its bare name, without the "display." prefix that the other
    // values carry.
    EXPECT_TRUE(blueprint_.Invariable().Item("shareable_space_snap").AsBool());
    // A state's offset is stored under the state's full key, whether it stands in the state
    // itself, as here, or inside its "quad", as for upgrade1 below.
    EXPECT_FLOAT_EQ(Vec("display.default.flip.position_offset").x, -5.0f);
    EXPECT_FLOAT_EQ(Vec("display.upgrade1.position_offset").y, 7.0f);
    EXPECT_EQ(blueprint_.Invariable().Item("display.upgrade1.mesh_name").AsString(),
              "Meshes/upgrade");
    // Only "display" was loaded, yet the mesh name of the thought display's state is stored too,
    // so mesh names are collected from the states of both.
    EXPECT_EQ(blueprint_.Invariable().Item("thought_display.default.mesh_name").AsString(),
              "Meshes/bubble");
    // States of the display only; the thought display's state is not one of them.
    EXPECT_EQ(sprite->spriteAnimationModel->animationHashtable.size(), 3u);
}

TEST_F(DisplayPrototypesTest, FlipQuadWithoutOffsetStoresNothing) {
    Load(Data(R"({
        "display": {"model_type": "sprite"},
        "display.default": {"name": "default", "width": 20, "height": 20},
        "display.default.flip": {"name": "default.flip", "quad": {"width": 10, "height": 10}}
    })"));
    // A state whose quad has no offset leaves the key out altogether, whereas the display's own
    // missing offset is stored as null.
    EXPECT_FALSE(Has("display.default.flip.position_offset"));
    auto table = Prototype<MVAnimatedSprite>()->spriteAnimationModel->animationHashtable;
    // The table is keyed by the state's "name", here "default.flip", not by the full data key. The
    // cast is needed to reach the quad fields of the derived setting.
    auto flip = std::dynamic_pointer_cast<MVSpriteAnimationSetting>(table.at("default.flip"));
    EXPECT_TRUE(flip->hasQuad);
    EXPECT_EQ(flip->width, 10);
}

// A paperdoll takes its size from the display itself and needs no "default" state. The hit quad is
// centred half the height below zero: 25 / 2 gives -12.5.
TEST_F(DisplayPrototypesTest, PaperdollScaleFlipAndStates) {
    struct Case {
        const char* name;
        const char* extra;
        Vector3 scale;
        bool flippable;
    };
    // Missing scale components count as 1, so giving only x as 2.0 yields (2, 1, 1). A doll is
    // flippable unless the data says otherwise.
    const Case cases[] = {
        {"no display scale", "", Vector3(1, 1, 1), true},
        {"only x given", R"(, "display_scale": {"x": 2.0})", Vector3(2, 1, 1), true},
        {"not flippable", R"(, "flippable": false)", Vector3(1, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra text goes in before the closing brace, so each non-empty one must begin with a
        // comma.
        std::string display =
            std::string(R"({"model_type": "paperdoll", "width": 30, "height": 25)") + c.extra + "}";
        DictPtr data = Dictionary::Create();
        data->Set("display", Json::Parse(display));
        data->Set("display.walk", Data(R"({"name": "walk", "animation_resource": "a"})"));
        data->Set("display.idle", Data(R"({"name": "idle", "animation_resource": "b"})"));
        Load(data, Paperdoll::PaperdollType::Character);

        auto doll = Prototype<Paperdoll>();
        ASSERT_NE(doll, nullptr);
        EXPECT_EQ(doll->paperDollType, Paperdoll::PaperdollType::Character);
        EXPECT_FLOAT_EQ(doll->displayScale.x, c.scale.x);
        EXPECT_FLOAT_EQ(doll->displayScale.y, c.scale.y);
        EXPECT_FLOAT_EQ(doll->displayScale.z, c.scale.z);
        EXPECT_EQ(doll->flippable, c.flippable);
        EXPECT_FLOAT_EQ(doll->HitObject()->Center().y, -12.5f);
        EXPECT_FLOAT_EQ(doll->HitObject()->Width(), 30.0f);
        // The states keep the order in which they were added to the data. Walk comes before idle
        // here, which a sorted container would turn round.
        EXPECT_EQ(doll->displayStates->Keys(), (std::vector<std::string>{"walk", "idle"}));
        EXPECT_TRUE(IsNull("display.position_offset"));
    }
}

// Both cases log one error and raise nothing, but they leave different traces: without a model
// type the key is not written, while an unknown type leaves a null under it.
TEST_F(DisplayPrototypesTest, DisplayWithoutPrototypeLogsAndSkipsItsStates) {
    struct Case {
        const char* name;
        const char* display;
        bool stored;  // a null prototype under the key
    };
    const Case cases[] = {
        {"no model type", R"({"scale": 2.0})", false},
        {"unknown model type", R"({"model_type": "mesh"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check below compares the complete list of error lines, so the line logged by the
        // previous case must be gone.
        logs_.ClearLines();
        Blueprint blueprint;
        blueprint.Invariable().SetItem("blueprint", "building_7");
        DictPtr data = Dictionary::Create();
        data->Set("display", Json::Parse(c.display));
        // This state has an offset that would be stored if states were handled, so the absence of
        // its key proves that they were skipped.
        data->Set("display.default",
                  Data(R"({"name": "default", "quad": {"position_offset": {}}})"));
        data->Set("display.walk", Data(R"({"name": "walk"})"));
        EXPECT_NO_THROW(EntityManager::LoadDisplayController(data, "display", blueprint, nullptr,
                                                             Paperdoll::PaperdollType::Other));
        EXPECT_EQ(blueprint.Invariable().ContainsKey("display"), c.stored);
        if (c.stored) {
            EXPECT_TRUE(blueprint.Invariable().Item("display").IsNull());
        }
        EXPECT_FALSE(blueprint.Invariable().ContainsKey("display.default.position_offset"));
        // Exactly one line is expected although the display has two states: the failure is
        // reported once for the display and not again for each state.
        EXPECT_EQ(logs_.Texts(platform::LogLevel::Error),
                  (std::vector<std::string>{"No display model for display of building_7"}));
    }
}

TEST_F(DisplayPrototypesTest, MissingDefaultStateOrHitCentreRaises) {
    // A sprite takes its size from the default state, so leaving that state out raises instead of
    // giving an empty sprite.
    EXPECT_THROW(Load(Data(R"({"display": {"model_type": "sprite"}})")), KeyNotFoundException);
    // Width and height are given, both for the doll and for its hit area, so the centre is the
    // only thing left to raise.
    EXPECT_THROW(Load(Data(R"({"display": {"model_type": "paperdoll", "width": 1, "height": 1,
                                           "hit_area": {"width": 1, "height": 1}}})")),
                 KeyNotFoundException);
}

// Here the size is read from the display dictionary itself. It is not rounded, so 12.5 stays 12.5,
// whereas 10.5 in a default state becomes 10.
TEST_F(DisplayPrototypesTest, SpriteFromItsOwnSize) {
    DictPtr display = Data(R"({"width": 12.5, "height": 8})");
    auto sprite = EntityManager::CreateAnimatedSpritePrototype(display, "thought_display",
                                                               blueprint_, Dictionary::Create());
    EXPECT_FLOAT_EQ(sprite->Width(), 12.5f);
    EXPECT_FLOAT_EQ(sprite->Center().y, -4.0f);
    // The missing offset and origin are stored as nulls under the key passed in, not under
    // "display".
    EXPECT_TRUE(IsNull("thought_display.position_offset"));
    EXPECT_TRUE(IsNull("thought_display.texture_origin"));
}

}  // namespace
}  // namespace town::test

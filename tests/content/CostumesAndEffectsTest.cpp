// Costume skins, particle-effect requests and drop shadows filed on blueprints.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/NotImplementedException.h"
#include "presentation/BasicSprite.h"
#include "presentation/Paperdoll.h"
#include "presentation/PaperdollSkin.h"
#include "presentation/ParticleSystemManager.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/WorldAtlasFixture.h"

namespace town::test {
namespace {

using platform::Vector3;
using Request = ParticleSystemManager::Request;

// Feeds small JSON objects to the EntityManager loaders and reads the results back from the
// blueprint's invariable properties. Costumes end up as skins in one dictionary under "costumes",
// while an effect is filed as two properties, its request and its position offset. Bad input
// leaves the loaders as an exception, which the tests catch by type. The drop shadow test touches
// no blueprint: it creates a sprite with the atlas fixture in place and checks its measurements.
DictPtr Data(std::string_view json) { return Json::Parse(json).AsDictionary(); }

// The key is a parameter so that a test can load from a name other than "costumes"; the null
// argument and the Character type are the same for each call.
void LoadCostumes(const DictPtr& data, Blueprint& blueprint, const std::string& key = "costumes") {
    EntityManager::LoadCostumeFromBlueprint(data, key, blueprint, nullptr,
                                            Paperdoll::PaperdollType::Character);
}

std::shared_ptr<PaperdollSkin> Skin(const Blueprint& blueprint, const std::string& name) {
    // Looks under "costumes" whatever key was passed to LoadCostumes, so it suits just the loads
    // that used the default.
    DictPtr skins = blueprint.Invariable().Item("costumes").AsDictionary();
    return skins->Get(name).AsObject<PaperdollSkin>();
}

TEST(CostumesTest, SkinsFromSkeletonsAndProps) {
    Blueprint blueprint;
    LoadCostumes(Data(R"({"costumes": {
        "pirate": {"skeleton": {"Skel/Base": "Skel/Pirate", "Skel/Hat": "Skel/Tricorn"},
                   "props": [{"bone": "BN_HAND", "prop": "Props/Sword"}, {"bone": "BN_HEAD"}]},
        "plain": {"props": []},
        "empty": {"skeleton": {}}
    }})"),
                 blueprint);

    auto pirate = Skin(blueprint, "pirate");
    EXPECT_EQ(pirate->name, "pirate");
    // skeletonKey and skeletonReplacement repeat the first pair of the "skeleton" object. The
    // whole set stays in skeletons in input order, which is why the hat is found one step after
    // begin().
    EXPECT_EQ(pirate->skeletonKey, "Skel/Base");
    EXPECT_EQ(pirate->skeletonReplacement, "Skel/Pirate");
    ASSERT_EQ(pirate->skeletons.size(), 2u);
    EXPECT_EQ(std::next(pirate->skeletons.begin())->first, "Skel/Hat");
    // The second prop names a bone but no "prop"; it is kept as it stands and not dropped.
    ASSERT_EQ(pirate->propData.size(), 2u);
    EXPECT_EQ(pirate->propData[0].at("prop"), "Props/Sword");
    EXPECT_EQ(pirate->propData[1].at("bone"), "BN_HEAD");

    // Without a skeleton, and with an empty one, nothing is swapped.
    for (const char* name : {"plain", "empty"}) {
        SCOPED_TRACE(name);
        // A missing "skeleton" and an empty one end the same way: the two optionals stay unset, so
        // a caller can test them without looking at the map.
        auto skin = Skin(blueprint, name);
        EXPECT_FALSE(skin->skeletonKey.has_value());
        EXPECT_FALSE(skin->skeletonReplacement.has_value());
        EXPECT_TRUE(skin->skeletons.empty());
        EXPECT_TRUE(skin->propData.empty());
    }
}

TEST(CostumesTest, OnlyTheCostumesKeyStoresAndTextIsRequired) {
    Blueprint blueprint;
    // Loading under another key goes through without an exception but files nothing under
    // "costumes".
    LoadCostumes(Data(R"({"outfits": {"a": {}}})"), blueprint, "outfits");
    EXPECT_FALSE(blueprint.Invariable().ContainsKey("costumes"));
    // The replacement must be text: the number 3 is refused with a cast failure and not turned
    // into "3". The boolean bone below is refused in the same way.
    EXPECT_THROW(LoadCostumes(Data(R"({"costumes": {"a": {"skeleton": {"k": 3}}}})"), blueprint),
                 InvalidCastException);
    EXPECT_THROW(
        LoadCostumes(Data(R"({"costumes": {"a": {"props": [{"bone": true}]}}})"), blueprint),
        InvalidCastException);
}

TEST(EffectsTest, OnlyFxDotKeysAreEffects) {
    Blueprint blueprint;
    // The match is on "fx." with its dot, so "fx", "fxa" and "effects" are passed over. Their
    // contents are not looked at either: the type "sound" causes no failure here.
    EntityManager::LoadEffects(Data(R"({
        "fx": 5, "fxa": {"type": "sound"}, "effects": {},
        "fx.chimney": {"type": "particles", "fx_name": "Prefabs/FX/Fx_Construction_Smoke",
                       "initial_priority": 3, "sub_priority": 1, "cycling_period": 2.5,
                       "position_offset": {"x": 1.0, "y": 2.0, "z": 3.0}},
        "fx.stars": {"type": "particles", "fx_name": "Prefabs/FX/Fx_Construction_Stars",
                     "initial_priority": 0, "sub_priority": 0, "cycling_period": 0}
    })"),
                               blueprint);
    // The order of keys is part of the check: effects follow the input, and within an effect the
    // offset is filed before the request.
    EXPECT_EQ(blueprint.InvariableProperties()->Keys(),
              (std::vector<std::string>{"fx.chimney.position_offset", "fx.chimney",
                                        "fx.stars.position_offset", "fx.stars"}));
    auto chimney = blueprint.InvariableObject<Request>("fx.chimney");
    EXPECT_EQ(chimney->effectsName, "Prefabs/FX/Fx_Construction_Smoke");
    EXPECT_EQ(chimney->initialPriority, 3);
    EXPECT_EQ(chimney->subsequentPriority, 1);
    EXPECT_FLOAT_EQ(chimney->cyclingPeriod, 2.5f);
    EXPECT_FLOAT_EQ(blueprint.InvariableObject<Vector3>("fx.chimney.position_offset")->z, 3.0f);
    // No position_offset was given for the stars, yet one is filed as a zero vector, so readers
    // find the property for both effects.
    auto starsOffset = blueprint.InvariableObject<Vector3>("fx.stars.position_offset");
    EXPECT_FLOAT_EQ(starsOffset->magnitude(), 0.0f);
    EXPECT_FLOAT_EQ(blueprint.InvariableObject<Request>("fx.stars")->cyclingPeriod, 0.0f);
}

TEST(EffectsTest, FailuresReachTheCaller) {
    Blueprint blueprint;
    try {
        // An unknown type is an error once the key starts with "fx.", and its name appears in the
        // message.
        EntityManager::LoadEffects(Data(R"({"fx.boom": {"type": "x"}})"), blueprint);
        // Without this line a loader that returned normally would pass, because the catch block
        // below would not run.
        FAIL() << "no failure";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "fx of type x not supported.");
    }
    // The number fields are present and the type is known, so the missing "fx_name" is what raises
    // the lookup failure.
    EXPECT_THROW(
        EntityManager::LoadEffects(Data(R"({"fx.a": {"type": "particles", "initial_priority": 0,
                                       "sub_priority": 0, "cycling_period": 1.0}})"),
                                   blueprint),
        KeyNotFoundException);
}

TEST(DropShadowTest, HalfSizeCentredAtMinusATenth) {
    // Locals are destroyed in reverse order: the atlas goes first, then the log capture, and the
    // guard last, so the guard outlives whatever the other two do on the way out.
    StaticStateGuard guard;
    LogCapture logs;
    WorldAtlasFixture atlas;
    // The sprite is half the size passed in, 20 to 10 on each side. Its centre lies at minus a
    // tenth of that halved size, -1, and not at -2, a tenth of the 20.
    auto shadow = EntityManager::CreateDropShadow(20.0f, 20.0f);
    EXPECT_FLOAT_EQ(shadow->Width(), 10.0f);
    EXPECT_FLOAT_EQ(shadow->Height(), 10.0f);
    EXPECT_FLOAT_EQ(shadow->Center().x, -1.0f);
    EXPECT_FLOAT_EQ(shadow->Center().y, -1.0f);
    EXPECT_EQ(shadow->texture, "dropshadow.tga");
    EXPECT_EQ(shadow->material, "world_test");
    // The hit area follows the halved width, so it matches the drawn sprite and not the size
    // passed in.
    EXPECT_FLOAT_EQ(shadow->HitObject()->Width(), 10.0f);
}

}  // namespace
}  // namespace town::test

// Dressing a skinned doll: which skin it wears and which skeletons it keeps, shows and parks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "content/EntityTypeNamingHelper.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/Paperdoll.h"
#include "support/EntityManagerStateGuard.h"
#include "support/ResourceFixture.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Vector2;
using platform::Vector3;

// The resident that SetUp registers with skins. The cases use 8 for a resident without skins and
// 99 for one that is not registered.
constexpr int32_t kDid = 7;
constexpr int kStaging = Paperdoll::RENDERTEXTURE_STAGING_LAYER;

// The skeleton field is the name of a skin in the resident's "costumes", not a path: "pirate"
// leads to a map that replaces "Skel/Base" with "Skel/Pirate". The costume's own name matters only
// for the error text.
CostumeManager::Costume Outfit(const std::string& skeleton, const std::string& name = "Outfit") {
    CostumeManager::Costume costume;
    costume.m_nDID = 900;
    costume.m_sName = name;
    costume.m_sSkeleton = skeleton;
    return costume;
}

class PaperdollCostumeTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        // The three rigs have the same bones, so a prop can move from one to another. They do not
        // play by themselves, so a playing animation must have been started by the doll.
        // "Skel/Missing" is not written, which is what makes the "ghost" skin fail.
        for (const char* path : {"Skel/Base", "Skel/Run", "Skel/Pirate"})
            WriteResource(std::string(path) + ".template",
                          R"({"name": "rig", "components": [{"type": "Animation",
                                 "fields": {"playAutomatically": false}}],
                              "children": [{"name": "BN_HEAD"}, {"name": "BN_ITEM"}]})");
        WriteResource("Clips/loop.anim", R"({"length": 1, "wrapMode": "Loop"})");
        WriteResource("Anim/loop.template", R"({"name": "loop", "components": [
            {"type": "Animation", "fields": {"clip": {"asset": "Clips/loop"}}}]})");
        WriteResource("Props/Axe.template", R"({"name": "Axe"})");
        // Both skins replace only "Skel/Base"; neither mentions "Skel/Run", so that group's rig
        // should come through a change of costume untouched.
        RegisterResident(R"({"costumes": {
            "pirate": {"skeleton": {"Skel/Base": "Skel/Pirate"}},
            "ghost": {"skeleton": {"Skel/Base": "Skel/Missing"}}}})");
    }
    void TearDown() override {
        // The prototype is let go before the resource caches are reset.
        prototype_.reset();
        OrvelGameResources::Reset();
        test::ResourceFixture::TearDown();
    }

    // The resident blueprint of kDid with the skins of the data; "{}" gives one without skins.
    void RegisterResident(std::string_view json, int32_t did = kDid) {
        auto blueprint = std::make_shared<Blueprint>();
        DictPtr data = Json::Parse(json).AsDictionary();
        // Without skins the key is still set, to an empty value, so the resident is known but has
        // nothing to wear. That differs from an id that has no blueprint at all.
        if (data->ContainsKey("costumes"))
            EntityManager::LoadCostumeFromBlueprint(data, "costumes", *blueprint, nullptr,
                                                    Paperdoll::PaperdollType::Character);
        else
            blueprint->Invariable().SetItem("costumes", Value());
        // Stored under the name derived from the type and the id, so registering an id again
        // replaces its blueprint. The test of refused paths relies on this to change the skins set
        // in SetUp.
        EntityManager::blueprints[EntityTypeNamingHelper::GetBlueprintName(EntityType::RESIDENT,
                                                                           did)] = blueprint;
    }

    // A clone with the groups "Skel/Base" and "Skel/Run"; with showBase it shows the first.
    std::shared_ptr<Paperdoll> Doll(
        bool showBase = true, Paperdoll::PaperdollType type = Paperdoll::PaperdollType::Character) {
        // Replaces the prototype of an earlier call. Only the "base" group carries a prop, the
        // axe, so the tests can follow it from one rig to the next.
        prototype_ = std::make_unique<Paperdoll>(Vector2(0, -10), 10, 20, Vector3::one, true, type);
        // clang-format off
        for (const char* entry : {
                 R"({"name": "base", "group": "base", "skeleton": "Skel/Base", "animation_resource": "Anim/loop",
                     "item_prop": {"item_resource": "Props/Axe", "item_scale": {"x": 1}}})",
                 R"({"name": "run", "group": "run", "skeleton": "Skel/Run", "animation_resource": "Anim/loop"})",
             })
            prototype_->AddDisplayState(Json::Parse(entry).AsDictionary());
        // clang-format on
        std::shared_ptr<Paperdoll> doll = prototype_->Clone(nullptr);
        // Without a displayed state the doll has no current group, and its skeletons stay parked.
        if (showBase) doll->DisplayState("base");
        return doll;
    }

    // The keys in the container's own order, which is not sorted: a new skeleton is expected at
    // the end. The tests use this to see which rig was removed and which was made anew.
    static std::vector<std::string> Keys(const Paperdoll& doll) {
        std::vector<std::string> keys;
        for (const auto& [key, skeleton] : doll.skeletons.skeletons) keys.push_back(key);
        return keys;
    }

    // EntityManager::blueprints is static and so outlives a test. The guard is a member, so it is
    // in place before SetUp registers anything.
    test::EntityManagerStateGuard registry_;
    std::unique_ptr<Paperdoll> prototype_;
};

TEST_F(PaperdollCostumeTest, ClonesParkEveryGroupSkeletonUnderTheRoot) {
    std::shared_ptr<Paperdoll> doll = Doll(false);
    // An ASSERT, because the loop below would check nothing if the table were empty.
    ASSERT_EQ(Keys(*doll), (std::vector<std::string>{"Skel/Base", "Skel/Run"}));
    for (const auto& [key, skeleton] : doll->skeletons.skeletons) {
        EXPECT_EQ(skeleton->transform().parent(), &doll->rootSceneObject->transform()) << key;
        EXPECT_EQ(skeleton->layer(), kStaging) << key;
        // The layer must be set on the bones too, not only on the top object; a child is checked
        // for that.
        EXPECT_EQ(skeleton->children().front()->layer(), kStaging) << key;
    }
    // Adding states builds no skeletons on the prototype; each clone gets rigs of its own.
    EXPECT_TRUE(prototype_->skeletons.skeletons.empty());
}

// One doll goes through four stages: dressed, given the same costume again, given an unknown
// costume, and so back on its own rig. Each stage depends on the one before it.
TEST_F(PaperdollCostumeTest, WearingSwapsTheShownSkeletonAndUndressingBringsItBack) {
    std::shared_ptr<Paperdoll> doll = Doll();
    // Hidden first, so that the later check on Visible shows that changing the skeleton makes the
    // doll visible.
    doll->SetVisible(false);
    // Kept to show that the other group's rig is the same object at the end, not one rebuilt under
    // the same key.
    platform::SceneObjectPtr run = doll->skeletons.skeletons.at("Skel/Run");
    const CostumeManager::Costume pirate = Outfit("pirate");

    doll->ApplyCostumeWithLOD(&pirate, kDid);
    ASSERT_TRUE(doll->dollSkin);
    EXPECT_EQ(doll->dollSkin->name, "pirate");
    // A plain change of skeleton logs its path as a warning. This text also marks below whether a
    // change took place.
    EXPECT_EQ(logs().Texts(LogLevel::Warning),
              std::vector<std::string>{"ApplyCostumeWithLOD Skeleton: Skel/Pirate"});
    // The shown group's own skeleton is gone; the other group's stays parked.
    EXPECT_EQ(Keys(*doll), (std::vector<std::string>{"Skel/Run", "Skel/Pirate"}));
    EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Run"), run);
    platform::SceneObjectPtr shown = doll->skeletons.skeletons.at("Skel/Pirate");
    EXPECT_EQ(shown->transform().parent(), &doll->rootSceneObject->transform());
    EXPECT_EQ(shown->transform().localPosition(), Vector3::zero);
    // The shown rig and its bones leave the staging layer for layer 0, while parked rigs stay on
    // it. The layer, not the parent, tells them apart, as both hang under the root.
    EXPECT_EQ(shown->layer(), 0);
    EXPECT_EQ(shown->children().front()->layer(), 0);
    EXPECT_TRUE(doll->Visible());
    // The props went with the old skeleton; they hang again on the costume's, which plays.
    ASSERT_TRUE(doll->hungItem);
    // The prop hung on a bone of the rig that was removed, so it has to be hung again. The next
    // check makes sure that the bone found belongs to the new rig and not to the old one.
    EXPECT_EQ(doll->hungItem->transform().parent(), doll->GetBone("BN_ITEM"));
    EXPECT_EQ(doll->GetBone("BN_ITEM")->parent(), &shown->transform());
    EXPECT_TRUE(doll->propResource);
    // The clip plays under the name of the display state, so the state shown before the change
    // goes on with the new rig.
    EXPECT_TRUE(shown->GetComponent<platform::Animation>()->IsPlaying("base"));

    // The same costume again changes nothing.
    logs().ClearLines();
    // Wearing the skin already worn stops early: no skeleton line is logged and the rig is still
    // the same object.
    doll->ApplyCostumeWithLOD(&pirate, kDid);
    EXPECT_TRUE(logs().Texts(LogLevel::Warning).empty());
    EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Pirate"), shown);

    // A costume whose skin the blueprint lacks counts as none: back to the group's own rig.
    const CostumeManager::Costume unknown = Outfit("nobody");
    doll->ApplyCostumeWithLOD(&unknown, kDid);
    EXPECT_FALSE(doll->dollSkin);
    EXPECT_TRUE(logs().Texts(LogLevel::Warning).empty());
    // "Skel/Base" now comes last, because it was removed on dressing and made again here. Going
    // back to the doll's own rig logs no skeleton line.
    EXPECT_EQ(Keys(*doll), (std::vector<std::string>{"Skel/Run", "Skel/Base"}));
    EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Base")->layer(), 0);
    EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Run"), run);
}

// Nothing is shown, so nothing is replaced: the costume's rig is added behind the two others and
// parked on the staging layer, and the group's own rig stays.
TEST_F(PaperdollCostumeTest, DollShowingNoGroupOnlyPreparesTheCostumeSkeleton) {
    std::shared_ptr<Paperdoll> doll = Doll(false);
    const CostumeManager::Costume pirate = Outfit("pirate");
    doll->ApplyCostumeWithLOD(&pirate, kDid);
    ASSERT_TRUE(doll->dollSkin);
    EXPECT_EQ(Keys(*doll), (std::vector<std::string>{"Skel/Base", "Skel/Run", "Skel/Pirate"}));
    EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Pirate")->layer(), kStaging);
}

// A skin is dropped when there is no costume or the doll is not a character. It is kept when the
// costume cannot be looked up, through an unknown resident, a resident without skins or an empty
// name. In neither group does a skeleton change or a line appear in the log.
TEST_F(PaperdollCostumeTest, CasesThatLeaveTheSkeletonsAlone) {
    RegisterResident("{}", 8);
    struct Case {
        const char* name;
        bool withCostume;
        Paperdoll::PaperdollType type;
        int32_t did;
        const char* skeleton;  // of the costume
        bool skinAfter;        // with the pirate skin worn first
    };
    const Case cases[] = {
        {"no costume drops the skin", false, Paperdoll::PaperdollType::Character, kDid, "", false},
        {"other dolls drop the skin", true, Paperdoll::PaperdollType::Other, kDid, "pirate", false},
        {"unknown resident keeps it", true, Paperdoll::PaperdollType::Character, 99, "", true},
        {"no skins keep it", true, Paperdoll::PaperdollType::Character, 8, "", true},
        {"empty skeleton name keeps it", true, Paperdoll::PaperdollType::Character, kDid, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Paperdoll> doll = Doll(true, c.type);
        auto worn = std::make_shared<PaperdollSkin>();
        worn->name = "worn";
        // Set directly and not by dressing, so the doll still shows its own rig. The skin is only
        // a marker, compared by pointer afterwards.
        doll->dollSkin = worn;
        const std::vector<std::string> before = Keys(*doll);
        logs().ClearLines();
        const CostumeManager::Costume costume = Outfit(c.skeleton);
        doll->ApplyCostumeWithLOD(c.withCostume ? &costume : nullptr, c.did);
        EXPECT_EQ(doll->dollSkin == worn, c.skinAfter);
        // A dropped skin must leave none behind; differing from the marker alone would also allow
        // another skin.
        if (!c.skinAfter) {
            EXPECT_FALSE(doll->dollSkin);
        }
        EXPECT_EQ(Keys(*doll), before);
        EXPECT_TRUE(logs().Lines().empty());
    }
}

// The new rig has to be in hand before the old one is given up. If the old rig were removed first,
// a failed load would leave the doll without a skeleton.
TEST_F(PaperdollCostumeTest, CostumeWhoseSkeletonCannotBeHadKeepsTheOldCostumeAndRig) {
    std::shared_ptr<Paperdoll> doll = Doll();
    const CostumeManager::Costume pirate = Outfit("pirate");
    doll->ApplyCostumeWithLOD(&pirate, kDid);
    platform::SceneObjectPtr shown = doll->skeletons.skeletons.at("Skel/Pirate");
    std::shared_ptr<PaperdollSkin> worn = doll->dollSkin;

    const CostumeManager::Costume ghost = Outfit("ghost", "Ghost outfit");
    doll->ApplyCostumeWithLOD(&ghost, kDid);
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "ApplyCostumeWithLOD Skeleton: Skel/Missing"));
    // The error gives the costume's name, "Ghost outfit", whereas the warning before it gives the
    // path that was tried.
    EXPECT_TRUE(logs().Contains(LogLevel::Error,
                                "ApplyCostumeWithLOD: Failed to Find Costume: Ghost outfit"));
    EXPECT_EQ(doll->dollSkin, worn);
    EXPECT_EQ(Keys(*doll), (std::vector<std::string>{"Skel/Run", "Skel/Pirate"}));
    EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Pirate"), shown);
    // Being in the table is not enough, since the table could still hold a destroyed object.
    EXPECT_FALSE(shown->IsDestroyed());
    EXPECT_EQ(shown->layer(), 0);
}

// "Skel/Pirate" does exist in the content, so the first two paths are turned down for their form
// and not because the rig is missing.
TEST_F(PaperdollCostumeTest, SkeletonPathsOutsideTheContentAreRefusedByName) {
    RegisterResident(R"({"costumes": {
        "up": {"skeleton": {"Skel/Base": "../Skel/Pirate"}},
        "abs": {"skeleton": {"Skel/Base": "/Skel/Pirate"}},
        "web": {"skeleton": {"Skel/Base": "https://example.invalid/Skel"}}}})");
    for (const auto& [name, path] : {std::pair{"up", "../Skel/Pirate"},
                                     {"abs", "/Skel/Pirate"},
                                     {"web", "https://example.invalid/Skel"}}) {
        SCOPED_TRACE(name);
        std::shared_ptr<Paperdoll> doll = Doll();
        // Kept to show that a refused costume leaves the very same rig in place. The doll wore no
        // skin before, so it must have none afterwards.
        platform::SceneObjectPtr base = doll->skeletons.skeletons.at("Skel/Base");
        logs().ClearLines();
        const CostumeManager::Costume costume = Outfit(name);
        doll->ApplyCostumeWithLOD(&costume, kDid);
        EXPECT_FALSE(doll->dollSkin);
        EXPECT_EQ(doll->skeletons.skeletons.at("Skel/Base"), base);
        // The path is looked for in single quotes, exactly as the blueprint gave it. Other errors
        // may stand beside it, as one line that names the path is enough.
        bool named = false;
        for (const std::string& line : logs().Texts(LogLevel::Error))
            named = named || line.find(std::string("'") + path + "'") != std::string::npos;
        EXPECT_TRUE(named);
    }
}

}  // namespace
}  // namespace town

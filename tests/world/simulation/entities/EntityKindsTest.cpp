// The kind decorators: composition by primary type, and the building, annex and treasure rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "economy/vending/VendingDecorator.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/EntityCtor.h"
#include "world/simulation/entities/LandmarkEntity.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/StructureDecorator.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town::test {
namespace {

using Names = std::vector<std::string>;

// Lists the decorators in the order the core holds them. typeid on the dereferenced pointer gives
// the concrete class, not EntityDecorator.
Names DecoratorNames(const Entity& entity) {
    Names names;
    for (EntityDecorator* decorator : entity.Core().Decorators())
        names.push_back(PropertyBag::TypeName(typeid(*decorator)));
    return names;
}

// Names the class of the handle itself, which for a composed entity is one of its decorators
// rather than CoreEntity.
std::string ClassName(const Entity& entity) { return PropertyBag::TypeName(typeid(entity)); }

EntityPtr Create(const std::shared_ptr<Blueprint>& blueprint, const char* id = "e1") {
    return EntityCtor(blueprint).Create(Identity(id));
}

struct CompositionCase {
    const char* name;
    std::shared_ptr<Blueprint> blueprint;
    // The combined type bits as a number. An annex has 97, which is a building's 33 plus 64, so it
    // still answers as a building too.
    int32_t allTypes;
    // Class of the handle that Create returns. It need not be the first decorator: a landmark
    // lists PurchasableDecorator first but returns its LandmarkEntity.
    std::string returned;
    Names decorators;
};

TEST(EntityKindsTest, PrimaryTypeDecidesTheDecoratorsAndTheirOrder) {
    const Names building = {"BuildingEntity", "StructureDecorator", "ErectableDecorator",
                            "ActivatableDecorator"};
    // Appends to a copy of the building's list. The vectors are compared in order, so optional
    // decorators must come after the fixed four, with production before vending.
    auto with = [&](Names extra) {
        Names names = building;
        names.insert(names.end(), extra.begin(), extra.end());
        return names;
    };
    // A null vendor still adds VendingDecorator, so the presence of that key decides, not its
    // value. A wanderer is always a ResidentEntity, and only the flag changes its type bits, from
    // 3 to 257.
    const std::vector<CompositionCase> cases = {
        {"building", KindBlueprints::Building(), 33, "BuildingEntity", building},
        {"building with product", KindBlueprints::Building(true), 33, "BuildingEntity",
         with({"PeriodicProductionDecorator"})},
        {"building with empty vendor", KindBlueprints::Building(false, Value()), 33,
         "BuildingEntity", with({"VendingDecorator"})},
        {"building with both", KindBlueprints::Building(true, Value(12)), 33, "BuildingEntity",
         with({"PeriodicProductionDecorator", "VendingDecorator"})},
        {"annex", KindBlueprints::Annex(), 97, "AnnexEntity", with({"AnnexEntity"})},
        {"debris",
         KindBlueprints::Make(EntityType::DEBRIS, 9),
         9,
         "DebrisEntity",
         {"DebrisEntity", "PurchasableDecorator", "ClearableDecorator", "StructureDecorator"}},
        {"landmark",
         KindBlueprints::Make(EntityType::LANDMARK, 17),
         17,
         "LandmarkEntity",
         {"PurchasableDecorator", "LandmarkEntity", "StructureDecorator", "ActivatableDecorator"}},
        {"treasure",
         KindBlueprints::Make(EntityType::TREASURE, 129),
         129,
         "TreasureEntity",
         {"TreasureEntity", "StructureDecorator"}},
        {"unit", KindBlueprints::Resident(), 3, "ResidentEntity", {"ResidentEntity"}},
        {"worker",
         KindBlueprints::Make(EntityType::WORKER, 4),
         3,
         "ResidentEntity",
         {"ResidentEntity"}},
        {"wanderer",
         KindBlueprints::Make(EntityType::WANDERER, 256, {}, {{"wanderer", true}}),
         257,
         "ResidentEntity",
         {"ResidentEntity"}},
        {"wanderer without the flag",
         KindBlueprints::Make(EntityType::WANDERER, 256),
         3,
         "ResidentEntity",
         {"ResidentEntity"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured per case, because composing a known type must log nothing at all.
        LogCapture logs;
        EntityPtr entity = Create(c.blueprint);
        EXPECT_EQ(static_cast<int32_t>(entity->AllTypes()), c.allTypes);
        EXPECT_EQ(ClassName(*entity), c.returned);
        EXPECT_EQ(DecoratorNames(*entity), c.decorators);
        EXPECT_TRUE(logs.Lines().empty());
    }
}

// COSTUME is a named type that has no kind. Creation does not fail: it logs one error and returns
// a core that answers CORE for both its type and its combined types.
TEST(EntityKindsTest, AnUnknownTypeGivesABareCoreAndAnError) {
    LogCapture logs;
    EntityPtr entity = Create(KindBlueprints::Make(EntityType::COSTUME, 512));
    EXPECT_EQ(ClassName(*entity), "CoreEntity");
    EXPECT_EQ(entity->Type(), EntityType::CORE);
    EXPECT_EQ(entity->AllTypes(), EntityType::CORE);
    EXPECT_TRUE(entity->Core().Decorators().empty());
    EXPECT_EQ(logs.Texts(platform::LogLevel::Error), Names{"Unexpected entity type (COSTUME)"});
}

TEST(EntityKindsTest, AnAnnexKeepsTheBuildingsDecoratorsAndOneStructure) {
    EntityPtr annex = Create(KindBlueprints::Annex());
    // The annex is composed as a building first, so the front decorator is the BuildingEntity,
    // while the returned handle is the AnnexEntity added after it.
    EntityDecorator* first = annex->Core().Decorators().front();
    EXPECT_EQ(annex->GetDecorator<BuildingEntity>().get(), first);
    EXPECT_EQ(annex->GetDecorator<AnnexEntity>().get(), annex.get());
    const Names names = DecoratorNames(*annex);
    // Both parts rely on the one shared StructureDecorator. A second one would leave two on the
    // same core.
    EXPECT_EQ(std::count(names.begin(), names.end(), "StructureDecorator"), 1);
}

TEST(EntityKindsTest, ARentAskedOfABuildingWithoutProductFails) {
    LogCapture logs;
    EntityPtr building = Create(KindBlueprints::Building());
    // Asking for a decorator the entity lacks logs a warning but still returns a usable object,
    // not null. The failure comes only when rent is asked of it.
    auto rent = building->GetDecorator<PeriodicProductionDecorator>();
    EXPECT_EQ(logs.Texts(platform::LogLevel::Warning),
              Names{"Could not find Entity decorator of type PeriodicProductionDecorator"});
    try {
        rent->RentProductionTime();
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Building does not produce rent");
    }
}

TEST(EntityKindsTest, ALandmarkRestoresThroughItsActivation) {
    EntityPtr landmark = Create(KindBlueprints::Make(EntityType::LANDMARK, 17));
    auto data = Dictionary::Create();
    // Saved as activated_time but held on the entity as activatedTime. A landmark carries an
    // ActivatableDecorator, and loading through the landmark handle must reach it.
    data->Set("activated_time", uint64_t{5000});
    landmark->Deserialize(data);
    EXPECT_EQ(landmark->Variable().Item("activatedTime"), Value(uint64_t{5000}));
}

struct ResidentsCase {
    const char* name;
    std::optional<Value> residents;  // no value: the key is absent
    bool hasResident;
};

TEST(EntityKindsTest, BuildingAccessorsReadTheirDefaults) {
    // Only an explicit null means no resident. A missing key and an empty list both answer true,
    // so this must not be turned into a check for a non-empty list.
    const std::vector<ResidentsCase> cases = {
        {"absent", std::nullopt, true},
        {"null", Value(), false},
        {"empty list", Value(List::Create(ListKind::Int32)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto blueprint = KindBlueprints::Building();
        // Set before Create, so that the building is composed from a blueprint that already has
        // the value.
        if (c.residents) blueprint->Invariable().SetItem("residents", *c.residents);
        auto building = Create(blueprint)->GetDecorator<BuildingEntity>();
        EXPECT_EQ(building->HasResident(), c.hasResident);
    }

    auto building = Create(KindBlueprints::Building())->GetDecorator<BuildingEntity>();
    EXPECT_FALSE(building->HasSlots());
    EXPECT_FALSE(building->CanCraft());
    EXPECT_FALSE(building->CanVend());
    EXPECT_EQ(building->TaskSourceFeedDID(), 0);
    EXPECT_EQ(building->OverrideRewardTexture(), std::nullopt);
    // Negative counts as having no slots, while 0 already counts as having them. Adding one to 0
    // then gives 1.
    building->SetSlots(-1);
    EXPECT_FALSE(building->HasSlots());
    building->SetSlots(0);
    EXPECT_TRUE(building->HasSlots());
    building->AddCraftingSlot();
    EXPECT_EQ(building->Slots(), 1);
    // Unlike the accessors above, the busy count has no default and throws until a value has been
    // stored.
    EXPECT_THROW(building->BusyAnnexCount(), KeyNotFoundException);
}

// The first reward is stored as it is, by the same pointer. A later one is added by resource: 2
// and 5 under key 3 become 7.
TEST(EntityKindsTest, CraftRewardsAddUpAndClearUnderEitherName) {
    auto building = Create(KindBlueprints::Building())->GetDecorator<BuildingEntity>();
    EXPECT_EQ(building->CraftRewards(), nullptr);
    // Only the resource amounts matter here, so the other parts are left null or empty.
    auto reward = [](int32_t amount) {
        return std::make_shared<Reward>(std::make_shared<AmountMap>(AmountMap{{3, amount}}),
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, false, std::nullopt);
    };
    RewardPtr first = reward(2);
    building->CraftingComplete(first);
    EXPECT_EQ(building->CraftRewards(), first);
    building->CraftingComplete(reward(5));
    EXPECT_EQ(*building->CraftRewards()->ResourceAmounts(), (AmountMap{{3, 7}}));

    // Puts a reward under the second name as well, so both keys exist at once. Each clear removes
    // one: first craft_rewards, then craft.rewards. A third call finds neither and does nothing.
    building->Variable().SetItem("craft.rewards", Value::FromObject(first));
    building->ClearCraftingRewards();
    EXPECT_FALSE(building->Variable().ContainsKey("craft_rewards"));
    EXPECT_TRUE(building->Variable().ContainsKey("craft.rewards"));
    building->ClearCraftingRewards();
    EXPECT_FALSE(building->Variable().ContainsKey("craft.rewards"));
    EXPECT_NO_THROW(building->ClearCraftingRewards());
}

// Both hubs come from one blueprint, so a list kept in the blueprint would be shared and the annex
// would show up under "other" too.
TEST(EntityKindsTest, EveryHubStartsItsOwnAnnexListAndListsAnAnnexOnce) {
    auto blueprint = KindBlueprints::Building();
    auto hub = Create(blueprint, "hub")->GetDecorator<BuildingEntity>();
    auto other = Create(blueprint, "other")->GetDecorator<BuildingEntity>();
    EntityPtr annex = Create(KindBlueprints::Annex(), "annex");
    hub->RegisterAnnex(annex);
    // Again, and through another handle of the same entity.
    hub->RegisterAnnex(annex);
    // This handle is a different object with the same core. Comparing handles would list the annex
    // twice. The entry that stays is the handle registered first.
    hub->RegisterAnnex(annex->GetDecorator<BuildingEntity>());
    ASSERT_EQ(hub->Annexes()->size(), 1u);
    EXPECT_EQ(hub->Annexes()->front(), annex);
    EXPECT_TRUE(other->Annexes()->empty());
    // The annex's own building part has a list of its own.
    EXPECT_TRUE(annex->GetDecorator<BuildingEntity>()->Annexes()->empty());
}

// Both links are optional, and reading a missing one gives an empty optional instead of an error.
TEST(EntityKindsTest, AnnexHubsAreReadWhenPresent) {
    auto annex = Create(KindBlueprints::Annex())->GetDecorator<AnnexEntity>();
    EXPECT_EQ(annex->HubId(), std::nullopt);
    EXPECT_EQ(annex->HubDid(), std::nullopt);

    auto blueprint = KindBlueprints::Annex();
    blueprint->Invariable().SetItem(AnnexEntity::HUB_ID,
                                    Value::FromObject(std::make_shared<Identity>("hub")));
    // Larger than a signed 32-bit integer can hold (2147483647) but within the unsigned range, so
    // it must come back unchanged.
    blueprint->Invariable().SetItem(AnnexEntity::HUB_DID, uint64_t{4000000000});
    auto linked = Create(blueprint)->GetDecorator<AnnexEntity>();
    EXPECT_EQ(linked->HubId(), Identity("hub"));
    EXPECT_EQ(linked->HubDid(), 4000000000u);

    // 2^32 is 4294967296, one more than the largest unsigned 32-bit value, so it must throw and
    // not be cut down to 0. The blueprint is changed after the annex was created, which shows that
    // HubDid reads it on each call and keeps no copy.
    blueprint->Invariable().SetItem(AnnexEntity::HUB_DID, uint64_t{1} << 32);
    EXPECT_THROW(linked->HubDid(), OverflowException);
}

// Runs on the fake clock, so the time read at the start of the test is still current when the
// remaining seconds are checked.
class TreasureEntityTest : public FakeClockTest {};

TEST_F(TreasureEntityTest, ClearingFollowsTheCompletionTime) {
    auto treasure =
        Create(KindBlueprints::Make(EntityType::TREASURE, 129))->GetDecorator<TreasureEntity>();
    const uint64_t now = MVUtils::EpochTime();
    // With no completion time stored, clearing has not started and both remaining times are 0
    // rather than errors.
    EXPECT_FALSE(treasure->HasStartedClearing());
    EXPECT_EQ(treasure->ClearTimeRemaining(), 0u);
    EXPECT_EQ(treasure->RaisingTimeRemaining(), 0.0f);

    // Present but empty: started, yet not clearing.
    treasure->SetClearCompleteTime(std::nullopt);
    EXPECT_TRUE(treasure->HasStartedClearing());
    EXPECT_FALSE(treasure->IsClearing(now));

    treasure->SetClearCompleteTime(now + 30);
    EXPECT_TRUE(treasure->IsClearing(now));
    // The end is exclusive: at now + 30 the clearing is already over.
    EXPECT_FALSE(treasure->IsClearing(now + 30));
    EXPECT_EQ(treasure->ClearTimeRemaining(), 30u);
    // The treasure needs no ClearableDecorator of its own for these rules.
    EXPECT_FALSE(treasure->HasDecorator<ClearableDecorator>());
}

}  // namespace
}  // namespace town::test

// The entity core, decorator registration and lookup, and typed property reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/vending/VendingDecorator.h"
#include "foundation/Exception.h"
#include "support/LogCapture.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/PurchasableDecorator.h"

namespace town {
namespace {

using test::KindBlueprints;
using test::LogCapture;

// Records construction, registration, saving and destruction into one shared journal.
std::vector<std::string> journal;

// N does two jobs. Each value makes a separate class, so Probe<2> and Probe<8> can sit on one
// core, and it is also the bit the probe reports as its type, so values should be distinct powers
// of two other than the core's own bit.
template <int N>
class Probe : public EntityDecorator {
  public:
    explicit Probe(Entity& toDecorate) : EntityDecorator(toDecorate) {
        journal.push_back("make" + std::to_string(N));
    }
    ~Probe() override { journal.push_back("drop" + std::to_string(N)); }
    EntityType Type() const override { return static_cast<EntityType>(N); }
    // The key carries N, so the order of keys in the dictionary shows the order in which the
    // decorators wrote.
    void SerializeDecorator(const DictPtr& data) override {
        journal.push_back("save" + std::to_string(N));
        data->Set("p" + std::to_string(N), N);
    }
    void DeserializeDecorator(const DictPtr&) override {
        journal.push_back("load" + std::to_string(N));
    }

  protected:
    // Runs only for an instance the core keeps. A duplicate logs "make" and "drop" with no "reg"
    // between them, which is how the tests tell the two apart.
    void OnRegistered() override { journal.push_back("reg" + std::to_string(N)); }
};

std::shared_ptr<CoreEntity> NewCore(const Blueprint& blueprint, const char* id = "e1") {
    return std::make_shared<CoreEntity>(Identity(id), blueprint);
}

class EntityModelTest : public ::testing::Test {
  protected:
    // The journal is a global that outlives each test, and probes still log their "drop" when a
    // test's locals go away after its last check, so it is emptied before each test.
    void SetUp() override { journal.clear(); }
    LogCapture logs;
    // The first map fills the invariable properties, the second the variable ones.
    // "sound_on_select" is present but null, to show that a stored null reads as no value.
    std::shared_ptr<Blueprint> blueprint = KindBlueprints::Make(EntityType::BUILDING, 42,
                                                                {{"name", "Mill"},
                                                                 {"blueprint", "building_42"},
                                                                 {"sound_on_touch", "tap"},
                                                                 {"sound_on_select", Value()}},
                                                                {{"count", 1}});
};

TEST_F(EntityModelTest, CoreSharesInvariablesAndCopiesVariables) {
    auto a = NewCore(*blueprint, "a");
    auto b = NewCore(*blueprint, "b");
    EXPECT_EQ(a->iproperties, blueprint->InvariableProperties());
    EXPECT_EQ(a->iproperties, b->iproperties);
    // The write of 7 goes to a's own copy. If cores shared their variables, b and the blueprint
    // would read 7 as well instead of 1.
    a->Variable().SetItem("count", 7);
    EXPECT_EQ(b->Variable().Item("count").AsInt32(), 1);
    EXPECT_EQ(blueprint->Variable().Item("count").AsInt32(), 1);

    EXPECT_EQ(a->Id(), Identity("a"));
    EXPECT_EQ(a->DefinitionId(), 42);
    EXPECT_EQ(a->Name(), "Mill");
    EXPECT_EQ(a->BlueprintName(), "building_42");
    EXPECT_EQ(a->SoundOnTouch(), "tap");
    EXPECT_EQ(a->SoundOnSelect(), std::nullopt);
    EXPECT_EQ(a->Type(), EntityType::CORE);
    EXPECT_EQ(a->AllTypes(), EntityType::CORE);
    EXPECT_EQ(&a->Core(), a.get());
}

TEST_F(EntityModelTest, BadPropertiesNameTheKey) {
    // One blueprint sets up two failures: "name" is absent, and "blueprint" is present but holds
    // an Int32 where a string is wanted.
    auto noName = KindBlueprints::Make(EntityType::BUILDING, 1, {{"blueprint", 5}});
    auto core = NewCore(*noName);
    try {
        core->Name();
        FAIL() << "no error";
    } catch (const KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("'name'"), std::string::npos) << e.what();
    }
    try {
        core->BlueprintName();
        FAIL() << "no error";
    } catch (const InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "Property 'blueprint' holds Int32, not String.");
    }
    // Without a definition id the failure comes while the core is being built, not at a later
    // read.
    auto noDid = std::make_shared<Blueprint>();
    EXPECT_THROW(NewCore(*noDid), KeyNotFoundException);
}

TEST_F(EntityModelTest, PropertyBagReads) {
    auto bag = Dictionary::Create();
    ReadWriteIndexer view(bag);
    // 4000000000 is above the int32 maximum but below 4294967295, so it fits a uint32 read. The
    // next value, 2^32 = 4294967296, is one past that limit and must overflow rather than wrap to
    // 0.
    bag->Set("hub_did", uint64_t{4000000000});
    bag->Set("big", uint64_t{1} << 32);
    bag->Set("int", 3);
    bag->Set("empty", Value());
    bag->Set("text", "x");

    EXPECT_EQ(PropertyBag::Get<uint32_t>(view, "hub_did"), 4000000000u);
    EXPECT_THROW(PropertyBag::Get<uint32_t>(view, "big"), OverflowException);
    // The value 3 would fit, but it is stored as Int32. The unsigned read narrows a stored UInt64
    // and does not convert from a signed kind.
    EXPECT_THROW(PropertyBag::Get<uint32_t>(view, "int"), InvalidCastException);
    EXPECT_THROW(PropertyBag::Get<int32_t>(view, "empty"), InvalidCastException);
    EXPECT_THROW(PropertyBag::Get<int32_t>(view, "absent"), KeyNotFoundException);
    // The nullable read treats null and absent alike. The required variant below still insists
    // that the key exists, and a value of the wrong kind throws even from a nullable read.
    EXPECT_EQ(PropertyBag::GetNullable<int32_t>(view, "empty"), std::nullopt);
    EXPECT_EQ(PropertyBag::GetNullable<int32_t>(view, "absent"), std::nullopt);
    EXPECT_THROW(PropertyBag::GetNullableRequired<int32_t>(view, "absent"), KeyNotFoundException);
    EXPECT_EQ(PropertyBag::GetOr<int32_t>(view, "empty", 9), 9);
    EXPECT_THROW(PropertyBag::GetNullable<int32_t>(view, "text"), InvalidCastException);
    EXPECT_THROW(PropertyBag::GetObject<Identity>(view, "text"), InvalidCastException);
    EXPECT_EQ(PropertyBag::GetObject<Identity>(view, "empty"), nullptr);
    EXPECT_TRUE(PropertyBag::ToValue(std::optional<uint64_t>()).IsNull());
    EXPECT_EQ(PropertyBag::ToValue(std::optional<uint64_t>(5)).Kind(), ValueKind::UInt64);
}

TEST_F(EntityModelTest, DecoratorsRegisterOncePerClassInOrder) {
    auto core = NewCore(*blueprint);
    auto first = EntityDecorator::Make<Probe<2>>(*core);
    auto other = EntityDecorator::Make<Probe<8>>(*first);  // reaches the core through a decorator
    // A second instance is built first and then discarded because its class is already registered;
    // the caller gets the earlier handle. Hence the journal ends in "make2", "drop2", and
    // constructors of decorators must tolerate being run for an object that is thrown away.
    auto again = EntityDecorator::Make<Probe<2>>(*core);
    EXPECT_EQ(again, first);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"make2", "reg2", "make8", "reg8", "make2", "drop2"}));
    ASSERT_EQ(core->Decorators().size(), 2u);
    EXPECT_EQ(core->Decorators()[0], first.get());
    EXPECT_EQ(core->Decorators()[1], other.get());
    // The types are or-ed together: 1 for the core, 2 and 8 for the probes, giving 11. Asking
    // through a decorator gives the same total, while Type() stays the decorator's own.
    EXPECT_EQ(static_cast<int32_t>(core->AllTypes()), 11);
    EXPECT_EQ(static_cast<int32_t>(other->AllTypes()), 11);
    EXPECT_EQ(other->Type(), static_cast<EntityType>(8));

    journal.clear();
    auto data = Dictionary::Create();
    // Saving starts from one decorator and loading from the other, yet both runs visit every
    // registered decorator in registration order.
    first->Serialize(data);
    other->Deserialize(data);
    EXPECT_EQ(journal, (std::vector<std::string>{"save2", "save8", "load2", "load8"}));
    EXPECT_EQ(data->Keys(), (std::vector<std::string>{"p2", "p8"}));
}

TEST_F(EntityModelTest, GetDecoratorMakesAMissingOneOnceWithAWarning) {
    auto core = NewCore(*blueprint);
    auto probe = EntityDecorator::Make<Probe<2>>(*core);
    // Asking whether a decorator exists must not create it; the lookup on the next line does. The
    // second lookup goes through the core and finds the same instance, so only one warning is
    // logged.
    EXPECT_FALSE(probe->HasDecorator<VendingDecorator>());
    auto made = probe->GetDecorator<VendingDecorator>();
    auto again = core->GetDecorator<VendingDecorator>();
    EXPECT_EQ(made, again);
    EXPECT_TRUE(core->HasDecorator<VendingDecorator>());
    EXPECT_EQ(
        logs.Texts(platform::LogLevel::Warning),
        (std::vector<std::string>{"Could not find Entity decorator of type VendingDecorator"}));
    EXPECT_EQ(core->GetDecorator<Probe<2>>(), probe);
    EXPECT_EQ(logs.Texts(platform::LogLevel::Warning).size(), 1u);
}

TEST_F(EntityModelTest, HandlesKeepTheCoreAndItsDecoratorsAlive) {
    auto core = NewCore(*blueprint);
    auto probe = EntityDecorator::Make<Probe<2>>(*core);
    std::weak_ptr<CoreEntity> watch = core;
    // From here the probe's handle is the only owner left, and it must keep the whole core alive,
    // not just the decorator. Releasing it below destroys both.
    core.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(probe->DefinitionId(), 42);
    EXPECT_EQ(probe->Self().get(), static_cast<EntityDecorator*>(probe.get()));
    probe.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(journal.back(), "drop2");
}

// An override answers through the Entity interface too; other decorators keep the core's answer.
TEST_F(EntityModelTest, PurchasableOverridesTheTouchSound) {
    auto debris = KindBlueprints::Make(
        EntityType::DEBRIS, 7, {{"sound_on_touch", "tap"}, {"sound_on_touch_error", "Error"}});
    auto core = NewCore(*debris);
    auto purchasable = EntityDecorator::Make<PurchasableDecorator>(*core);
    auto probe = EntityDecorator::Make<Probe<2>>(*core);
    // Calls go through the base reference to prove that the override is virtual and does not
    // merely hide the core's method.
    Entity& asEntity = *purchasable;
    EXPECT_TRUE(purchasable->Purchased());
    EXPECT_EQ(asEntity.SoundOnTouch(), "tap");
    // Once not purchased, the decorator answers with "sound_on_touch_error". The core and the
    // probe still say "tap", since the override changes no shared property.
    purchasable->SetPurchased(false);
    EXPECT_EQ(asEntity.SoundOnTouch(), "Error");
    EXPECT_EQ(probe->SoundOnTouch(), "tap");
    EXPECT_EQ(core->SoundOnTouch(), "tap");
}

}  // namespace
}  // namespace town

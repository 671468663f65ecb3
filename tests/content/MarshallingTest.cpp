// Kind marshallers: the properties each kind gets from a definition, their defaults, values
// taken as stored, and the definitions they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AmountDictionary.h"
#include "content/Blueprint.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Identity.h"
#include "platform/engine/Vector2.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "world/behaviours/KindStates.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/Simulated.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Expected once, as the sole warning, from unit and wanderer definitions that have no idle block.
constexpr const char* kIdleWarning = "No values specified for idling. Using default values";

// The text must hold a JSON object at the top, since the callers go on to use the result as a
// dictionary.
DictPtr Parse(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// The minimal definition of each kind: every required key and nothing optional.
const std::map<std::string, std::string> kMinimal = {
    {"building",
     R"({"type": "building", "did": 1, "name": "Hut", "width": 3, "height": 2,
         "build_time": 99, "build_timer_duration": 1.5})"},
    {"annex",
     R"({"type": "annex", "did": 2, "name": "Shed", "width": 2, "height": 1,
         "build_time": 99, "build_timer_duration": 1.5})"},
    {"debris",
     R"({"type": "debris", "did": 3, "name": "Rock", "width": 1, "height": 2, "clear_time": 8,
         "cost": {"3": 10}, "timer_duration": 2.0, "clearing_reward": {"resources": {"5": 1}}})"},
    {"landmark", R"({"type": "landmark", "did": 4, "name": "Tower", "width": 4, "height": 5})"},
    {"unit",
     R"({"type": "unit", "did": 5, "name": "Ann", "width": 1, "height": 1, "speed": 2.5,
         "timer_duration": 4.0})"},
    {"worker",
     R"({"type": "worker", "did": 6, "name": "Bob", "width": 2, "height": 3, "speed": 1.5})"},
    {"wanderer",
     R"({"type": "wanderer", "did": 7, "name": "Cat", "width": 1, "height": 1, "speed": 3.0,
         "hide_duration": 12})"},
    {"treasure",
     R"({"type": "treasure", "did": 8, "name": "Chest", "width": 1, "height": 1,
         "clear_time": 20, "timer_duration": 1.0, "clearing_reward": {"resources": {"3": 5}}})"},
};

// The minimal definition of kind with the entries of extra laid over it (null removes a key).
DictPtr Definition(const std::string& kind, const std::string& extra = "{}") {
    // Parsed anew on each call, so changes made by one case do not reach the next. An unknown kind
    // makes at throw.
    DictPtr data = Parse(kMinimal.at(kind));
    DictPtr overlay = Parse(extra);
    for (const auto& [key, value] : *overlay) {
        // Removal needs both the leading dash and a null value: {"-cost": null} takes "cost" out,
        // while {"resident": null} stores a null under "resident". The two differ for the
        // marshallers, which treat a missing key and a null in different ways.
        if (value.IsNull() && key.starts_with("-"))
            data->Remove(key.substr(1));
        else
            data->Set(key, value);
    }
    return data;
}

// Every class-wide table the marshallers and the registry's constructor touch.
struct RegistryState {
    // The member initialisers take the snapshot when the object is built, so it has to exist
    // before a test changes the tables. The two registries are copied as maps.
    std::map<std::string, EntityManager::Marshaller> typeRegistry = EntityManager::TypeRegistry;
    std::map<std::string, EntityManager::AssetsInitializer> assets =
        EntityManager::AssetsInitializerTypeRegistry;
    bool mustRegenerate = EntityManager::MustRegenerateStates;
    DictPtr spread = EntityManager::_pBpSpreadData;
    // These are copies of shared pointers. They keep the former tables alive while a test installs
    // others, but a change made inside a table would not be undone by Restore.
    std::vector<StateActionTablePtr> actions = {
        EntityManager::BuildingActions, EntityManager::AnnexActions,
        EntityManager::DebrisActions,   EntityManager::LandmarkActions,
        EntityManager::ResidentActions, EntityManager::TreasureActions,
        EntityManager::WorkerActions,   EntityManager::WandererActions};
    // Kept in the same kind order as the actions, because Restore walks both lists with one index.
    std::vector<StateActionMachinePtr> machines = {
        EntityManager::BuildingMachine, EntityManager::AnnexMachine,
        EntityManager::DebrisMachine,   EntityManager::LandmarkMachine,
        EntityManager::UnitMachine,     EntityManager::TreasureMachine,
        EntityManager::WorkerMachine,   EntityManager::WandererMachine};
    double factors[6] = {
        ResourceManager::CONSTRUCTION_TIME_FACTOR, ResourceManager::CONSTRUCTION_COMPRESSION_BASE,
        ResourceManager::RENT_TIME_FACTOR,         ResourceManager::RENT_COMPRESSION_BASE,
        ResourceManager::DEBRIS_TIME_FACTOR,       ResourceManager::DEBRIS_COMPRESSION_BASE};

    // Writes the snapshot back when called. No destructor does it, so a fixture that holds this
    // must call Restore itself.
    void Restore() const {
        EntityManager::TypeRegistry = typeRegistry;
        EntityManager::AssetsInitializerTypeRegistry = assets;
        EntityManager::MustRegenerateStates = mustRegenerate;
        EntityManager::_pBpSpreadData = spread;
        // The order has to match the actions list above entry by entry. Swapping two lines here
        // would give one kind another kind's table without a compile error.
        StateActionTablePtr* actionFields[] = {
            &EntityManager::BuildingActions, &EntityManager::AnnexActions,
            &EntityManager::DebrisActions,   &EntityManager::LandmarkActions,
            &EntityManager::ResidentActions, &EntityManager::TreasureActions,
            &EntityManager::WorkerActions,   &EntityManager::WandererActions};
        StateActionMachinePtr* machineFields[] = {
            &EntityManager::BuildingMachine, &EntityManager::AnnexMachine,
            &EntityManager::DebrisMachine,   &EntityManager::LandmarkMachine,
            &EntityManager::UnitMachine,     &EntityManager::TreasureMachine,
            &EntityManager::WorkerMachine,   &EntityManager::WandererMachine};
        // One loop serves both lists because each has an entry for the same eight kinds. A kind
        // added to one list has to be added to the other and to both field arrays.
        for (size_t i = 0; i < actions.size(); ++i) {
            *actionFields[i] = actions[i];
            *machineFields[i] = machines[i];
        }
        // The positions follow the initialiser of factors: a time factor and then its base, for
        // construction, rent and debris in turn.
        ResourceManager::CONSTRUCTION_TIME_FACTOR = factors[0];
        ResourceManager::CONSTRUCTION_COMPRESSION_BASE = factors[1];
        ResourceManager::RENT_TIME_FACTOR = factors[2];
        ResourceManager::RENT_COMPRESSION_BASE = factors[3];
        ResourceManager::DEBRIS_TIME_FACTOR = factors[4];
        ResourceManager::DEBRIS_COMPRESSION_BASE = factors[5];
    }
};

// Each test gets a new registry with regenerated state tables and known rush price factors.
// Marshal then runs a definition through the function registered for its type, and the checks read
// the resulting blueprint's properties.
class MarshallingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Validation starts switched off. Tests that need it set it themselves, since it adds log
        // lines and assertions.
        KXSettings::AssertDataValidity = false;
        logs_.emplace();
        // Fresh state tables and machines from the kinds' own setups.
        EntityManager::MustRegenerateStates = true;
        // The flag above must be set before this, because constructing the registry builds the
        // tables and machines.
        mgr_ = std::make_unique<EntityManager>(false);
        // Rush prices that differ by kind of wait: a mix-up between them shows.
        ResourceManager::CONSTRUCTION_TIME_FACTOR = 1.0;
        // The expected prices agree with the factor times the logarithm of the seconds plus one:
        // 99 s gives 100, which is 10 squared, 7 s gives 8, which is 2 cubed, and 8 s gives 9,
        // which is 3 squared. A wait of 0 costs 0.
        ResourceManager::CONSTRUCTION_COMPRESSION_BASE = 10.0;  // 99 s -> 2
        ResourceManager::RENT_TIME_FACTOR = 1.0;
        ResourceManager::RENT_COMPRESSION_BASE = 2.0;  // 7 s -> 3
        ResourceManager::DEBRIS_TIME_FACTOR = 1.0;
        ResourceManager::DEBRIS_COMPRESSION_BASE = 3.0;  // 8 s -> 2
    }
    void TearDown() override {
        // The registry goes away before the static tables it worked with are put back.
        mgr_.reset();
        saved_.Restore();
    }

    // The marshaller is picked by the definition's own "type" word. A definition without a
    // registered type fails at this lookup, before a marshaller runs.
    std::shared_ptr<Blueprint> Marshal(const DictPtr& data) {
        return EntityManager::TypeRegistry.at(data->Get("type").AsString())(data, *mgr_);
    }

    StaticStateGuard guard_;
    // Filled in when the fixture is constructed, ahead of SetUp, so it holds the tables as they
    // were before this test's registry was made.
    RegistryState saved_;
    std::unique_ptr<EntityManager> mgr_;
    // Optional so that a test can start a new capture with emplace. The old capture is destroyed
    // before the new one is built, so the two do not overlap.
    std::optional<LogCapture> logs_;
};

// Property readers for the checks below.
const Value& Prop(const Blueprint& bp, std::string_view key) { return bp.Invariable().Item(key); }
// True for a key stored with a null value as well. Together with Prop it separates a property set
// to null from one that was not set.
bool Has(const Blueprint& bp, std::string_view key) { return bp.Invariable().ContainsKey(key); }
// Returns a copy of the amounts. The property must hold a Cost, because the pointer is followed
// without a check, so tests ask Has first where the cost may be missing.
AmountMap Amounts(const Blueprint& bp, std::string_view key) {
    return *bp.InvariableObject<Cost>(key)->ResourceAmounts();
}
// Needs a value that is a list. A missing or null property is not the same as an empty list here.
std::vector<Value> Items(const Value& list) { return list.AsList()->Items(); }
// Returns void so that ASSERT can be used. A missing box ends this helper alone, and the calling
// test goes on with its next check.
void ExpectBox(const Blueprint& bp, std::string_view key, float xmax, float ymax) {
    auto box = bp.InvariableObject<AlignedBox>(key);
    ASSERT_NE(box, nullptr) << key;
    EXPECT_EQ(box->xmin, 0.0f) << key;
    EXPECT_EQ(box->xmax, xmax) << key;
    EXPECT_EQ(box->ymin, 0.0f) << key;
    EXPECT_EQ(box->ymax, ymax) << key;
}

TEST_F(MarshallingTest, EveryKindGetsTheCommonDefaultsAndItsOwnStates) {
    struct Kind {
        const char* word;
        EntityType type;
        StateActionTablePtr actions;
        StateActionMachinePtr machine;
        const char* start;
        float width;
        float height;
    };
    // Built inside the test, after SetUp has regenerated the tables, so the pointers are the ones
    // the marshallers hand out. Width and height repeat the numbers in kMinimal.
    const Kind kinds[] = {
        {"building", EntityType::BUILDING, EntityManager::BuildingActions,
         EntityManager::BuildingMachine, "placing", 3, 2},
        {"annex", EntityType::ANNEX, EntityManager::AnnexActions, EntityManager::AnnexMachine,
         "placing", 2, 1},
        {"debris", EntityType::DEBRIS, EntityManager::DebrisActions, EntityManager::DebrisMachine,
         "inactive", 1, 2},
        {"landmark", EntityType::LANDMARK, EntityManager::LandmarkActions,
         EntityManager::LandmarkMachine, "inactive", 4, 5},
        {"unit", EntityType::RESIDENT, EntityManager::ResidentActions, EntityManager::UnitMachine,
         "idle", 1, 1},
        {"worker", EntityType::WORKER, EntityManager::WorkerActions, EntityManager::WorkerMachine,
         "idle", 2, 3},
        {"wanderer", EntityType::WANDERER, EntityManager::WandererActions,
         EntityManager::WandererMachine, "hidden", 1, 1},
        {"treasure", EntityType::TREASURE, EntityManager::TreasureActions,
         EntityManager::TreasureMachine, "buried", 1, 1},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.word);
        std::shared_ptr<Blueprint> bp = Marshal(Definition(kind.word));
        const std::string name = Prop(*bp, "name").AsString();
        EXPECT_EQ(bp->PrimaryType(), kind.type);
        // The name is put together from the word and the did, so the minimal building with did 1
        // must carry "building_1".
        EXPECT_EQ(Prop(*bp, "blueprint"),
                  Value(std::string(kind.word) + "_" + Prop(*bp, "did").ToString()));
        EXPECT_EQ(Prop(*bp, "sound_on_select"), Value("SelectSimulated"));
        EXPECT_EQ(Prop(*bp, "sound_on_touch"), Value("TouchSimulated"));
        EXPECT_EQ(Prop(*bp, "sound_on_touch_error"), Value("Error"));
        EXPECT_EQ(Prop(*bp, "thought_display_movement"), Value(true));
        EXPECT_FALSE(Has(*bp, "disabled"));
        EXPECT_TRUE(Prop(*bp, "dropshadow").IsNull());
        // The flipped box swaps the sides: a building of 3 by 2 has a footprint reaching to (3, 2)
        // and a flipped one reaching to (2, 3).
        ExpectBox(*bp, "footprint", kind.width, kind.height);
        ExpectBox(*bp, "footprint.flip", kind.height, kind.width);
        // Without limits in the definition the property is still an empty map, not a missing one,
        // and asking for a level gives no limit instead of 0.
        EXPECT_TRUE(bp->InvariableObject<AmountMap>("instance_limit")->empty());
        EXPECT_EQ(bp->GetInstanceLimitByLevel(5), std::nullopt);

        // Checked first because the next comparison would also hold if both pointers were null.
        ASSERT_NE(kind.machine, nullptr);
        // Compares addresses: the blueprint must share the kind's machine and not carry a copy of
        // it.
        EXPECT_EQ(bp->InvariableObject<StateActionMachine>("machine").get(), kind.machine.get());
        // The first action is the table's own entry for the kind's start state, so a building
        // begins in "placing" and a wanderer in "hidden".
        EXPECT_EQ(bp->InvariableObject<Simulated::StateAction>("action"),
                  kind.actions->at(kind.start));
    }
}

// Each case lays a few keys over the minimal definition, optionally merges sheet values, marshals
// the result and checks the properties that depend on those keys.
TEST_F(MarshallingTest, DefinitionsGiveTheirKindsProperties) {
    struct Case {
        const char* name;
        const char* kind;
        const char* extra;
        std::function<void(const DictPtr&)> sheet;  // sheet values laid over the definition
        std::function<void(const Blueprint&)> check;
        // Left null, the case expects no warnings at all, so an unexpected one fails it.
        const char* warning = nullptr;
    };
    // For cases that take their values from the definition alone.
    const auto noSheet = [](const DictPtr&) {};
    const Case cases[] = {
        {"building, build time 0", "building",
         R"({"build_time": 0, "-build_timer_duration": null})", noSheet,
         [](const Blueprint& bp) {
             // With a build time of 0 the timer duration may be missing and is not stored. The
             // same key missing beside a build time of 99 is refused in the test of refused
             // definitions.
             EXPECT_EQ(Prop(bp, "time.build"), Value(uint64_t{0}));
             EXPECT_FALSE(Has(bp, "build_timer_duration"));
             EXPECT_EQ(Amounts(bp, "build_rush_cost"), (AmountMap{{2, 0}}));
         }},
        {"building, build time 99", "building", "{}", noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Prop(bp, "time.build"), Value(uint64_t{99}));
             EXPECT_EQ(Prop(bp, "build_timer_duration"), Value(1.5f));
             // The cost has a single entry under key 2, and 99 s comes to 2 with the construction
             // base of 10. The rent or debris base would give another number.
             EXPECT_EQ(Amounts(bp, "build_rush_cost"), (AmountMap{{2, 2}}));
             EXPECT_EQ(Prop(bp, "immobile"), Value(true));
             EXPECT_EQ(Prop(bp, "has_move_in"), Value(false));
             EXPECT_EQ(Prop(bp, "stashable"), Value(true));
             EXPECT_EQ(Prop(bp, "level.minimum"), Value(1));
             // The count sits among the variable properties, unlike the others here, since it is
             // meant to differ between uses of the blueprint.
             EXPECT_EQ(bp.Variable().Item("busy_annex_count"), Value(0));
             EXPECT_TRUE(Prop(bp, "completion_reward").IsNull());
             EXPECT_FALSE(Has(bp, "time.upgrade"));
             EXPECT_FALSE(Has(bp, "pet"));
             auto poi = bp.InvariableObject<platform::Vector2>("point_of_interest");
             EXPECT_EQ(poi->x, 0.0f);
             EXPECT_EQ(poi->y, 0.0f);
         }},
        {"building, no product", "building", "{}", noSheet,
         [](const Blueprint& bp) {
             // Without a product the three keys are present and null, while the rush cost below is
             // left out. Code that reads these properties has to expect both forms.
             for (const char* key : {"time.production", "product", "product.amount"}) {
                 EXPECT_TRUE(Has(bp, key)) << key;
                 EXPECT_TRUE(Prop(bp, key).IsNull()) << key;
             }
             EXPECT_FALSE(Has(bp, "rent_rush_cost"));
         }},
        {"building, product", "building",
         R"({"product": {"resources": {"3": 4}}, "rent_time": 7, "rent_timer_duration": 2.0})",
         noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Prop(bp, "time.production"), Value(uint64_t{7}));
             EXPECT_EQ(Prop(bp, "rent_timer_duration"), Value(2.0f));
             EXPECT_NE(bp.InvariableObject<RewardDefinition>("product"), nullptr);
             EXPECT_EQ(Prop(bp, "rent_rushable"), Value(true));
             // The rent time of 7 s gives 3 with the rent base of 2.
             EXPECT_EQ(Amounts(bp, "rent_rush_cost"), (AmountMap{{2, 3}}));
         }},
        {"building, shunt target and sheet crafting menu", "building",
         R"({"shunt_crafting_to_did": 9, "crafting_timer_duration": 3.0})",
         [](const DictPtr& data) {
             // The table is static and stays in place for the cases that follow, but they do not
             // call the merge, so the row reaches this case alone. TearDown puts the former table
             // back.
             EntityManager::_pBpSpreadData = Dictionary::Create();
             DictPtr row = Dictionary::Create();
             row->Set("crafting_menu", int32_t{3});
             // The merge finds the row by type and did, so the key has to be building_1 to match
             // the minimal building.
             EntityManager::_pBpSpreadData->Set("building_1", row);
             EntityManager::OverwriteBlueprintDataWithSpread(data);
         },
         [](const Blueprint& bp) {
             // The menu is accepted because the sheet row holds it as an int32_t. The same number
             // written in the JSON definition is refused in a later test.
             EXPECT_EQ(Prop(bp, "crafting_menu"), Value(int32_t{3}));
             EXPECT_EQ(Prop(bp, "crafting_timer_duration"), Value(3.0f));
             EXPECT_EQ(Prop(bp, "shunts_crafting"), Value(true));
         }},
        {"building, shunt target without crafting menu", "building",
         R"({"shunt_crafting_to_did": 9})", noSheet,
         [](const Blueprint& bp) {
             // The shunt target has no effect by itself: without a crafting menu neither property
             // is set.
             EXPECT_FALSE(Has(bp, "crafting_menu"));
             EXPECT_FALSE(Has(bp, "shunts_crafting"));
         }},
        {"building, resident null", "building", R"({"resident": null, "residents": [1, 2]})",
         noSheet, [](const Blueprint& bp) { EXPECT_TRUE(Items(Prop(bp, "residents")).empty()); }},
        {"building, resident 7", "building", R"({"resident": 7})", noSheet,
         [](const Blueprint& bp) {
             // A single resident is stored as a list of one, so readers of the blueprint deal with
             // one form.
             EXPECT_EQ(Items(Prop(bp, "residents")), std::vector<Value>{Value(7)});
         }},
        {"building, resident 7 beats residents", "building",
         R"({"resident": 7, "residents": [1, 2]})", noSheet,
         [](const Blueprint& bp) {
             // The single field wins and the list is ignored, not joined to it. The null resident
             // above also wins over the list, and leaves it empty.
             EXPECT_EQ(Items(Prop(bp, "residents")), std::vector<Value>{Value(7)});
         }},
        {"building, residents only", "building", R"({"residents": [1, 2]})", noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Items(Prop(bp, "residents")), (std::vector<Value>{Value(1), Value(2)}));
         }},
        {"building, no residents", "building", "{}", noSheet,
         [](const Blueprint& bp) { EXPECT_TRUE(Items(Prop(bp, "residents")).empty()); }},
        {"building, vendor", "building", R"({"vendor_id": 4})", noSheet,
         [](const Blueprint& bp) {
             // Only the vendor is given, so the two times are defaults. Without a vendor, as in
             // the next vendor case, none of the three keys is set.
             EXPECT_EQ(Prop(bp, "vendor_id"), Value(int32_t{4}));
             EXPECT_EQ(Prop(bp, "restock_time"), Value(uint64_t{3600}));
             EXPECT_EQ(Prop(bp, "special_time"), Value(uint64_t{86400}));
         }},
        {"building, no vendor", "building", "{}", noSheet,
         [](const Blueprint& bp) {
             for (const char* key : {"vendor_id", "restock_time", "special_time"})
                 EXPECT_FALSE(Has(bp, key)) << key;
         }},
        {"unit, hungry without idle or wishing", "unit", R"({"time.hungry": 100})", noSheet,
         [](const Blueprint& bp) {
             // Both groups are defaults: the idle values because the definition has no idle block,
             // and the wish values because it gives time.hungry without a wishing block.
             EXPECT_EQ(Prop(bp, "idle.cooldown.min"), Value(10));
             EXPECT_EQ(Prop(bp, "idle.cooldown.max"), Value(45));
             EXPECT_EQ(Prop(bp, "idle.duration.min"), Value(3));
             EXPECT_EQ(Prop(bp, "idle.duration.max"), Value(15));
             EXPECT_EQ(Prop(bp, "wish_cooldown_min"), Value(5));
             EXPECT_EQ(Prop(bp, "wish_cooldown_max"), Value(30));
             EXPECT_EQ(Prop(bp, "wish_duration"), Value(60));
         },
         kIdleWarning},
        {"unit, idle and wishing given", "unit",
         R"({"time.hungry": 100, "idle": {"cooldown": {"min": 1, "max": 2},
             "duration": {"min": 3, "max": 4}},
             "wishing": {"wish_cooldown_min": 7, "wish_cooldown_max": 8, "wish_duration": 9}})",
         noSheet,
         [](const Blueprint& bp) {
             // The nested idle block is flattened into dotted keys, so cooldown and min become
             // "idle.cooldown.min", while the wishing entries keep their own names.
             EXPECT_EQ(Prop(bp, "idle.cooldown.min"), Value(1));
             EXPECT_EQ(Prop(bp, "idle.duration.max"), Value(4));
             EXPECT_EQ(Prop(bp, "wish_cooldown_min"), Value(7));
             EXPECT_EQ(Prop(bp, "wish_duration"), Value(9));
         }},
        {"unit, neither wishing nor hunger", "unit", "{}", noSheet,
         [](const Blueprint& bp) {
             // The wish values depend on hunger or a wishing block. With neither, the keys are
             // left out and no defaults are filled in.
             for (const char* key : {"wish_cooldown_min", "wish_cooldown_max", "wish_duration"})
                 EXPECT_FALSE(Has(bp, key)) << key;
         },
         kIdleWarning},
        {"unit, no costume and no sound lists", "unit", R"({"default_costume_did": -1})", noSheet,
         [](const Blueprint& bp) {
             // A did of -1 stands for no costume and is stored as null. The next case shows that 0
             // is a real did and is kept.
             EXPECT_TRUE(Prop(bp, "default_costume_did").IsNull());
             EXPECT_EQ(Items(Prop(bp, "task_open_sounds")), std::vector<Value>{Value("OpenMenu")});
             EXPECT_EQ(Items(Prop(bp, "task_selected_sounds")),
                       std::vector<Value>{Value("TaskSelected")});
             // The default is a list holding 1 as a uint32_t, the same type that given entries are
             // converted to.
             EXPECT_EQ(Items(Prop(bp, "match_bonus_paytables")),
                       std::vector<Value>{Value(uint32_t{1})});
             // A unit's speed is kept twice: the fixed base_speed and the variable speed, which
             // both start at the 2.5 of the definition.
             EXPECT_EQ(Prop(bp, "base_speed"), Value(2.5f));
             EXPECT_EQ(bp.Variable().Item("speed"), Value(2.5f));
             EXPECT_EQ(Prop(bp, "immobile"), Value(false));
             EXPECT_EQ(Prop(bp, "wish_table_did"), Value(-1));
             EXPECT_TRUE(Prop(bp, "join_paytables").IsNull());
             EXPECT_TRUE(Prop(bp, "favorite_reward").IsNull());
             EXPECT_EQ(Prop(bp, "go_home_exempt"), Value(false));
         },
         kIdleWarning},
        {"unit, costume and lists given", "unit",
         R"({"default_costume_did": 0, "task_open_sounds": ["a", "b"],
             "match_bonus_paytables": [4, 5], "join_paytables": false})",
         noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Prop(bp, "default_costume_did"), Value(0));
             EXPECT_EQ(Items(Prop(bp, "task_open_sounds")),
                       (std::vector<Value>{Value("a"), Value("b")}));
             // The given list replaces the default of 1 instead of being added to it.
             EXPECT_EQ(Items(Prop(bp, "match_bonus_paytables")),
                       (std::vector<Value>{Value(uint32_t{4}), Value(uint32_t{5})}));
             // The value is taken as stored, even a false where a reader may expect something
             // else.
             EXPECT_EQ(Prop(bp, "join_paytables"), Value(false));
         },
         kIdleWarning},
        {"annex, hub did", "annex", R"({"hub_info": {"did": 20}, "hub": "abc"})", noSheet,
         [](const Blueprint& bp) {
             // The did in hub_info is used ahead of the plain "hub" text, which is then ignored.
             // One of hub_did and hub_id is set, not both.
             EXPECT_EQ(Prop(bp, "hub_did"), Value(uint64_t{20}));
             EXPECT_FALSE(Has(bp, "hub_id"));
         }},
        {"annex, hub id in hub info", "annex", R"({"hub_info": {"id": "h1", "did": 20}})", noSheet,
         [](const Blueprint& bp) {
             // Within hub_info an id is preferred to a did, so the 20 does not appear anywhere.
             EXPECT_EQ(bp.InvariableObject<Identity>("hub_id")->Describe(), "h1");
             EXPECT_FALSE(Has(bp, "hub_did"));
         }},
        {"annex, hub text", "annex", R"({"hub": "abc"})", noSheet,
         [](const Blueprint& bp) {
             // The plain text is the last choice, used here because there is no hub_info.
             EXPECT_EQ(bp.InvariableObject<Identity>("hub_id")->Describe(), "abc");
             EXPECT_FALSE(Has(bp, "hub_did"));
             EXPECT_EQ(bp.InvariableObject<StateActionMachine>("machine").get(),
                       EntityManager::AnnexMachine.get());
         }},
        {"debris", "debris", "{}", noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Prop(bp, "time.clear"), Value(uint64_t{8}));
             // The JSON key "3" is text and becomes the number 3 in the amounts.
             EXPECT_EQ(Amounts(bp, "cost"), (AmountMap{{3, 10}}));
             // The clear time of 8 s comes to 2 with the debris base of 3. The rent base of 2
             // would give a little over 3.
             EXPECT_EQ(Amounts(bp, "clear_rush_cost"), (AmountMap{{2, 2}}));
             EXPECT_NE(bp.InvariableObject<RewardDefinition>("clearing_reward"), nullptr);
         }},
        {"treasure", "treasure", R"({"is_waypoint": true})", noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Prop(bp, "time.clear"), Value(uint64_t{20}));
             EXPECT_EQ(Prop(bp, "quick_clear"), Value(false));
             EXPECT_EQ(Prop(bp, "is_waypoint"), Value(true));
         }},
        {"worker", "worker", "{}", noSheet,
         [](const Blueprint& bp) {
             // A worker has the variable speed alone, unlike a unit, which also has base_speed.
             EXPECT_EQ(bp.Variable().Item("speed"), Value(1.5f));
             EXPECT_FALSE(Has(bp, "base_speed"));
         }},
        {"wanderer", "wanderer", "{}", noSheet,
         [](const Blueprint& bp) {
             EXPECT_EQ(Prop(bp, "hide_duration"), Value(12));
             // The optional flag is null when the definition leaves it out, and the idle defaults
             // and their warning are the same as a unit's.
             EXPECT_TRUE(Prop(bp, "disable_if_will_flee").IsNull());
             EXPECT_EQ(Prop(bp, "idle.cooldown.max"), Value(45));
         },
         kIdleWarning},
        {"landmark with point of interest and limits", "landmark",
         R"({"point_of_interest": {"x": 2, "y": -3}, "instance_limit": {"1": 2, "5": 4},
             "sound_on_touch": "Tap", "thought_display_movement": false})",
         noSheet,
         [](const Blueprint& bp) {
             auto poi = bp.InvariableObject<platform::Vector2>("point_of_interest");
             EXPECT_EQ(poi->x, 2.0f);
             EXPECT_EQ(poi->y, -3.0f);
             // The limit comes from the highest listed level that is not above the one asked for:
             // level 3 falls back to the entry for 1, giving 2, and level 9 to the entry for 5,
             // giving 4.
             EXPECT_EQ(bp.GetInstanceLimitByLevel(3), 2);
             EXPECT_EQ(bp.GetInstanceLimitByLevel(9), 4);
             EXPECT_EQ(Prop(bp, "sound_on_touch"), Value("Tap"));
             EXPECT_EQ(Prop(bp, "thought_display_movement"), Value(false));
         }},
    };
    // Valid definitions pass the readers' key and type assertions too.
    for (bool validating : {false, true}) {
        KXSettings::AssertDataValidity = validating;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (validating ? ", validating" : ""));
            // A new capture for each case, so a warning from the case before is not counted again.
            logs_.emplace();
            DictPtr data = Definition(c.kind, c.extra);
            // The sheet values have to be merged in before marshalling, because the marshaller
            // sees the definition alone.
            c.sheet(data);
            std::shared_ptr<Blueprint> bp = Marshal(data);
            c.check(*bp);
            // The whole list is compared, so a warning logged twice fails as well.
            const std::vector<std::string> warnings = logs_->Texts(LogLevel::Warning);
            if (c.warning)
                EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
            else
                EXPECT_TRUE(warnings.empty());
        }
    }
}

TEST_F(MarshallingTest, AnUnconvertibleTimeGivesZeroAndIsLogged) {
    // The text is present but is no number. That is milder than a missing clear_time, which makes
    // the marshaller throw.
    std::shared_ptr<Blueprint> bp = Marshal(Definition("debris", R"({"clear_time": "abc"})"));
    EXPECT_EQ(Prop(*bp, "time.clear"), Value(uint64_t{0}));
    bool logged = false;
    for (const std::string& line : logs_->Texts(LogLevel::Error))
        logged |= line.starts_with("Could not convert value to Uint64!\nKey=clear_time, Value=abc");
    EXPECT_TRUE(logged);
}

TEST_F(MarshallingTest, RefusedDefinitionsFailWithTheirKind) {
    // Hides the names of the exception types behind two values, so the cases can sit in one table.
    enum class Kind { InvalidCast, KeyNotFound };
    struct Case {
        const char* name;
        const char* kind;
        const char* extra;
        Kind error;
    };
    // The InvalidCast cases keep the key but give it a value of the wrong type: numbers are not
    // taken as booleans, nor the text "true". The KeyNotFound cases take a required key out,
    // except the last, where adding a product makes rent_time required.
    const Case cases[] = {
        {"crafting menu from JSON", "building",
         R"({"crafting_menu": 3, "crafting_timer_duration": 1.0})", Kind::InvalidCast},
        {"move-in as a number", "building", R"({"has_move_in": 1})", Kind::InvalidCast},
        {"worker spawner as text", "building", R"({"worker_spawner": "true"})", Kind::InvalidCast},
        {"waypoint as a number", "landmark", R"({"is_waypoint": 0})", Kind::InvalidCast},
        {"thought movement null", "unit", R"({"thought_display_movement": null})",
         Kind::InvalidCast},
        {"sound list with a number", "unit", R"({"task_selected_sounds": ["a", 2]})",
         Kind::InvalidCast},
        {"name as a number", "landmark", R"({"name": 5})", Kind::InvalidCast},
        {"debris without cost", "debris", R"({"-cost": null})", Kind::KeyNotFound},
        {"debris without clearing reward", "debris", R"({"-clearing_reward": null})",
         Kind::KeyNotFound},
        {"treasure without clear time", "treasure", R"({"-clear_time": null})", Kind::KeyNotFound},
        {"building without build time", "building", R"({"-build_time": null})", Kind::KeyNotFound},
        {"building without build timer", "building", R"({"-build_timer_duration": null})",
         Kind::KeyNotFound},
        {"no name", "worker", R"({"-name": null})", Kind::KeyNotFound},
        {"no width", "annex", R"({"-width": null})", Kind::KeyNotFound},
        {"product without rent time", "building", R"({"product": {"resources": {"3": 1}}})",
         Kind::KeyNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr data = Definition(c.kind, c.extra);
        // Two separate checks are needed because EXPECT_THROW takes the exception type at compile
        // time and cannot read it from the case.
        if (c.error == Kind::InvalidCast)
            EXPECT_THROW(Marshal(data), InvalidCastException);
        else
            EXPECT_THROW(Marshal(data), KeyNotFoundException);
    }
}

TEST_F(MarshallingTest, AResidentListIsReportedOnlyWhileValidating) {
    // The second line describes the blueprint by its kind and name, which is why the test sets
    // both properties on it by hand.
    const std::string expected =
        "Found list for field 'resident'. Did you mean to use the 'residents' field?\n"
        "Blueprint=BUILDING blueprint: Hut";
    for (bool validating : {false, true}) {
        SCOPED_TRACE(validating ? "validating" : "not validating");
        logs_.emplace();
        KXSettings::AssertDataValidity = validating;
        // An empty blueprint is enough, since MarshalResidentInfo is called directly and not
        // through a kind's marshaller.
        Blueprint bp;
        bp.Invariable().SetItem("type", static_cast<int32_t>(EntityType::BUILDING));
        bp.Invariable().SetItem("name", "Hut");
        // The list is no single resident either way.
        EXPECT_THROW(EntityManager::MarshalResidentInfo(bp, Parse(R"({"resident": [1, 2]})")),
                     InvalidCastException);
        // The exception comes in both rounds, but the hint must be logged in the validating round
        // and be absent in the other.
        EXPECT_EQ(logs_->Contains(LogLevel::Error, expected), validating);
    }
}

// A state made fresh for one table, so that dropping the table frees it.
class FreshState : public Simulated::StateAction {
  public:
    // The name is what ToString returns, which lets the test recognise the state after a
    // transition.
    explicit FreshState(std::string name) : name_(std::move(name)) {}
    // The overrides do nothing: the test follows the transitions and does not run the states.
    void Enter(Simulation&, Simulated&) override {}
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
    std::string ToString() const override { return name_; }

  private:
    std::string name_;
};

// Replaces the building table and machine with new ones: "placing" leads to "built".
void FreshBuildingStates() {
    auto table = std::make_shared<StateActionTable>();
    auto machine = std::make_shared<StateActionMachine>();
    for (const char* name : {"placing", "built"}) {
        auto state = std::make_shared<FreshState>(name);
        table->insert_or_assign(name, state);
        // The machine gets a plain pointer, while the table holds the shared one. The states
        // therefore live as long as the table does, and a machine that outlived its table would
        // point at freed states.
        machine->AddState(state.get());
    }
    // The one transition of the machine. Both ends are taken from the table, so they are the same
    // objects that were added as states above.
    machine->AddTransition(table->at("placing").get(), Command::TYPE::MOVE,
                           table->at("built").get());
    // Assigning here drops the static references to the previous table and machine. They survive
    // only if something else, such as a blueprint, still holds them.
    EntityManager::BuildingActions = table;
    EntityManager::BuildingMachine = machine;
}

TEST_F(MarshallingTest, BlueprintsKeepTheMachineTheyWereMarshalledWith) {
    FreshBuildingStates();
    // A plain pointer on purpose: a shared one would keep the first machine alive and hide a
    // blueprint that fails to do so.
    const StateActionMachine* first = EntityManager::BuildingMachine.get();
    std::shared_ptr<Blueprint> before = Marshal(Definition("building"));
    FreshBuildingStates();  // the first table and machine are now held by the blueprint alone
    std::shared_ptr<Blueprint> after = Marshal(Definition("building"));

    auto machine = before->InvariableObject<StateActionMachine>("machine");
    // The address kept earlier is compared but not followed. The blueprint made after the swap
    // must have the new machine instead.
    EXPECT_EQ(machine.get(), first);
    EXPECT_EQ(after->InvariableObject<StateActionMachine>("machine").get(),
              EntityManager::BuildingMachine.get());
    // The old machine's states are still alive and still lead where they did.
    auto start = before->InvariableObject<Simulated::StateAction>("action");
    Simulated::StateAction* next = nullptr;
    // Following a transition uses the old states themselves, which needs the blueprint to have
    // kept the table alive as well as the machine. ASSERT stops the test before next is used while
    // it is still null.
    ASSERT_TRUE(machine->Transition(start.get(), Command::TYPE::MOVE, next));
    EXPECT_EQ(next->ToString(), "built");
}

}  // namespace
}  // namespace town::test

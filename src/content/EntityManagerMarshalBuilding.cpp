// The building and annex marshallers with their production, crafting, vending, resident and hub
// parts.
#include <memory>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/MarshalReads.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Identity.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// Both times are the same for every vendor: MarshallBuilding stores them beside a vendor_id and
// does not look for them in the definition.
constexpr uint64_t kRestockTime = 3600;
constexpr uint64_t kSpecialTime = 86400;

// A stored boolean under key, or fallback when the key is absent.
bool StoredBoolOr(const DictPtr& data, std::string_view key, bool fallback) {
    // The fallback covers a missing key alone; a key that is present is always read through
    // StoredBool.
    return data->ContainsKey(key) ? MarshalReads::StoredBool(data, key) : fallback;
}

// Rent: with a product, its time, timer, reward and rush price; else the three keys null.
void MarshallProduction(Blueprint& blueprint, const DictPtr& data) {
    ReadWriteIndexer& properties = blueprint.Invariable();
    const Value* product = data->Find("product");
    // A missing product and a null one are treated alike. The early return leaves
    // rent_timer_duration, rent_rushable and rent_rush_cost unset, so code that needs them should
    // look at "product" first.
    if (!product || product->IsNull()) {
        properties.SetItem("time.production", Value());
        properties.SetItem("product", Value());
        properties.SetItem("product.amount", Value());
        return;
    }
    // One number feeds both the stored time and the rush price. An absent rent_time counts as 0
    // and does not cancel the rent.
    const uint64_t rentTime = MVUtils::LoadUlong(data, "rent_time", 0);
    properties.SetItem("time.production", rentTime);
    properties.SetItem("rent_timer_duration", MVUtils::LoadFloat(data, "rent_timer_duration"));
    properties.SetItem("product", Value::FromObject(RewardDefinition::FromObject(*product)));
    // Rent can be rushed unless the definition says otherwise.
    properties.SetItem("rent_rushable",
                       MarshalReads::OptionalBool(data, "rent_rushable").value_or(true));
    properties.SetItem("rent_rush_cost",
                       Value::FromObject(ResourceManager::CalculateRentRushCost(rentTime)));
}

// Crafting: only a building with a "crafting_menu", which must be stored as a 32-bit integer.
void MarshallCrafting(Blueprint& blueprint, const DictPtr& data) {
    // Without a menu none of the crafting properties are set, not even shunts_crafting, which
    // MarshallShuntedCraftingInfo would otherwise set to true or false.
    if (!data->ContainsKey("crafting_menu")) return;
    const Value& menu = MarshalReads::Stored(data, "crafting_menu");
    // The kind is checked before the first write, and the value is not converted: a menu stored as
    // text or as a 64-bit integer fails the whole definition.
    if (menu.Kind() != ValueKind::Int32)
        throw InvalidCastException("Unable to cast object of type '" +
                                   std::string(menu.KindName()) +
                                   "' to type 'Int32' (key 'crafting_menu').");
    ReadWriteIndexer& properties = blueprint.Invariable();
    properties.SetItem("crafting_menu", menu);
    properties.SetItem("crafting_timer_duration",
                       MVUtils::LoadFloat(data, "crafting_timer_duration"));
    MarshalReads::SetStoredTextIfPresent(blueprint, data, "crafted_icon");
    EntityManager::MarshallShuntedCraftingInfo(blueprint, data);
}

}  // namespace

// Serves buildings and, through MarshallAnnex, the shared part of annexes. A property added here
// therefore reaches both kinds.
std::shared_ptr<Blueprint> EntityManager::MarshallBuilding(const DictPtr& data,
                                                           EntityManager& mgr) {
    const int32_t width = MVUtils::LoadInt(data, "width");
    const int32_t height = MVUtils::LoadInt(data, "height");
    std::shared_ptr<Blueprint> blueprint = MarshallCommon(data, width, height, mgr);
    ReadWriteIndexer& properties = blueprint->Invariable();

    properties.SetItem("immobile", true);
    MarshalReads::SetStoredTextIfPresent(*blueprint, data, "portrait");
    // Absent flags do not all mean the same: has_move_in falls back to false, while stashable,
    // flippable and sellable fall back to true.
    properties.SetItem("has_move_in", StoredBoolOr(data, "has_move_in", false));
    properties.SetItem("stashable", StoredBoolOr(data, "stashable", true));
    properties.SetItem("flippable", StoredBoolOr(data, "flippable", true));
    properties.SetItem("sellable", StoredBoolOr(data, "sellable", true));

    const uint64_t buildTime = MVUtils::LoadUlong(data, "build_time", 0);
    properties.SetItem("time.build", buildTime);
    // The timer is read just for a build time other than zero, so a building that is built at once
    // may leave it out. The rush price below is worked out in both cases.
    if (buildTime != 0)
        properties.SetItem("build_timer_duration",
                           MVUtils::LoadFloat(data, "build_timer_duration"));
    properties.SetItem(
        "build_rush_cost",
        Value::FromObject(ResourceManager::CalculateConstructionRushCost(buildTime)));
    // Here absent and zero differ. Without upgrade_time neither property exists; with 0
    // "time.upgrade" is 0 and there is no "upgrade_duration"; with 60 both are set.
    if (data->ContainsKey("upgrade_time")) {
        const uint64_t upgradeTime = MVUtils::LoadUlong(data, "upgrade_time", 0);
        properties.SetItem("time.upgrade", upgradeTime);
        if (upgradeTime != 0)
            properties.SetItem("upgrade_duration", MVUtils::LoadFloat(data, "upgrade_duration"));
    }
    // No fallback is stored for these two, so a reader has to cope with a missing property.
    for (const char* key : {"shareable_space", "shareable_space_snap"}) {
        if (std::optional<bool> flag = MVUtils::TryLoadBool(data, key))
            properties.SetItem(key, *flag);
    }
    // A definition that gives no level is open from level 1.
    properties.SetItem("level.minimum", MVUtils::TryLoadNullableInt(data, "level_min").value_or(1));

    MarshalReads::SetStates(*blueprint, BuildingMachine, BuildingActions, "placing");

    // Three outcomes are kept apart: no key leaves "pet" unset, a key without a number stores
    // null, and a number is stored as it is.
    if (data->ContainsKey("pet")) {
        std::optional<int32_t> pet = MVUtils::TryLoadNullableInt(data, "pet");
        properties.SetItem("pet", pet ? Value(*pet) : Value());
    }
    MarshalReads::SetPointOfInterest(*blueprint, data);
    MarshallProduction(*blueprint, data);
    MarshalReads::SetStoredBoolIfPresent(*blueprint, data, "worker_spawner");
    MarshalReads::SetStoredBoolIfPresent(*blueprint, data, "is_waypoint");
    MarshallCrafting(*blueprint, data);

    // The vendor_id decides alone whether the building gets restock and special times.
    if (data->ContainsKey("vendor_id")) {
        properties.SetItem("vendor_id", MVUtils::LoadInt(data, "vendor_id"));
        properties.SetItem("restock_time", kRestockTime);
        properties.SetItem("special_time", kSpecialTime);
    }
    if (std::optional<int32_t> taskbook = MVUtils::TryLoadInt(data, "taskbook_id"))
        properties.SetItem("taskbook_id", *taskbook);
    for (const char* key : {"completion_sound", "accept_placement_sound"}) {
        if (data->ContainsKey(key)) properties.SetItem(key, MVUtils::TryLoadString(data, key));
    }
    // Both reward properties are set on every building, whether or not the definition has the
    // reward.
    properties.SetItem("completion_reward",
                       MarshalReads::OptionalReward(data, "completion_reward"));
    properties.SetItem("upgrade_reward", MarshalReads::OptionalReward(data, "upgrade_reward"));
    // This goes into Variable(), while the other properties set here go into Invariable(). It
    // starts from the definition's number, or from 0.
    blueprint->Variable().SetItem("busy_annex_count",
                                  MVUtils::LoadInt(data, "busy_annex_count", 0));

    MarshalResidentInfo(*blueprint, data);
    return blueprint;
}

// MarshallBuilding has to come first: it makes the blueprint and sets the building's states, which
// the second SetStates call then follows with the annex's own machine and actions.
std::shared_ptr<Blueprint> EntityManager::MarshallAnnex(const DictPtr& data, EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = MarshallBuilding(data, mgr);
    MarshalReads::SetStates(*blueprint, AnnexMachine, AnnexActions, "placing");
    MarshallHubInfo(*blueprint, data);
    return blueprint;
}

// An explicit shunts_crafting decides, even when it is false. Without it the mere presence of
// shunt_crafting_to_did means true, whatever its value; with neither key the result is false.
void EntityManager::MarshallShuntedCraftingInfo(Blueprint& blueprint, const DictPtr& data) {
    bool shunts = false;
    if (data->ContainsKey("shunts_crafting"))
        shunts = MVUtils::LoadBool(data, "shunts_crafting");
    else
        shunts = data->ContainsKey("shunt_crafting_to_did");
    blueprint.Invariable().SetItem("shunts_crafting", shunts);
}

void EntityManager::MarshalResidentInfo(Blueprint& blueprint, const DictPtr& data) {
    const Value* resident = data->Find("resident");
    // The check just logs, and just when data validation is on; loading then goes on to read the
    // field as a single number.
    if (KXSettings::AssertDataValidity && resident && resident->IsList())
        MVUtils::ErrorLog(
            "Found list for field 'resident'. Did you mean to use the 'residents' field?\n"
            "Blueprint=" +
            blueprint.ToString());
    // Whichever key the definition uses, the property "residents" is what comes out: "resident":
    // 12 gives [12], "residents": [12, 15] gives both, and neither key gives an empty list.
    ListPtr residents = List::Create(ListKind::Int32);
    // Find returns a pointer even for a null value, so a null "resident" gets in here, and the
    // "residents" branch is not tried.
    if (resident) {
        if (std::optional<int32_t> did = MVUtils::LoadNullableInt(data, "resident"))
            residents->Add(*did);
    } else if (data->ContainsKey("residents")) {
        residents = MVUtils::LoadList(data, "residents", ListKind::Int32);
    }
    blueprint.Invariable().SetItem("residents", residents);
}

void EntityManager::MarshallHubInfo(Blueprint& blueprint, const DictPtr& data) {
    ReadWriteIndexer& properties = blueprint.Invariable();
    // The hub_info dictionary wins over the plain "hub" text, and inside it "id" wins over "did".
    // With {"did": 40} and a "hub" beside it, hub_did becomes 40 and hub_id stays unset.
    if (DictPtr hub = MVUtils::TryLoadDict(data, "hub_info")) {
        if (hub->ContainsKey("id"))
            properties.SetItem(
                "hub_id",
                Value::FromObject(std::make_shared<Identity>(MVUtils::LoadString(hub, "id"))));
        else if (hub->ContainsKey("did"))
            properties.SetItem("hub_did", static_cast<uint64_t>(MVUtils::LoadUint(hub, "did")));
        // Leaves even when hub_info holds neither key, so in that case no hub property is set and
        // "hub" is not consulted.
        return;
    }
    properties.SetItem(
        "hub_id", Value::FromObject(std::make_shared<Identity>(MVUtils::LoadString(data, "hub"))));
}

}  // namespace town

// Loading the saved world objects and the terrain into the world.
#include <string>

#include "content/EntityManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/treasure/TreasureSpawner.h"
#include "economy/vending/VendingDecorator.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "world/behaviours/SimulatedAnnex.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/SimulatedDebris.h"
#include "world/behaviours/SimulatedLandmark.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/behaviours/SimulatedTreasure.h"
#include "world/behaviours/SimulatedWanderer.h"
#include "world/grid/Border.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/DebrisEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

namespace {

// A hungry-at time more than this far ahead of now (or, by the unsigned difference, in the
// past) is taken as now: 14 days.
constexpr uint64_t kMaxHungerAhead = 1'209'600;
// Entity types are used as bits of a mask, so this one can be tested in a saved "extensions" value
// that carries other types as well.
constexpr uint32_t kAnnexBit = static_cast<uint32_t>(EntityType::ANNEX);

// An entry without a label does not fail here; it goes on with a fallback text, so the loaders
// always have an Identity whose address they can hand to Create.
Identity LabelOf(const DictPtr& entry) {
    return Identity(MVUtils::LoadString(entry, "label").value_or(""));
}

// Saved coordinates are read as whole numbers and widened to float. LoadBuilding calls this only
// once BuildingIsInventory has ruled out an absent or null coordinate.
platform::Vector2 PositionOf(const DictPtr& entry) {
    return platform::Vector2(static_cast<float>(MVUtils::LoadInt(entry, "x")),
                             static_cast<float>(MVUtils::LoadInt(entry, "y")));
}

// The saved time under key, or fallback when absent or unconvertible.
uint64_t TimeOr(const DictPtr& entry, const char* key, uint64_t fallback) {
    // Two cases end in the fallback: an empty optional and a conversion that throws. LoadUnit
    // passes the current time, so a resident with an unreadable feeding time is hungry at once
    // instead of stopping the load.
    try {
        const std::optional<uint64_t> time = MVUtils::TryLoadNullableUlong(entry, key);
        return time.value_or(fallback);
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

// A building counts as placed only when both coordinates are there and not null. With x = 12 and y
// null it belongs to the inventory, while x = 0 and y = 0 is a real place in the world.
bool Game::BuildingIsInventory(const DictPtr& entry) {
    const Value* x = entry->Find("x");
    const Value* y = entry->Find("y");
    return !x || !y || x->IsNull() || y->IsNull();
}

// Rebuilds one saved building: creates the entity, restores its state, then sends it either to the
// inventory or into the simulation. The state is restored before that choice, so a stored building
// keeps its rent time, craft rewards, slots and restock times too.
void Game::LoadBuilding(const DictPtr& entry, uint64_t utcNow) {
    const int32_t did = MVUtils::LoadInt(entry, "did");
    const uint32_t extensions = MVUtils::LoadUint(entry, "extensions");
    const Identity identity = LabelOf(entry);
    // The saved "extensions" number is itself the entity type, and it decides which decorators the
    // entity gets. The code below uses the BuildingEntity without a null test, so the type has to
    // be one that carries it.
    EntityPtr entity = entities->Create(static_cast<EntityType>(extensions), did, &identity, true);
    const std::shared_ptr<BuildingEntity> building = entity->GetDecorator<BuildingEntity>();
    entity->Deserialize(entry);
    // The rent time is applied only if it is present and not null, the entity produces
    // periodically and there is a product to be ready; otherwise the decorator keeps what it has.
    if (const Value* rent = entry->Find("rent_ready_time");
        rent && !rent->IsNull() && entity->HasDecorator<PeriodicProductionDecorator>()) {
        auto production = entity->GetDecorator<PeriodicProductionDecorator>();
        if (production->HasProduct())
            production->SetProductReadyTime(MVUtils::LoadUlong(entry, "rent_ready_time", 0));
    }
    // Two spellings of the key are accepted and "craft_rewards" wins if both exist. With neither
    // key the rewards are left untouched, whereas a key whose dictionary cannot be had sets them
    // to null.
    const char* rewardsKey = entry->ContainsKey("craft_rewards")   ? "craft_rewards"
                             : entry->ContainsKey("craft.rewards") ? "craft.rewards"
                                                                   : nullptr;
    if (rewardsKey) {
        const DictPtr rewards = MVUtils::TryLoadDict(entry, rewardsKey);
        building->SetCraftRewards(rewards ? Reward::FromDict(rewards) : nullptr);
    }
    // The saved slot count comes first, then the crafting manager's initial count for this did. If
    // neither exists, SetSlots is not called.
    if (entry->ContainsKey("crafting_slots"))
        building->SetSlots(MVUtils::LoadInt(entry, "crafting_slots"));
    else if (craftManager && craftManager->HasInitialSlots(did))
        building->SetSlots(craftManager->GetInitialSlots(did));
    if (building->CanVend() && entity->HasDecorator<VendingDecorator>()) {
        auto vending = entity->GetDecorator<VendingDecorator>();
        if (entry->ContainsKey("general_restock"))
            vending->SetRestockTime(MVUtils::LoadUlong(entry, "general_restock", 0));
        if (entry->ContainsKey("special_restock"))
            vending->SetSpecialRestockTime(MVUtils::LoadUlong(entry, "special_restock", 0));
    }
    // This has to come before the simulation test and PositionOf: an inventory building has no
    // usable coordinates, and it must reach the inventory even when there is no simulation.
    if (BuildingIsInventory(entry)) {
        inventory->AddItem(entity, std::nullopt);
        return;
    }
    if (!simulation) return;
    const Value* flip = entry->Find("flip");
    const bool flipped = flip && !flip->IsNull() && flip->AsBool();
    std::shared_ptr<Simulated> placed =
        Simulated::Building::Load(entity, *simulation, PositionOf(entry), flipped, utcNow);
    // Load may return null, so the annex step needs a placed object. The mask test also accepts an
    // annex combined with further type bits, which a plain comparison with ANNEX would miss.
    if (placed && (extensions & kAnnexBit) != 0) Simulated::Annex::Extend(*placed, *simulation);
}

// Restores a resident in full before deciding where it goes. An active, enabled one enters the
// simulation; any other is recorded in the inventory under its residence.
void Game::LoadUnit(const DictPtr& entry, uint64_t utcNow) {
    const int32_t did = MVUtils::LoadInt(entry, "did");
    const Identity identity = LabelOf(entry);
    const Identity residence(MVUtils::LoadString(entry, "residence").value_or(""));
    const bool active = entry->Get("active").AsBool();
    EntityPtr entity = entities->Create(EntityType::RESIDENT, did, &identity, true);
    const std::shared_ptr<ResidentEntity> resident = entity->GetDecorator<ResidentEntity>();
    resident->SetResidence(residence);
    uint64_t hungryAt = TimeOr(entry, "feed_ready_time", utcNow);
    // Unsigned on purpose: a time in the past wraps to a huge difference and becomes now too.
    if (hungryAt - utcNow > kMaxHungerAhead) hungryAt = utcNow;
    resident->SetHungryAt(hungryAt);
    const std::optional<int32_t> wish = MVUtils::TryLoadNullableInt(entry, "wish_product_id");
    const std::optional<int32_t> previousWish =
        MVUtils::TryLoadNullableInt(entry, "prev_wish_product_id");
    std::optional<int32_t> costume = MVUtils::TryLoadNullableInt(entry, "costume_did");
    // A save without a costume takes the resident's default, which may itself be empty;
    // SetCostumeDID accepts an optional.
    if (!costume) costume = resident->DefaultCostumeDID();
    resident->SetHungerResourceId(wish);
    resident->SetPreviousResourceId(previousWish);
    resident->SetCostumeDID(costume);
    const uint64_t fullness = MVUtils::TryLoadNullableUlong(entry, "fullness_length").value_or(90);
    resident->SetFullnessLength(fullness);
    std::optional<uint64_t> wishExpiresAt = MVUtils::TryLoadNullableUlong(entry, "wish_expires_at");
    // A wish must have an expiry, so one saved without it expires now. Without a wish a missing
    // expiry is normal and stays empty, with no warning.
    if (wish && !wishExpiresAt) {
        MVUtils::WarningLog(
            "Did not find required field wish_expires_at using default of now "
            "instead.");
        wishExpiresAt = utcNow;
    }
    resident->SetWishExpiresAt(wishExpiresAt);
    const DictPtr bonus = MVUtils::TryLoadDict(entry, "match_bonus");
    const RewardPtr matchBonus = bonus ? Reward::FromDict(bonus) : nullptr;
    resident->SetMatchBonus(matchBonus);
    // Only the did and identity are filed under the residence here, not the entity itself. The
    // return keeps an inactive or disabled resident out of the simulation.
    if (!active || resident->Disabled()) {
        inventory->AddAssociatedEntities(residence, {{did, identity}});
        return;
    }
    if (!simulation) return;
    Simulated::Resident::Load(entity, residence, wishExpiresAt, wish, previousWish, hungryAt,
                              fullness, matchBonus, *simulation, utcNow);
}

// A wanderer is a ResidentEntity with its wanderer mark set, but unlike LoadUnit this restores no
// hunger, wish or costume.
void Game::LoadWanderer(const DictPtr& entry, uint64_t utcNow) {
    const int32_t did = MVUtils::LoadInt(entry, "did");
    const Identity identity = LabelOf(entry);
    EntityPtr entity = entities->Create(EntityType::WANDERER, did, &identity, true);
    const std::shared_ptr<ResidentEntity> wanderer = entity->GetDecorator<ResidentEntity>();
    const std::optional<uint64_t> hideExpiresAt =
        MVUtils::TryLoadNullableUlong(entry, "hide_expires_at");
    // Three states are kept apart: absent or null gives an empty optional, otherwise the saved
    // true or false. The flight test below treats empty as false, while the simulation receives
    // the optional as it is.
    const Value* flee = entry->Find("disable_flee");
    const std::optional<bool> disableFlee =
        flee && !flee->IsNull() ? std::optional<bool>(flee->AsBool()) : std::nullopt;
    wanderer->SetWanderer(true);
    // A wanderer that would flee stays out of the world unless its flight is switched off.
    if (wanderer->DisableIfWillFlee() && !disableFlee.value_or(false)) return;
    if (simulation)
        Simulated::Wanderer::Load(entity, hideExpiresAt, disableFlee, *simulation, utcNow);
}

void Game::LoadDebris(const DictPtr& entry, uint64_t utcNow) {
    const int32_t did = MVUtils::LoadInt(entry, "did");
    const Identity identity = LabelOf(entry);
    EntityPtr entity = entities->Create(EntityType::DEBRIS, did, &identity, true);
    // The presence of the key marks debris whose clearing was started, and so purchased. A key
    // holding null still counts: the debris is purchased and the empty optional is passed on as
    // its completion time.
    if (entry->ContainsKey("clear_complete_time")) {
        entity->GetDecorator<PurchasableDecorator>()->SetPurchased(true);
        entity->GetDecorator<ClearableDecorator>()->SetClearCompleteTime(
            MVUtils::TryLoadNullableUlong(entry, "clear_complete_time"));
    }
    if (!simulation) return;
    const platform::Vector2 at = PositionOf(entry);
    Simulated::Debris::Load(entity, *simulation, at.x, at.y, utcNow);
}

void Game::LoadLandmark(const DictPtr& entry, uint64_t utcNow) {
    const int32_t did = MVUtils::LoadInt(entry, "did");
    const Value& label = entry->Get("label");
    // Labels that are not strings are turned into their JSON text, so a label saved as the number
    // 17 gives the identity "17".
    const Identity identity(label.IsString() ? label.AsString() : Json::Write(label));
    EntityPtr entity = entities->Create(EntityType::LANDMARK, did, &identity, true);
    entity->Deserialize(entry);
    if (simulation) Simulated::Landmark::Load(entity, *simulation, PositionOf(entry), utcNow);
}

void Game::LoadTreasure(const DictPtr& entry, uint64_t utcNow) {
    // The session reference is tested first, so InFriendsGame is asked only when there is a
    // session. In a friend's game no treasure entity is created at all.
    if (SessionDriver::session_ref && Session::InFriendsGame()) return;
    const int32_t did = MVUtils::LoadInt(entry, "did");
    const Identity identity = LabelOf(entry);
    EntityPtr entity = entities->Create(EntityType::TREASURE, did, &identity, true);
    const std::shared_ptr<TreasureEntity> treasure = entity->GetDecorator<TreasureEntity>();
    if (entry->ContainsKey("clear_complete_time"))
        treasure->SetClearCompleteTime(MVUtils::TryLoadNullableUlong(entry, "clear_complete_time"));
    const std::string name =
        MVUtils::TryLoadNullableString(entry, "treasure_spawner_name").value_or("time_to_spawn");
    // A missing manager and an unknown spawner name both end as a null spawner. The treasure is
    // then given null timing, the name is logged, and the entity is not placed in the world.
    std::shared_ptr<TreasureSpawner> spawner =
        treasureManager ? treasureManager->FindTreasureSpawner(name) : nullptr;
    treasure->SetTreasureTiming(spawner);
    if (!spawner) {
        MVUtils::ErrorLog("Game: Null Or Invalid Tressure Timing: " + name);
        return;
    }
    // The place comes from the spawner on each load, not from saved coordinates, so a treasure can
    // turn up elsewhere after a reload.
    if (simulation)
        Simulated::Treasure::Load(entity, *simulation, spawner->GenerateLocation(), utcNow);
}

// Applies the saved pavement and expansions to the terrain, then refreshes the realty signs and
// the border. Those two come last because they have to reflect the finished terrain.
void Game::LoadTerrain() {
    const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    if (!terrain) return;
    if (const ListPtr pavement = MVUtils::TryLoadList(farm, "pavement", ListKind::Any)) {
        for (const Value& cell : *pavement) {
            const DictPtr at = cell.AsDictionary();
            terrain->ChangePath(
                GridPosition(MVUtils::LoadInt(at, "row"), MVUtils::LoadInt(at, "col")));
        }
    }
    const ListPtr expansions = MVUtils::TryLoadList(farm, "expansions", ListKind::Any);
    // A missing or empty list leaves the terrain's purchased slots as they were; a list with
    // entries replaces them entirely.
    if (expansions && expansions->Count() > 0) {
        terrain->purchasedSlots.clear();
        for (const Value& id : *expansions)
            terrain->purchasedSlots.insert(MVUtils::LoadIntObjectHelper(id));
        // The loop runs over a copy, so AddExpansionSlot may change purchasedSlots without
        // disturbing the iteration. Being a set, it also drops repeats: saved ids 5, 3, 3 are
        // added as 3, then 5.
        const std::set<int32_t> bought = terrain->purchasedSlots;
        for (int32_t id : bought) terrain->AddExpansionSlot(id);
    }
    if (featureManager && featureManager->CheckFeature("purchase_expansions") &&
        services.realtySigns)
        services.realtySigns->UpdateRealtySigns();
    if (border) border->UpdateTerrainBorderStrip(*terrain);
}

// Queues the objects of unpurchased slots instead of creating them here. A slot with two debris
// and one landmark adds three entries, debris first. The queue is fixed at this call, so purchases
// restored to the terrain afterwards do not change it.
void Game::LoadExpansions(uint64_t utcNow) {
    expansionLoads.clear();
    // The position goes back to zero together with the emptied queue; an old index would not match
    // the new entries.
    nextExpansionLoad = 0;
    if (!terrain) return;
    for (const TerrainSlotPtr& slot : terrain->UnpurchasedExpansionSlots()) {
        // The handlers capture this game by pointer, so queue entries must not be run after the
        // game is gone.
        const LoadSlotObject debris = [this](const TerrainSlotPtr& s, const TerrainSlotObject& o,
                                             uint64_t t) { LoadDebrisSlotObject(s, o, t); };
        const LoadSlotObject landmark = [this](const TerrainSlotPtr& s, const TerrainSlotObject& o,
                                               uint64_t t) { LoadLandmarkSlotObject(s, o, t); };
        for (const TerrainSlotObject& object : slot->debris)
            expansionLoads.push_back({slot, object, utcNow, debris});
        for (const TerrainSlotObject& object : slot->landmarks)
            expansionLoads.push_back({slot, object, utcNow, landmark});
    }
}

// Creates debris on land not yet bought: it is marked unpurchased and tied to its slot's id. An
// object without an id passes null to Create instead of an identity.
void Game::LoadDebrisSlotObject(const TerrainSlotPtr& slot, const TerrainSlotObject& object,
                                uint64_t utcNow) {
    EntityPtr entity =
        entities->Create(EntityType::DEBRIS, object.did, object.id ? &*object.id : nullptr, true);
    entity->GetDecorator<PurchasableDecorator>()->SetPurchased(false);
    entity->GetDecorator<DebrisEntity>()->SetExpansionId(slot->Id());
    if (!simulation) return;
    // The column becomes x and the row becomes y, so row 3, column 7 lands at (7, 3). Swapping
    // them would mirror the objects across the grid's diagonal.
    Simulated::Debris::Load(entity, *simulation, static_cast<float>(object.position.col),
                            static_cast<float>(object.position.row), utcNow);
}

// Works like the debris handler, but the slot goes unused because no expansion id is set on a
// landmark. The parameter remains so that both fit the same LoadSlotObject signature.
void Game::LoadLandmarkSlotObject(const TerrainSlotPtr&, const TerrainSlotObject& object,
                                  uint64_t utcNow) {
    EntityPtr entity =
        entities->Create(EntityType::LANDMARK, object.did, object.id ? &*object.id : nullptr, true);
    entity->GetDecorator<PurchasableDecorator>()->SetPurchased(false);
    if (!simulation) return;
    Simulated::Landmark::Load(entity, *simulation,
                              platform::Vector2(static_cast<float>(object.position.col),
                                                static_cast<float>(object.position.row)),
                              utcNow);
}

}  // namespace town

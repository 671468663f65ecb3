/*
 * Moves a building, stores it in the inventory or places it back, first in the live world and then
 * in the saved game. The presence of a position and of the building itself selects the case, so
 * the record has no separate field for it. Residents travel as copied infos, which lets them be
 * restored after their world objects are gone. Placing back may shorten that list, and a later
 * Confirm or ToDict on the same record then works with the shortened one.
 */
#include "gamestate/actions/MoveAction.h"

#include <utility>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/FarmUnits.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Keeps "no list" apart from "empty list": the first stays nullopt and is saved as null, the
// second is saved as a list without elements.
MoveAction::ResidentInfos InfosOf(const std::optional<std::vector<Simulated*>>& residents) {
    if (!residents) return std::nullopt;
    std::vector<MoveAction::ResidentInfo> infos;
    for (const Simulated* resident : *residents)
        infos.push_back(MoveAction::ResidentInfo::FromResident(*resident));
    return infos;
}

template <class T>
Value Nullable(const std::optional<T>& value) {
    return value ? Value(*value) : Value();
}

}  // namespace

// Takes a snapshot, so later changes to the resident do not reach the record. The object must have
// a ResidentEntity, since the pointer is used without a test.
MoveAction::ResidentInfo MoveAction::ResidentInfo::FromResident(const Simulated& resident) {
    const std::shared_ptr<ResidentEntity> entity = resident.GetEntity<ResidentEntity>();
    ResidentInfo info;
    info.id = resident.Id().Describe();
    info.did = resident.Entity()->DefinitionId();
    info.hungerId = entity->HungerResourceId();
    info.prevHungerId = entity->PreviousResourceId();
    info.wishExpiresAt = entity->WishExpiresAt();
    info.hungryAt = entity->HungryAt();
    info.fullnessLength = entity->FullnessLength();
    return info;
}

DictPtr MoveAction::ResidentInfo::ToDict() const {
    DictPtr data = Dictionary::Create();
    data->Set("id", id);
    data->Set("did", did);
    data->Set("wish_product_id", Nullable(hungerId));
    data->Set("wish_expires_at", Nullable(wishExpiresAt));
    data->Set("hungry_at", hungryAt);
    return data;
}

MoveAction::ResidentInfo MoveAction::ResidentInfo::FromDict(const DictPtr& data) {
    ResidentInfo info;
    info.id = data->Get("id").AsString();
    info.did = MVUtils::LoadInt(data, "did");
    info.hungerId = MVUtils::TryLoadNullableInt(data, "wish_product_id");
    info.prevHungerId = MVUtils::TryLoadNullableInt(data, "prev_wish_product_id");
    info.wishExpiresAt = MVUtils::TryLoadNullableUlong(data, "wish_expires_at");
    data->Get("hungry_at");  // required
    info.hungryAt = MVUtils::LoadUlong(data, "hungry_at", 0);
    info.fullnessLength = MVUtils::TryLoadNullableUlong(data, "fullness_length");
    return info;
}

// Both coordinates are filled in here, so this constructor never describes storing; that takes one
// of the overloads with optional coordinates. A building at (12.7, 3.2) is recorded at (12, 3).
MoveAction::MoveAction(const Simulated& building,
                       const std::optional<std::vector<Simulated*>>& residents)
    : MoveAction(building.Id(), static_cast<int32_t>(building.Position().x),
                 static_cast<int32_t>(building.Position().y), building.Flip(), residents) {}

MoveAction::MoveAction(Identity id, std::optional<int32_t> x, std::optional<int32_t> y,
                       std::optional<bool> flip,
                       const std::optional<std::vector<Simulated*>>& residents)
    : MoveAction(std::move(id), x, y, flip, InfosOf(residents)) {}

// The other constructors end up here. A bare std::nullopt as the last argument fits this overload
// and the one above equally well and does not compile, so callers need a typed optional.
MoveAction::MoveAction(Identity id, std::optional<int32_t> x, std::optional<int32_t> y,
                       std::optional<bool> flip, ResidentInfos residentInfos)
    : PersistedSimulatedAction(TYPE, std::move(id), "MoveAction"),
      x(x),
      y(y),
      flip(flip),
      residentInfos(std::move(residentInfos)) {}

std::shared_ptr<MoveAction> MoveAction::FromDict(const DictPtr& data) {
    // Null is a valid value for these keys, so their presence is checked apart from loading them.
    for (const char* key : {"x", "y", "flip", "residents"}) data->Get(key);  // all required
    ResidentInfos infos;
    if (!data->Get("residents").IsNull()) {
        // An empty saved list must still yield a present but empty vector, hence the emplace
        // before the loop.
        infos.emplace();
        for (const Value& resident : *MVUtils::LoadList(data, "residents", ListKind::Any))
            infos->push_back(ResidentInfo::FromDict(RecordFields::ObjectOf(resident)));
    }
    return std::make_shared<MoveAction>(RecordFields::TargetOf(data),
                                        MVUtils::TryLoadNullableInt(data, "x"),
                                        MVUtils::TryLoadNullableInt(data, "y"),
                                        MVUtils::LoadNullableBool(data, "flip"), std::move(infos));
}

DictPtr MoveAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("x", Nullable(x));
    data->Set("y", Nullable(y));
    data->Set("flip", Nullable(flip));
    if (residentInfos) {
        ListPtr residents = List::Create();
        for (const ResidentInfo& info : *residentInfos) residents->Add(info.ToDict());
        data->Set("residents", residents);
    } else {
        data->Set("residents", Value());
    }
    return data;
}

// With a position, a building found in the world is moved and a missing one is fetched from the
// inventory. Without a full position a found building is stored: x = 5 with y null also counts as
// no position. If neither applies, or there is no simulation, only the base step runs.
void MoveAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    const bool positioned = x && y;
    if (building && positioned)
        Move(game, *building);
    else if (building)
        Store(game, *building);
    else if (positioned && game.simulation)
        PlaceBack(game, utcNow);
    PersistedSimulatedAction::Apply(game, utcNow);
}

void MoveAction::Move(Game& game, Simulated& building) {
    Simulation& simulation = *game.simulation;
    // The obstacle tiles go with the building, as storing it clears them.
    building.SetFootprint(&simulation, false);
    // The footprint is cleared at the old position before the warp and set again after the flip,
    // so it is laid for the final place and orientation.
    building.Warp(platform::Vector2(static_cast<float>(*x), static_cast<float>(*y)), simulation);
    building.SetFlip(flip.value_or(false));
    building.SetFootprint(&simulation, true);
    building.simFlags |= Simulated::FIRST_ANIMATE;
    if (game.services.worldObjects)
        game.services.worldObjects->AdjustWorkerPosition(building, simulation);
}

void MoveAction::Store(Game& game, Simulated& building) {
    Simulation& simulation = *game.simulation;
    PlayerInventory::AssociatedEntities associated;
    for (const ResidentInfo& info : residentInfos.value_or(std::vector<ResidentInfo>{})) {
        const Identity id(info.id);
        // Each resident is listed with the stored building even if it has no object in the world;
        // only the removal depends on finding one.
        associated.emplace_back(info.did, id);
        if (Simulated* resident = simulation.FindSimulated(id)) {
            simulation.RemoveSimulated(*resident);
            if (game.services.swarm) game.services.swarm->RemoveResident(*resident, &building);
        }
    }
    // The entity goes into the inventory while the building is still in the simulation, because it
    // is reached through the world object removed last.
    game.inventory->AddItem(building.Entity(), associated);
    building.SetFootprint(&simulation, false);
    simulation.RemoveSimulated(building);
}

void MoveAction::PlaceBack(Game& game, uint64_t utcNow) {
    Simulation& simulation = *game.simulation;
    std::optional<PlayerInventory::AssociatedEntities> associated;
    // The associated entities returned here are not read afterwards; the residents to place come
    // from the record itself.
    EntityPtr entity = game.inventory->RemoveEntity(target, associated);
    // Without a stored building nothing is loaded, and the record's resident list stays as it was.
    if (!entity) return;
    if (entity->HasDecorator<PeriodicProductionDecorator>()) {
        auto production = entity->GetDecorator<PeriodicProductionDecorator>();
        // Production starts over from the record time, not from utcNow: recorded at 5000 with a
        // production time of 600, the product is ready at 5600 however late the record is applied.
        // It is set before the building is loaded into the world.
        production->SetProductReadyTime(GetTime() + production->RentProductionTime());
    }
    WorldObjectService* objects = game.services.worldObjects.get();
    if (objects)
        objects->LoadBuilding(entity, simulation,
                              platform::Vector2(static_cast<float>(*x), static_cast<float>(*y)),
                              flip.value_or(false), utcNow);
    if (!residentInfos || residentInfos->empty()) return;
    std::vector<ResidentInfo> placed;
    for (const ResidentInfo& info : *residentInfos) {
        EntityPtr resident = game.entities->GetEntity(Identity(info.id));
        // Disabled residents are neither loaded nor kept in the list.
        if (resident->GetDecorator<ResidentEntity>()->Disabled()) continue;
        WorldObjectService::ResidentLoad load;
        load.residence = target;
        load.wishExpiresAt = info.wishExpiresAt;
        load.hungerId = info.hungerId;
        load.prevHungerId = info.prevHungerId;
        load.nextHungerTime = info.hungryAt;
        if (objects) objects->LoadResident(resident, load, simulation, utcNow);
        placed.push_back(info);
    }
    // From here on the record names only the residents that were not disabled, so a later Confirm
    // does not reactivate the others in the saved game.
    residentInfos = std::move(placed);
}

void MoveAction::Confirm(const DictPtr& gameState) {
    DictPtr entry = RecordFields::SavedBuilding(gameState, target);
    if (entry) {
        // The old position has to be read before the new one overwrites it below. The two flags
        // are not opposites: an entry with only one coordinate is neither placed nor stored, and
        // its residents are left alone.
        const bool wasPlaced = MVUtils::TryLoadNullableInt(entry, "x").has_value() &&
                               MVUtils::TryLoadNullableInt(entry, "y").has_value();
        const bool wasStored = !MVUtils::TryLoadNullableInt(entry, "x").has_value() &&
                               !MVUtils::TryLoadNullableInt(entry, "y").has_value();
        entry->Set("x", Nullable(x));
        entry->Set("y", Nullable(y));
        entry->Set("flip", Nullable(flip));
        // Only a change from stored to placed restarts rent and wakes residents. A move within the
        // town has wasStored false and changes nothing but x, y and flip.
        if (residentInfos && wasStored && x && y) {
            auto blueprint = EntityManager::GetBlueprint(EntityType::BUILDING,
                                                         MVUtils::LoadInt(entry, "did"), true);
            // A blueprint without a production time leaves the saved rent time untouched.
            if (blueprint && blueprint->Invariable().ContainsKey("time.production")) {
                const uint64_t period = blueprint->Invariable().Item("time.production").AsUInt64();
                // Counted from the record time: 1000 plus a period of 300 gives 1300.
                entry->Set("rent_ready_time", GetTime() + period);
            }
            for (const ResidentInfo& info : *residentInfos) {
                const Identity id(info.id);
                // A resident already in the saved game gets its hunger time back and becomes
                // active; one without an entry is added with this building as its residence.
                if (DictPtr unit = ResidentEntity::GetUnitGameState(gameState, id)) {
                    unit->Set("feed_ready_time", info.hungryAt);
                    unit->Set("active", true);
                } else {
                    FarmUnits::Add(gameState, id, info.did, target, info.hungryAt);
                }
            }
        } else if (residentInfos && wasPlaced && !x && !y) {
            // Storing only marks existing entries as inactive. They are not deleted, so placing
            // the building back can find them again.
            for (const ResidentInfo& info : *residentInfos)
                if (DictPtr unit = ResidentEntity::GetUnitGameState(gameState, Identity(info.id)))
                    unit->Set("active", false);
        }
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town

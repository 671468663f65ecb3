/*
 * Places a buried chest in the running world and lists it in the saved farm, from values fixed
 * when the record was made. Apply builds the chest entity, links it to its spawner, loads it at
 * the position and starts it in the "buried" state. Confirm writes the spawner's next time and a
 * "treasure" entry. The identity ties the records together: the collect and uncover records look
 * the chest up by it, in the world and in the saved list.
 */
#include "gamestate/actions/TreasureSpawnAction.h"

#include <exception>
#include <utility>

#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/TreasureStateEntry.h"
#include "world/simulation/Simulation.h"

namespace town {

TreasureSpawnAction::TreasureSpawnAction(Identity target, int32_t did, uint32_t extensions,
                                         platform::Vector2 position, std::string persistName,
                                         std::optional<uint64_t> nextTreasureTime)
    : PersistedSimulatedAction(TYPE, std::move(target), "TreasureSpawnAction"),
      did(did),
      extensions(extensions),
      position(position),
      persistName(std::move(persistName)),
      nextTreasureTime(nextTreasureTime) {}

// Takes what it needs from the live chest and delegates, so the record does not depend on the
// chest afterwards. The type bits are kept as a plain number, which Apply casts back to
// EntityType.
TreasureSpawnAction::TreasureSpawnAction(const Simulated& chest, std::string persistName,
                                         std::optional<uint64_t> nextTreasureTime)
    : TreasureSpawnAction(chest.Id(), chest.Entity()->DefinitionId(),
                          static_cast<uint32_t>(chest.Entity()->AllTypes()), chest.Position(),
                          std::move(persistName), nextTreasureTime) {}

std::shared_ptr<TreasureSpawnAction> TreasureSpawnAction::FromDict(const DictPtr& data) {
    const TreasureStateEntry::Spawner spawner = TreasureStateEntry::SpawnerOf(data, "persist_name");
    return std::make_shared<TreasureSpawnAction>(
        RecordFields::TargetOf(data), MVUtils::LoadInt(data, "did"),
        MVUtils::LoadUint(data, "extensions"),
        platform::Vector2(MVUtils::LoadFloat(data, "x"), MVUtils::LoadFloat(data, "y")),
        spawner.persistName, spawner.nextTreasureTime);
}

DictPtr TreasureSpawnAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("extensions", extensions);
    data->Set("did", did);
    data->Set("x", position.x);
    data->Set("y", position.y);
    data->Set("persist_name", persistName);
    data->Set("next_treasure_time", TreasureStateEntry::TimeValue(nextTreasureTime));
    return data;
}

void TreasureSpawnAction::Apply(Game& game, uint64_t utcNow) {
    if (game.entities && game.simulation) {
        // The recorded identity is passed in because later records look for the chest under it.
        const EntityPtr chest =
            game.entities->Create(static_cast<EntityType>(extensions), did, &target, true);
        // The spawner hears of the chest before it is loaded, and also when there is no world
        // object service to load it.
        if (game.services.treasureSpawners)
            game.services.treasureSpawners->Placed(chest, persistName);
        if (WorldObjectService* objects = game.services.worldObjects.get()) {
            const std::shared_ptr<Simulated> placed =
                objects->LoadTreasure(chest, *game.simulation, position, utcNow);
            // The result may be empty, and then there is no object to put into a state.
            if (placed)
                placed->EnterInitialState(EntityManager::TreasureActions->at("buried").get(),
                                          *game.simulation);
        }
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void TreasureSpawnAction::Confirm(const DictPtr& gameState) {
    try {
        const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
        TreasureStateEntry::SetIfPresent(farm, persistName, nextTreasureTime);
        DictPtr entry = Dictionary::Create();
        entry->Set("did", did);
        entry->Set("extensions", extensions);
        // The text form of the identity is the label by which later records find this entry.
        entry->Set("label", target.Describe());
        entry->Set("x", position.x);
        entry->Set("y", position.y);
        // The saved entry names the spawner under "treasure_spawner_name", the record itself under
        // "persist_name".
        entry->Set("treasure_spawner_name", persistName);
        MVUtils::GetOrCreateList(farm, "treasure", ListKind::Any)->Add(entry);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    }
}

}  // namespace town

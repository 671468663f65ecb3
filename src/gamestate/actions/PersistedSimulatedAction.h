// The base of records about one world object: its identity, did and kind in the trigger data,
// and the item-drop pickup some of them leave behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/Reward.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

class Game;
class Simulated;
class Simulation;

class PersistedSimulatedAction : public PersistedTriggerableAction {
  public:
    // The key under which a submission passes the world object (an object handle).
    static constexpr const char* SIMULATED = "simulated";

    PersistedSimulatedAction(std::string type, Identity target, std::string triggerType);

    // The object under "simulated" is required (KeyNotFoundException without it); its identity,
    // did and type word are copied in, and a trigger of the record type's own name is built
    // over AddMoreDataToTrigger's data, stamped now, with no target and no drop id.
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    // A trigger of that type over AddMoreDataToTrigger's data, stamped now, with the record's
    // target and dropID.
    TriggerPtr CreateTriggerOfType(const std::string& triggerType) override;
    // "simulated_guid" (the identity itself), "simulated_id", "simulated_type".
    virtual void AddMoreDataToTrigger(DictPtr& data);
    // The name of the record type, the type of its submission trigger.
    virtual std::string TriggerTypeName() const = 0;

    void AddDropData(const Simulated& simulated, std::optional<Identity> dropIdentity);
    // Hands the pickup trigger to the world's item drop manager.
    void AddPickup(Simulation& simulation);
    // Appends the pickup trigger's dictionary to farm "drop_pickups" (made when absent).
    void AddPickupToGameState(const DictPtr& gameState);
    // "entityId", "definitionId", "simType" and, only with a drop id, "dropID".
    void DropTargetDataToDict(const DictPtr& data) const;
    // Reads them back; the first three are required (KeyNotFoundException).
    void DropTargetDataFromDict(const DictPtr& data);

    const Identity& EntityId() const { return entityId; }
    int32_t DefinitionId() const { return definitionId; }
    const std::string& SimType() const { return simType; }
    const std::string& PickupTriggerType() const { return triggerType; }
    const std::optional<Identity>& DropID() const { return dropID; }

  protected:
    // Copies the object's identity, did and type word.
    void TakeObjectData(const Simulated& simulated);
    // The replay of a claimed object: it leaves the terrain, the world and the entity
    // registry; the reward (when any) goes to the live game at the record time and the
    // pending pickup (only with a drop id) is registered.
    void RemoveFromWorldAndPay(Game& game, Simulated& object, const RewardPtr& reward);
    // The confirmation of a claimed object: its saved entry (when any) leaves farm[list]; the
    // reward (when any) and the pending pickup (only with a drop id) are saved.
    void RemoveSavedEntryAndPay(const DictPtr& gameState, std::string_view list,
                                const DictPtr& entry, const RewardPtr& reward);

    Identity entityId = Identity::Null();
    int32_t definitionId = 0;
    std::string simType;
    std::string triggerType = "undefined";
    std::optional<Identity> dropID;
};

}  // namespace town

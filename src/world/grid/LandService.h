// The game's side of land changing hands: the terrain asks as it grants and sells expansion
// slots, the game state answers with its world, entities, border and records.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace town {

class Border;
class Cost;
class DisplayControllerManager;
class Identity;
struct TerrainSlotObject;

// Service: a game's services.land, reached by the terrain through the game it is given
// (ServicesOf). Without the service no world object is told or removed, nothing is recorded and
// every slot may be bought.
class LandService {
  public:
    virtual ~LandService() = default;

    // Whether the world lets the slot be bought now; true without a world.
    virtual bool ExpansionAllowed(int32_t slotId) const = 0;
    // The visuals the slots' signs are shown with; null without an entity manager.
    virtual DisplayControllerManager* DisplayControllers() const = 0;
    // The town's border; null without one.
    virtual Border* TownBorder() const = 0;
    // Tells the world object that its land was bought; nothing without a world.
    virtual void SendPurchase(const Identity& object) = 0;
    // Records the new expansion into the game state.
    virtual void RecordExpansion(int32_t slotId, const std::shared_ptr<Cost>& cost,
                                 const std::vector<TerrainSlotObject>& debris,
                                 const std::vector<TerrainSlotObject>& landmarks) = 0;
    // Destroys the object's entity and takes it out of the world with its footprint.
    virtual void ClearSlotObject(const Identity& object) = 0;
};

}  // namespace town

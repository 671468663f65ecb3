// The recorded action "sr": a resident brought into the town at a building.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Concerns no world object by identity: the resident is found by its did, the home by identity.
class SpawnResidentAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "sr";

    SpawnResidentAction(int32_t residentDID, std::optional<std::string> residentID,
                        int32_t buildingDID, std::optional<std::string> buildingID);

    // "resident_did" and "building_did" are required; the identity texts are null when absent.
    static std::shared_ptr<SpawnResidentAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // Without the building in the world nothing but the base replay. Otherwise the first world
    // object of the resident did is taken, or a new counted resident is made hungry now and
    // loaded at the building; residentID becomes its identity text.
    void Apply(Game& game, uint64_t utcNow) override;
    // Adds the resident's "units" entry unless one of its did is saved.
    void Confirm(const DictPtr& gameState) override;
    // "SpawnResidentAction" with no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    const std::optional<std::string>& ResidentID() const { return residentID; }

  private:
    int32_t residentDID;
    std::optional<std::string> residentID;
    int32_t buildingDID;
    std::optional<std::string> buildingID;
};

}  // namespace town

// The guidance step "spawn_resident": a resident moves into a building, recorded as "sr".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class SpawnResident : public SessionActionDefinition {
  public:
    static constexpr const char* RESIDENT_ID = "resident_id";
    static constexpr const char* BUILDING_ID = "building_id";

    static std::shared_ptr<SpawnResident> Create(const DictPtr& data, uint32_t id,
                                                 ConditionPtr startConditions,
                                                 uint32_t originatedFromQuest);

    // Fails on a missing or negative did, one the content has no resident of, without a home
    // in the town, when the resident lives there already or is disabled; nothing is made or
    // recorded then.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> ResidentID() const { return residentID; }
    std::optional<int32_t> BuildingID() const { return buildingID; }

  private:
    SpawnResident() = default;

    std::optional<int32_t> residentID;
    std::optional<int32_t> buildingID;
};

}  // namespace town

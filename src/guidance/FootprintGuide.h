// The guidance step "footprint_guide": a green rectangle on the ground where something is to be
// placed, which can also lock placement to exactly that rectangle while it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guidance/FootprintGuideSpawn.h"
#include "guidance/SimulationSessionActionDefinition.h"
#include "platform/engine/Vector3.h"

namespace town {

class FootprintGuide : public SimulationSessionActionDefinition {
  public:
    static constexpr const char* POSITION = "position";
    static constexpr const char* WIDTH = "width";
    static constexpr const char* HEIGHT = "height";
    static constexpr const char* LOCK_PLACEMENT = "lock_placement";

    static std::shared_ptr<FootprintGuide> Create(const DictPtr& data, uint32_t id,
                                                  ConditionPtr startConditions,
                                                  uint32_t originatedFromQuest);

    // The shared keys, "position" (a vector value), "width", "height" and "lock_placement".
    DictPtr ToDict() const override;
    std::string ToString() const override;
    // Only while the run is requested: shows the rectangle and, with "lock_placement", lets
    // the terrain accept placements only with their lower corner at the rectangle's.
    void SpawnFootprint(Game& game, SessionActionTracker& tracker) const;
    // Takes the terrain's placement lock off again.
    void OnDestroy(Game& game) const override;

    platform::Vector3 Position() const { return position; }
    float Width() const { return width; }
    float Height() const { return height; }
    bool LockPlacement() const { return lockPlacement; }

  private:
    FootprintGuide() = default;

    platform::Vector3 position;
    float width = 0.0f;
    float height = 0.0f;
    bool lockPlacement = false;
    std::unique_ptr<FootprintGuideSpawn> spawnTemplate;
};

}  // namespace town

// The guidance step "point_at_simulation": an arrow bouncing above a fixed point of the town,
// the camera panned to it. It ends only through its end conditions.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/SimulationSessionActionDefinition.h"

namespace town {

class Session;

class PointAtSimulation : public SimulationSessionActionDefinition {
  public:
    class SimulationLocationPointer;

    static std::shared_ptr<PointAtSimulation> Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startConditions,
                                                     uint32_t originatedFromQuest);
    ~PointAtSimulation() override;

    // The common keys, then the pointer's "rotation", "alpha", "offset" and "scale".
    DictPtr ToDict() const override;
    // Only while the run is requested: the arrow at the point, the camera panned there.
    void SpawnPointer(Session& session, SessionActionTracker& tracker) const;

    const SimulationLocationPointer& Pointer() const { return *pointer; }

  private:
    PointAtSimulation();

    // The template, never registered.
    std::unique_ptr<SimulationLocationPointer> pointer;
};

}  // namespace town

// The guidance step "point_at_expansion": an arrow bouncing above an expansion slot, the
// camera panned to it, taps optionally restricted to the slot; a tap on the slot succeeds it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "guidance/SimulationSessionActionDefinition.h"

namespace town {

class Session;

class PointAtExpansion : public SimulationSessionActionDefinition {
  public:
    class SimulationExpansionPointer;

    static constexpr const char* SLOT_ID = "slot_id";

    static std::shared_ptr<PointAtExpansion> Create(const DictPtr& data, uint32_t id,
                                                    ConditionPtr startConditions,
                                                    uint32_t originatedFromQuest);
    ~PointAtExpansion() override;

    // The common keys, the pointer's visual keys, "slot_id" when set and "restrict_clicks", so
    // that what is written reads back with its slot and its restriction.
    DictPtr ToDict() const override;
    // Takes back exactly what the restriction added.
    void OnDestroy(Game& game) const override;
    // Only while the run is requested: the arrow on the slot, the restriction, the camera
    // panned to the slot. Without "slot_id", or with a slot the terrain lacks, there is no
    // arrow, a warning once for the step, and the run stays requested.
    void SpawnPointer(Session& session, SessionActionTracker& tracker) const;

    std::optional<int32_t> TargetDid() const { return targetDid; }
    bool Restricted() const { return restricted; }

  private:
    PointAtExpansion();
    void RestrictExpansion(Game& game) const;

    // The template, never registered.
    std::unique_ptr<SimulationExpansionPointer> pointer;
    std::optional<int32_t> targetDid;
    bool restrict = false;
    // Shared by every run of the step, as the restriction is.
    mutable bool restricted = false;
    mutable bool loggedNoSlot = false;
};

}  // namespace town

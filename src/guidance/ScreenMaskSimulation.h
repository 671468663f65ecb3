// The guidance steps "screenmask_simulated", "screenmask_simulation" and "screenmask_expansion":
// a screen mask on a world object (or its sub-HUD button), a world point or an expansion slot.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/ScreenMaskSpawn.h"
#include "guidance/SessionActionDefinition.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIElement;
class Simulated;

class ScreenMaskSimulation : public SessionActionDefinition {
  public:
    using ScreenMaskType = ScreenMaskSpawn::ScreenMaskType;

    // The factory's rows: one per mask type.
    static std::shared_ptr<ScreenMaskSimulation> CreateSimulated(const DictPtr& data, uint32_t id,
                                                                 ConditionPtr startConditions,
                                                                 uint32_t originatedFromQuest);
    static std::shared_ptr<ScreenMaskSimulation> CreateSimulation(const DictPtr& data, uint32_t id,
                                                                  ConditionPtr startConditions,
                                                                  uint32_t originatedFromQuest);
    static std::shared_ptr<ScreenMaskSimulation> CreateExpansion(const DictPtr& data, uint32_t id,
                                                                 ConditionPtr startConditions,
                                                                 uint32_t originatedFromQuest);

    // The common keys, "radius" (pixels), "texture", "offset" (a vector value), "instance_id"
    // and "definition_id" when set, "selected" when true, "subhud_subtarget" (maybe null),
    // "restrict_clicks", and "slot_id" when set.
    DictPtr ToDict() const override;
    // Takes back exactly what the restriction added.
    void OnDestroy(Game& game) const override;

    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }
    const std::optional<std::string>& SubHudSubTarget() const { return subHudSubTarget; }
    bool TargetSelected() const { return targetSelected; }
    ScreenMaskType MaskType() const { return maskType; }
    std::optional<int32_t> SlotId() const { return slotId; }
    float Radius() const { return radius; }
    platform::Vector3 Offset() const { return offset; }
    bool Restricted() const { return restricted; }

    // Only while the run is requested: a SIMULATED mask on the object, then the restriction.
    void SpawnSimulatedMask(Game& game, SessionActionTracker& tracker, Simulated& target) const;
    // An ELEMENT mask on the selection's sub-HUD button, spotlit under the main GUI camera.
    void SpawnSubHudMask(Game& game, SessionActionTracker& tracker,
                         const std::shared_ptr<KXGUIElement>& subTarget,
                         const std::shared_ptr<KXGUIScreen>& subTargetContainer) const;
    // A SIMULATION mask on the world point offset; no restriction.
    void SpawnSimulationMask(Game& game, SessionActionTracker& tracker) const;
    // An EXPANSION mask on the slot; without "slot_id" or with a slot the terrain lacks there
    // is no mask, a warning once for the step, and the run stays requested.
    void SpawnExpansionMask(Game& game, SessionActionTracker& tracker) const;

  private:
    explicit ScreenMaskSimulation(ScreenMaskType type) : maskType(type) {}
    static std::shared_ptr<ScreenMaskSimulation> Create(ScreenMaskType type, const DictPtr& data,
                                                        uint32_t id, ConditionPtr startConditions,
                                                        uint32_t originatedFromQuest);
    void RestrictSimulated(Game& game) const;
    void RestrictExpansion(Game& game) const;

    ScreenMaskType maskType;
    float radius = 0.0f;
    platform::Vector3 offset;
    std::optional<std::string> texture;
    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
    bool targetSelected = false;
    std::optional<std::string> subHudSubTarget;
    // Shared by every run of the step, as the restriction is.
    mutable std::weak_ptr<KXGUIElement> subHudUi;
    std::optional<int32_t> slotId;
    bool restrict = false;
    mutable bool restricted = false;
    mutable bool loggedNoSlot = false;
};

}  // namespace town

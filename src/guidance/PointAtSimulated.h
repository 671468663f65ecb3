// The guidance step "point_at_simulated": an arrow bouncing above a world object, or a guide
// arrow on a sub-HUD button of the selected object, the camera framing the object and taps
// optionally restricted to what is pointed at.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "guidance/SimulationSessionActionDefinition.h"
#include "platform/engine/Vector3.h"

namespace town {

class GuideArrow;
class KXGUIElement;
class KXGUIScreen;
class Session;
class Simulated;

class PointAtSimulated : public SimulationSessionActionDefinition {
  public:
    class SimulationTargetPointer;

    static constexpr const char* SELECTED = "selected";
    static constexpr const char* INSTANCE_ID = "instance_id";
    static constexpr const char* DEFINITION_ID = "definition_id";
    static constexpr const char* SUBHUD_SUBTARGET = "subhud_subtarget";
    static constexpr const char* RESTRICT_CLICKS = "restrict_clicks";
    static constexpr const char* FRAME_CAMERA = "frame_camera";

    static std::shared_ptr<PointAtSimulated> Create(const DictPtr& data, uint32_t id,
                                                    ConditionPtr startConditions,
                                                    uint32_t originatedFromQuest);
    ~PointAtSimulated() override;

    // The common keys, the pointer's visual keys, "instance_id" when set, "definition_id"
    // with a value, "selected" when true, "subhud_subtarget" (maybe null), "restrict_clicks"
    // and "frame_camera".
    DictPtr ToDict() const override;
    // Takes back exactly what the restriction added.
    void OnDestroy(Game& game) const override;

    // Only while the run is requested. A resident inside a building for a task gets no arrow
    // (the run waits until it comes out); otherwise the arrow, the restriction and the camera
    // framing the object's footprint.
    void SpawnSimulatedPointer(Session& session, SessionActionTracker& tracker, Simulated& target,
                               const std::shared_ptr<KXGUIElement>& subTarget,
                               const std::shared_ptr<KXGUIScreen>& subTargetContainer) const;
    // Only while the run is requested: a guide arrow on the sub-HUD button, the restriction to
    // it, and the camera framing the object when there is one.
    void SpawnSubHudPointer(Session& session, SessionActionTracker& tracker, Simulated* target,
                            const std::shared_ptr<KXGUIElement>& subTarget,
                            const std::shared_ptr<KXGUIScreen>& subTargetContainer) const;

    const std::optional<Identity>& TargetId() const { return targetId; }
    std::optional<int32_t> TargetDid() const { return targetDid; }
    const std::optional<std::string>& SubHudSubTarget() const { return subHudSubTarget; }
    bool TargetSelected() const { return targetSelected; }
    bool FrameCameraOnTarget() const { return frameCamera; }
    bool Restricted() const { return restricted; }
    // The visual settings the step's arrows take: the sub-HUD arrow's or the world arrow's.
    platform::Vector3 Offset() const;

  private:
    PointAtSimulated();
    void RestrictSimulated(Game& game) const;
    void Frame(Session& session, const Simulated* target) const;

    // Templates, never registered: the world arrow without a sub-HUD target, else the GUI one.
    std::unique_ptr<SimulationTargetPointer> simPointer;
    std::unique_ptr<GuideArrow> subHudPointer;
    // The sub-HUD button found at spawn; shared by every run of the step, as the restriction.
    mutable std::weak_ptr<KXGUIElement> subHudUi;
    std::optional<Identity> targetId;
    std::optional<int32_t> targetDid;
    bool targetSelected = false;
    bool restrict = false;
    mutable bool restricted = false;
    bool frameCamera = true;
    std::optional<std::string> subHudSubTarget;
};

}  // namespace town

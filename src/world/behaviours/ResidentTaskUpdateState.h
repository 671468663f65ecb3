// The shared base of the resident task states that run the task's clock: the common entry, the
// common step with its wishes, and the arrival rule.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Vector2.h"
#include "world/behaviours/ResidentTaskAccess.h"
#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"

namespace town {

// Not registered itself. Every subclass calls the common entry first in its Enter and the common
// step in its Simulate; neither finishes the object.
class Simulated::Resident::TaskUpdateState : public Simulated::StateAction,
                                             public Simulated::FollowingPath {
  public:
    using TaskPtr = ResidentTaskAccess::TaskPtr;

    // Takes the resident's first active task, drops the command in hand, shows the wish (if
    // any), allows only taps, no timebar, queryable.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Nothing.
    void Leave(Simulation& simulation, Simulated& simulated) override;
    // With no time left: "reevaluate" and COMPLETE to itself, each step. Then the new wish, if
    // one is due.
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // A new wish shown: its icon in state "hungry" and the thought-bubble pop.
    virtual void ShowNewHungerResource(Simulation& simulation, Simulated& simulated, int32_t did);

    // The arrival rule: a task still marked as walking loses the mark, both its times move later
    // by the walk's length, and "tua" is recorded.
    static void Arrive(Simulation& simulation, const TaskPtr& task);
    // The task the resident works on (ResidentEntity::m_pTask); null when none.
    static TaskPtr TaskOf(const Simulated& simulated);
    // The target's point of interest plus the task's offset; none without a target object.
    static std::optional<platform::Vector2> TargetPoint(Simulation& simulation, const Task& task);
    // The access to tasks; null in a bare world.
    static ResidentTaskAccess* Access(const Simulation& simulation);
    // Routes "reevaluate" to the game's observers.
    static void RouteReevaluate(Simulation& simulation);
};

}  // namespace town

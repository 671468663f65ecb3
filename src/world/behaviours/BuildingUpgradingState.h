// The building state "upgrading": scaffolding and a fence while the upgrade time runs, the
// rush offer, and the next level with its reward at the end.
#pragma once

#include <cstdint>
#include <functional>

#include "content/Cost.h"
#include "platform/engine/Vector3.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedAnimated.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

class Simulated::Building::UpgradingState : public Simulated::StateActionBuildingDefault,
                                            public Simulated::Animated {
  public:
    // Times the upgrade (when not yet timed) and sends UPGRADE_COMPLETE for its end; the rush
    // offer it makes acts only while that same upgrade runs (a late answer logs a warning).
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Ends the work, withdraws the rush offer and records "cu" (with or without a reward),
    // which raises the level.
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // Always the zero offset: the building neither sinks nor is masked; the scaffolding rises
    // in the first half and the particles start in the second.
    platform::Vector3 Animate(Simulation& simulation, Simulated& simulated) override;

    // Finishes the upgrade at once: the level rises, the prorated rush cost is paid when
    // affordable and the saved game is written at once; the building waits in "inactive".
    void Rush(Session& session, Simulated& simulated);
    void LogRush(Session& session, Simulated& simulated, const CostPtr& cost, bool canAfford);

    // The running upgrade ends now: the building's commands and its own queued end go, the
    // scaffolding, fence, timebar and rush offer with them; the level rises (save writes it into
    // the saved game), the upgrade is reported, the worker sent back and the building waits in
    // "inactive".
    static void FinishNow(Simulation& simulation, Simulated& building,
                          const std::function<void(int32_t level)>& save);
};

}  // namespace town

// The building states from placement to the end of construction: "placing", "prime_erecting",
// "erecting" and "rushingbuild".
#pragma once

#include "content/Cost.h"
#include "platform/engine/Vector3.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedAnimated.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// The ghost the player drags into place; leaves on EMPLOY once the placement is accepted.
class Simulated::Building::PlacingAction : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Stores the worker and sends it to the site (when the building needs construction), times
    // the erection, sets the crafting slots and records the new building.
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // Display state and the placement controls.
    static void Setup(Simulated& simulated, Simulation& simulation);
    // Records the new building at its store price.
    void RecordPlacement(Simulation& simulation, Simulated& simulated);
};

// Opens the construction timebar with its rush offer and hands over to "erecting" next step.
class Simulated::Building::PrimeErectingState : public Simulated::StateActionBuildingDefault {
  public:
    // Without an erection complete time on a building that needs construction it is an
    // InvalidOperationException naming the building.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // Sends RUSH to the building through the session's world.
    void Rush(Session& session, Simulated& simulated);
    void LogRush(Session& session, Simulated& simulated, const CostPtr& cost, bool canAfford);
};

// The building sunk behind scaffolding and a fence, rising while the erection time runs.
class Simulated::Building::ErectingState : public Simulated::StateActionBuildingDefault,
                                           public Simulated::Animated {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // The drawing's offset this frame: sunk by the height in the first half, rising in the
    // second; counts the raising time down by the frame's duration.
    platform::Vector3 Animate(Simulation& simulation, Simulated& simulated) override;

    // The picture of a building of that height with the share a (1 at the start, 0 at the end)
    // of its erection left.
    struct RaiseFrame {
        // The first half: fully sunk behind the rising scaffolding.
        bool sunk;
        float scaffoldingHeight;
        float mask;
        // Along the display's up direction.
        float offset;
    };
    static RaiseFrame RaiseAt(float a, float height);

    // The frame's share a of the work left (RaisingTimeRemaining over the total, within [0, 1],
    // 0 for no total), counting the remaining time down by the frame's duration.
    static float CountDown(Simulated& simulated, uint64_t totalTime);
    // The scaffolding of the first half raised for share a; in the second half the smoke and
    // stars asked for once. Returns whether it is the first half.
    static bool ShowWork(Simulation& simulation, Simulated& simulated, float a);
    // The end of construction or upgrade work: no timebar, scaffolding, fence or particles,
    // the normal look back, the worker sent home, no animated offset.
    static void EndWork(Simulation& simulation, Simulated& simulated);
};

// Pays for the rest of the erection and finishes it at once.
class Simulated::Building::RushingBuildState : public Simulated::RushingSomething {
  public:
    // Without an erection complete time on a building that needs construction it is an
    // InvalidOperationException naming the building.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override;
};

}  // namespace town

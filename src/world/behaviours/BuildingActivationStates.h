// The building states from the end of construction to the active building: "inactive",
// "activating" (with the base it shares with "reactiving") and "active".
#pragma once

#include <vector>

#include "foundation/List.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// Built and waiting for the player's tap.
class Simulated::Building::InactiveState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
};

// The one-step entry that brings the residents in, stamps the building and records it.
class Simulated::Building::ActivatingBase : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    virtual ResidentList GetResidents(Simulation& simulation, Simulated& building) = 0;
    virtual void UpdateBuildingState(Simulated& simulated) = 0;
    virtual void RecordActions(Simulation& simulation, Simulated& simulated,
                               const ResidentList& residents) = 0;

  protected:
    // New residents of the dids in order, -1 skipped; the ones that came.
    static std::vector<Simulated*> NewResidents(Simulation& simulation, Simulated& building,
                                                const List& dids);
};

class Simulated::Building::ActivatingState : public Simulated::Building::ActivatingBase {
  public:
    void Leave(Simulation& simulation, Simulated& simulated) override;
    ResidentList GetResidents(Simulation& simulation, Simulated& building) override;
    void UpdateBuildingState(Simulated& simulated) override;
    void RecordActions(Simulation& simulation, Simulated& simulated,
                       const ResidentList& residents) override;
};

class Simulated::Building::ActiveState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;

    static void Setup(Simulated& simulated, Simulation& simulation);
    // Sends PRODUCE to a building that earns rent.
    static void TryProduce(Simulation& simulation, Simulated& building);
};

}  // namespace town

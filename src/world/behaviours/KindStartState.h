// The start state of a kind of world object until its behaviour is built: does nothing.
#pragma once

#include <memory>
#include <string>

#include "world/behaviours/KindStates.h"
#include "world/simulation/Simulated.h"

namespace town {

class KindStartState : public Simulated::StateAction {
  public:
    // name is the state's name in its kind's table ("placing", "idle", ...).
    explicit KindStartState(std::string name);

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    // Never finishes the object.
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // "KindStartState(" + name + ")".
    std::string ToString() const override;

    const std::string& Name() const { return name; }

    // Replaces actions with a new table holding state under its name and machine with a new
    // machine holding that state, without transitions.
    static void MakeTables(const std::shared_ptr<KindStartState>& state,
                           StateActionTablePtr& actions, StateActionMachinePtr& machine);

  private:
    std::string name;
};

}  // namespace town

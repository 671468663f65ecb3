// World-object states for tests (a waiting state, a self-timer, a finisher and a fixed-cost
// rusher), each writing its calls into an optional journal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedRushingSomething.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town::test {

// Lines such as "enter:timing", "leave:timing", "simulate:done", in call order.
using StateJournal = std::vector<std::string>;

// Clears the command in hand on Enter, then waits for the next command.
class WaitingState : public Simulated::StateActionDefault {
  public:
    explicit WaitingState(std::string name, StateJournal* journal = nullptr);

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    // The name given, so machine errors and object dumps read well.
    std::string ToString() const override { return name; }

  protected:
    void Note(const char* what) const;

    std::string name;
    StateJournal* journal;
};

// A timer: on Enter (after clearing the command in hand) sends the object a COMPLETE from
// itself, due delay seconds later.
class SelfTimerState : public WaitingState {
  public:
    SelfTimerState(std::string name, uint64_t delay, StateJournal* journal = nullptr);
    void Enter(Simulation& simulation, Simulated& simulated) override;

  private:
    uint64_t delay;
};

// Finishes its object: its step answers true, so the world removes the object in that step.
class FinisherState : public WaitingState {
  public:
    using WaitingState::WaitingState;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// A rushing state whose rush always costs the same; GetRushCost hands out that cost object
// itself, so a test sees whether the rush changed it.
class FixedCostRusher : public Simulated::RushingSomething {
  public:
    FixedCostRusher(std::string name, CostPtr cost, StateJournal* journal = nullptr);

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    CostPtr GetRushCost(Simulation& simulation, Simulated& simulated) override { return cost; }
    std::string ToString() const override { return name; }

    // A cost of one resource.
    static CostPtr CostOf(int32_t did, int32_t amount);

  private:
    std::string name;
    CostPtr cost;
    StateJournal* journal;
};

}  // namespace town::test

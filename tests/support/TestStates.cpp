/*
 * The states append to a journal their creator owns, so one journal shared by several states shows
 * their calls interleaved in call order.
 */
#include "support/TestStates.h"

#include <memory>
#include <utility>

#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"

namespace town::test {

WaitingState::WaitingState(std::string name, StateJournal* journal)
    : name(std::move(name)), journal(journal) {}

// The journal is a borrowed pointer that must outlive the state; with null, nothing is recorded
// and the state otherwise acts the same.
void WaitingState::Note(const char* what) const {
    if (journal) journal->push_back(std::string(what) + ":" + name);
}

void WaitingState::Enter(Simulation& /*simulation*/, Simulated& simulated) {
    Note("enter");
    simulated.command = nullptr;
}

void WaitingState::Leave(Simulation& /*simulation*/, Simulated& /*simulated*/) { Note("leave"); }

SelfTimerState::SelfTimerState(std::string name, uint64_t delay, StateJournal* journal)
    : WaitingState(std::move(name), journal), delay(delay) {}

void SelfTimerState::Enter(Simulation& simulation, Simulated& simulated) {
    // The base step runs first, so the journal has the entry and the old command is cleared before
    // the new one is sent.
    WaitingState::Enter(simulation, simulated);
    simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()), delay);
}

bool FinisherState::Simulate(Simulation& /*simulation*/, Simulated& /*simulated*/,
                             Session& /*session*/) {
    Note("simulate");
    return true;
}

FixedCostRusher::FixedCostRusher(std::string name, CostPtr cost, StateJournal* journal)
    : name(std::move(name)), cost(std::move(cost)), journal(journal) {}

void FixedCostRusher::Enter(Simulation& simulation, Simulated& simulated) {
    // Written before the base's Enter, so the entry precedes anything that call leads to.
    if (journal) journal->push_back("enter:" + name);
    RushingSomething::Enter(simulation, simulated);
}

// Only records: unlike Enter, it does not call the base's version.
void FixedCostRusher::Leave(Simulation& /*simulation*/, Simulated& /*simulated*/) {
    if (journal) journal->push_back("leave:" + name);
}

// Each call builds a new map and cost, so CostOf(2, 50) twice gives two separate objects, each
// holding 50 of resource 2.
CostPtr FixedCostRusher::CostOf(int32_t did, int32_t amount) {
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[did] = amount;
    return std::make_shared<Cost>(amounts);
}

}  // namespace town::test

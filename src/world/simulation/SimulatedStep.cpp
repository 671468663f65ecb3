// The world object's step: commands into its state machine, pending and run-once work, rushes.
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

const std::deque<CommandPtr> kNoCommands;

// Whole seconds of a pending delay: truncated towards zero; a negative (or NaN) delay is due at
// once, and one beyond the counter's range waits as long as it can.
uint64_t DelaySeconds(float delay) {
    if (!(delay > 0.0f)) return 0;
    if (delay >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(delay);
}

}  // namespace

bool Simulated::Simulate(Simulation& simulation, Session& session) {
    if (!action)
        throw InvalidOperationException("Simulated.Simulate: " + ToString() +
                                        " has no current state");
    if (!command && !commands.empty()) {
        CommandPtr taken = std::move(commands.front());
        commands.pop_front();
        command = taken;
        StateAction* next = nullptr;
        if (machine->Transition(action, taken->Type(), next)) {
            action->Leave(simulation, *this);
            action = next;
            taken->TryExecuteOnComplete();
            action->Enter(simulation, *this);
        } else if (machine->Delegate(action, taken->Type(), next)) {
            // Parked for its state; the hand is free again so the object keeps taking
            // commands.
            delegatedCommands[next].push_back(std::move(taken));
            command = nullptr;
        } else {
            command = nullptr;
            taken->TryExecuteOnComplete();
        }
    }
    return action->Simulate(simulation, *this, session);
}

void Simulated::EnterInitialState(StateAction* state, Simulation& simulation) {
    action = state;
    if (action) action->Enter(simulation, *this);
}

void Simulated::LoadInitialState(StateAction* state) { action = state; }

void Simulated::UpdateControls(Simulation& simulation) {
    if (auto* building = dynamic_cast<StateActionBuildingDefault*>(action))
        building->UpdateControls(simulation, *this);
}

const std::deque<CommandPtr>& Simulated::DelegatedCommands(StateAction* state) const {
    auto found = delegatedCommands.find(state);
    return found == delegatedCommands.end() ? kNoCommands : found->second;
}

void Simulated::AddPendingCommand(CommandPtr c, std::optional<float> delay) {
    pendingCommands.push_back(PendingCommand{std::move(c), delay});
}

void Simulated::SendPendingCommands(Simulation& simulation) {
    for (const PendingCommand& pending : pendingCommands) {
        if (pending.delay)
            simulation.Router().Send(pending.c, DelaySeconds(*pending.delay));
        else
            simulation.Router().Send(pending.c);
    }
}

void Simulated::AddSimulateOnce(const std::string& key, std::function<void()> callback) {
    Value stored;
    std::shared_ptr<SimulateOnceTable> table;
    if (Variable().TryGetValue(SIMULATE_ONCE, stored))
        table = PropertyBag::GetObject<SimulateOnceTable>(Variable(), SIMULATE_ONCE);
    if (!table) {
        table = std::make_shared<SimulateOnceTable>();
        Variable().SetItem(SIMULATE_ONCE, Value::FromObject(table));
    }
    table->insert_or_assign(key, std::move(callback));
}

void Simulated::SimulateOnce() {
    Value stored;
    if (!Variable().TryGetValue(SIMULATE_ONCE, stored)) return;
    auto table = PropertyBag::GetObject<SimulateOnceTable>(Variable(), SIMULATE_ONCE);
    // Taken out before the callbacks run, so one that adds a run-once callback neither
    // disturbs this pass nor is lost with the table.
    Variable().Remove(SIMULATE_ONCE);
    // One callback that fails must not cost the others their turn: each failure is logged.
    for (const auto& [key, callback] : *table) {
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            MVUtils::ErrorLog("Simulated.SimulateOnce: " + ToString() + " " + key + ": " +
                              e.what());
        }
    }
}

void Simulated::ClearSimulateOnce() {
    if (Variable().ContainsKey(SIMULATE_ONCE)) Variable().Remove(SIMULATE_ONCE);
}

void Simulated::RemoveSimulateOnceAction(std::string_view key) {
    Value stored;
    if (!Variable().TryGetValue(SIMULATE_ONCE, stored)) return;
    auto table = PropertyBag::GetObject<SimulateOnceTable>(Variable(), SIMULATE_ONCE);
    table->erase(std::string(key));
}

void Simulated::CalculateRushCompletionPercent(uint64_t endTime, uint64_t totalTime) {
    float percent = 0.0f;
    if (totalTime != 0) {
        const double left = static_cast<double>(static_cast<int64_t>(endTime) -
                                                static_cast<int64_t>(MVUtils::EpochTime()));
        percent = static_cast<float>(left / static_cast<double>(totalTime));
    }
    Variable().SetItem(RUSH_PERCENT, percent);
}

}  // namespace town

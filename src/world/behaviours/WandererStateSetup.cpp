/*
 * Builds the wanderers' state table, then a machine from that table and a list of named
 * transitions. A clicked wanderer either cheers and wanders on, or flees and is hidden; SPAWN
 * takes a hidden one to spawn, where ABORT hides it again. Rows find their states by name, so each
 * name in them must be in the table first.
 */
#include "world/behaviours/WandererStateSetup.h"

#include <tuple>
#include <utility>

#include "world/behaviours/SimulatedWanderer.h"

namespace town {

void WandererStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    using W = Simulated::Wanderer;
    auto table = std::make_shared<StateActionTable>();
    auto states = std::make_shared<StateActionMachine>();
    table->emplace("spawn", W::Spawn);
    table->emplace("hidden", W::Hidden);
    table->emplace("idle", W::Idle);
    table->emplace("wandering", W::Wandering);
    table->emplace("clicked", W::Clicked);
    table->emplace("fleeing", W::Fleeing);
    table->emplace("cheering", W::Cheering);
    // Comes before the transitions, so both ends of a row are already in the machine.
    for (const auto& [name, state] : *table) states->AddState(state.get());

    using T = Command::TYPE;
    // clang-format off
    const std::tuple<const char*, T, const char*> transitions[] = {
        {"spawn",     T::WANDER,     "wandering"},
        {"spawn",     T::ABORT,      "hidden"},
        {"idle",      T::WANDER,     "wandering"},
        {"idle",      T::CLICKED,    "clicked"},
        {"wandering", T::IDLE_PAUSE, "idle"},
        {"wandering", T::CLICKED,    "clicked"},
        {"clicked",   T::CHEER,      "cheering"},
        {"clicked",   T::FLEE,       "fleeing"},
        {"fleeing",   T::COMPLETE,   "hidden"},
        {"cheering",  T::COMPLETE,   "wandering"},
        {"hidden",    T::SPAWN,      "spawn"},
    };
    // clang-format on
    for (const auto& [from, command, to] : transitions)
        states->AddTransition(table->at(from).get(), command, table->at(to).get());
    // Handed over last, so an exception while building leaves the caller's pointers unchanged.
    actions = std::move(table);
    machine = std::move(states);
}

}  // namespace town

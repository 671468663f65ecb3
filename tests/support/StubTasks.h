// The game's task service with answers a test replaces; an answer left empty is the game's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/tasks/GameTasks.h"

namespace town::test {

// Each query goes to the test's function if one is set and otherwise to GameTasks with the same
// arguments. The functions are looked up per call, so answers can change while a test runs.
class StubTasks : public GameTasks {
  public:
    using GameTasks::GameTasks;

    std::function<std::optional<std::string>(const Identity& building,
                                             const std::string& returnState)>
        displayState;
    std::function<bool(int32_t did, const std::optional<Identity>& id, bool includeReady)>
        hasActiveTasks;
    std::function<std::vector<int32_t>(const Identity& building)> matchBonusSources;

    std::optional<std::string> TaskDisplayState(const Identity& building,
                                                const std::string& returnState) override {
        // An empty optional from the test's function is a full answer and does not fall back to
        // the game's.
        return displayState ? displayState(building, returnState)
                            : GameTasks::TaskDisplayState(building, returnState);
    }
    bool HasActiveTasks(int32_t did, const std::optional<Identity>& id,
                        bool includeReady) const override {
        return hasActiveTasks ? hasActiveTasks(did, id, includeReady)
                              : GameTasks::HasActiveTasks(did, id, includeReady);
    }
    std::vector<int32_t> MatchBonusSourcesForTarget(Simulation& world,
                                                    const Identity& building) const override {
        // The test's function is not given the world. One returning {} yields no sources, even
        // where the game would find some.
        return matchBonusSources ? matchBonusSources(building)
                                 : GameTasks::MatchBonusSourcesForTarget(world, building);
    }
};

}  // namespace town::test

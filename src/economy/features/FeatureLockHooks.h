// What a feature lock needs of the guidance layer, which sits above the economy: installed at
// start-up by session/LayerHooks.cpp. Without them an unlock action requests nothing.
#pragma once

#include <functional>
#include <memory>

#include "foundation/Dictionary.h"

namespace town {

class Game;
class SessionActionDefinition;

struct FeatureLockHooks {
    using StepPtr = std::shared_ptr<const SessionActionDefinition>;

    // The session-action factory's step of an unlock action, with a start condition that always
    // passes; null when the factory knows no step of the action's "type".
    static inline std::function<StepPtr(const DictPtr& unlockAction)> CreateStep;
    // A new tracker of the step, requested from the game's session-action manager.
    static inline std::function<void(Game&, const StepPtr&)> RequestStep;
};

}  // namespace town

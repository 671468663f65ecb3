// The condition states of the local notifications: the store's notification manager asks, the
// quests layer, which owns the condition engine, answers.
#pragma once

#include <memory>

#include "foundation/Dictionary.h"
#include "world/simulation/ITrigger.h"

namespace town {

class Game;

// Service: registry (ServiceRegistry<NotificationConditionService>): the notifications are read
// as a game is made, and the store sits below the condition engine. Without it no
// notification's condition is made, so none is ever sent.
class NotificationConditionService {
  public:
    // The run-time state of one notification's condition.
    class State {
      public:
        virtual ~State() = default;
        // Brings the state up to date for one trigger; a passed state stays passed.
        virtual void Recalculate(Game* game, const TriggerPtr& trigger) = 0;
        // Whether the state's result is PASS.
        virtual bool Passed() const = 0;
        // Starts a new state of the same condition.
        virtual void Reset() = 0;
    };

    virtual ~NotificationConditionService() = default;

    // A new state of the condition the dictionary defines; null when it names no known
    // condition. The condition's own failures pass through.
    virtual std::unique_ptr<State> FromDict(const DictPtr& conditions) const = 0;
};

}  // namespace town

// Hands every trigger of the game to its observers, in the order they were registered.
#pragma once

#include <memory>
#include <vector>

#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Trigger.h"

namespace town {

class Game;

class TriggerRouter {
  public:
    using ObserverList = std::vector<std::shared_ptr<ITriggerObserver>>;

    explicit TriggerRouter(ObserverList observers);

    // Each observer by index from the first; the count is read anew before each call, so an
    // observer added while routing is called in the same pass.
    void RouteTrigger(const TriggerPtr& trigger, Game& game);

    ObserverList& Observers() { return observers; }

  private:
    ObserverList observers;
};

}  // namespace town

// Hands every trigger of the game to its observers, in the order they were registered.
#pragma once

#include <memory>
#include <vector>

#include "world/simulation/ITrigger.h"
#include "world/simulation/ITriggerObserver.h"

namespace town {

class Game;

class TriggerRouter {
  public:
    using ObserverList = std::vector<std::shared_ptr<ITriggerObserver>>;

    // Logs every routed trigger when on.
    static inline bool DEBUG_LOG_TRIGGERS = false;

    // The game passes its quest, notification and guidance managers, in that order.
    explicit TriggerRouter(ObserverList observers);

    // Each observer by index from the first; the count is read anew before each call, so an
    // observer added while routing is called in the same pass. Returns once all have run; an
    // observer's failure propagates and the later ones are not called.
    void RouteTrigger(const TriggerPtr& trigger, Game& game);

    ObserverList& Observers() { return observers; }

  private:
    ObserverList observers;
};

}  // namespace town

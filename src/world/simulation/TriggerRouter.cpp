#include "world/simulation/TriggerRouter.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "world/simulation/Trigger.h"

namespace town {

TriggerRouter::TriggerRouter(ObserverList observers) : observers(std::move(observers)) {}

void TriggerRouter::RouteTrigger(const TriggerPtr& trigger, Game& game) {
    if (DEBUG_LOG_TRIGGERS && trigger) {
        auto* full = dynamic_cast<const Trigger*>(trigger.get());
        MVUtils::DebugLog("Routing " + (full ? full->ToString() : trigger->Type()));
    }
    for (size_t i = 0; i < observers.size(); ++i) {
        // A copy: an observer that adds to the list must not pull its own object away.
        std::shared_ptr<ITriggerObserver> observer = observers[i];
        if (observer) observer->ProcessTrigger(trigger, game);
    }
}

}  // namespace town

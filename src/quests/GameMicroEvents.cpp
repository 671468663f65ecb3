/*
 * Answers a micro-event query by copying the event's active and completed flags; a missing manager
 * and an event the manager does not return both give no value.
 */
#include "quests/GameMicroEvents.h"

#include <memory>

#include "gamestate/Game.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventManager.h"

namespace town {

std::optional<MicroEventStatus> GameMicroEvents::RunningMicroEvent(int32_t did) {
    if (!game_.microEventManager) return std::nullopt;
    std::shared_ptr<MicroEvent> event = game_.microEventManager->GetMicroEvent(did);
    if (!event) return std::nullopt;
    return MicroEventStatus{event->IsActive(), event->IsCompleted()};
}

}  // namespace town

/*
 * Finds a session's world through the installed RunningGameService, giving null when no such
 * service is installed.
 */
#include "world/behaviours/WorldServices.h"

#include "foundation/ServiceRegistry.h"
#include "gamestate/RunningGameService.h"

namespace town {

Simulation* WorldOf(Session& session) {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    return games ? games->WorldOf(session) : nullptr;
}

}  // namespace town

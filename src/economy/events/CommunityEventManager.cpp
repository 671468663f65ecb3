#include "economy/events/CommunityEventManager.h"

#include "backend/core/Cirrant.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/RunningGameService.h"
#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<CommunityEvent> CommunityEventManager::GetActiveEvent() const {
    for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions)
        if (event && event->m_bActive) return event;
    return nullptr;
}

void CommunityEventManager::QuestComplete(uint32_t nQuestID) const {
    const std::shared_ptr<CommunityEvent> event = GetActiveEvent();
    if (!event ||
        (event->m_sID != _sQuibblyGamesEventID && event->m_sID != _sQuibblyGamesLastDayEventID))
        return;
    if (event->m_nQuestPrereqID < 0 || static_cast<uint32_t>(event->m_nQuestPrereqID) != nQuestID)
        return;
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    Game* game = session && games ? games->GameOf(*session) : nullptr;
    if (!game) return;
    const bool inWorld = game->simulation && game->simulation->FindSimulated(_nColiseumDID);
    const bool inInventory = game->inventory && game->inventory->HasItem(_nColiseumDID);
    if (inWorld || inInventory) Cirrant::FireEvent("quibbly_games_banner", nullptr);
}

}  // namespace town

#include "economy/events/CommunityEventManager.h"

namespace town {

std::shared_ptr<CommunityEvent> CommunityEventManager::GetActiveEvent() const {
    for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions)
        if (event && event->m_bActive) return event;
    return nullptr;
}

}  // namespace town

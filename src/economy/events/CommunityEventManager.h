// The community events run by the server and the player's part in them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class Session;

// One community event: so far what the analytics and the event's value resource read of it.
class CommunityEvent {
  public:
    // The event did as decimal text: the event's key everywhere.
    std::string m_sID;
    std::string m_sName;
    // True while the backend client holds an event with this id; false at load.
    bool m_bActive = false;
    // Did of the resource whose amount is the event value.
    int32_t m_nValueID = -1;
    // Quest that must be completed before gifts are claimed; negative: none.
    int32_t m_nQuestPrereqID = -1;
    // The HUD shows no event button while set.
    bool m_bHideUI = false;
    // The atlas frame of the HUD's event button.
    std::string m_sEventButtonTexture;

    void SetActive(bool active) { m_bActive = active; }
};

// So far the event table and the active event; the sheets "CommunityEvents" and
// "CommunityEventItems" and the backend's event results are read once community events are
// built.
class CommunityEventManager {
  public:
    // The two seasonal games events.
    static constexpr const char* _sQuibblyGamesEventID = "1";
    static constexpr const char* _sQuibblyGamesLastDayEventID = "2";
    // The arena building of the games events.
    static constexpr int32_t _nColiseumDID = 20403;
    // The latest status of the seasonal games event, from which the HUD shows the event again;
    // the session's live events set and clear it (main thread only). Null when there is none.
    static inline DictPtr _pEventStatusDialogData;

    explicit CommunityEventManager(Session* session) : session(session) {}

    // The first event in sheet order that the backend reports active; null when none is.
    std::shared_ptr<CommunityEvent> GetActiveEvent() const;
    Session* GetSession() const { return session; }
    // A quest completed: when it is the prerequisite of the active games event and the arena
    // stands in the town or waits in the inventory, the event's banner is asked for at once.
    void QuestComplete(uint32_t nQuestID) const;

    // The events whose values the start-up sends, in sheet order.
    const std::vector<std::shared_ptr<CommunityEvent>>& GetEvents() const {
        return m_pCommunityEventDefinitions;
    }

    // Set by the current game mode; called when an event wants a dialog shown.
    std::function<void()> DialogNeededCallback;

    // The event definitions in sheet order (each keyed by its m_sID).
    std::vector<std::shared_ptr<CommunityEvent>> m_pCommunityEventDefinitions;
    // The session whose backend calls report the events; not owned.
    Session* session;
};

}  // namespace town

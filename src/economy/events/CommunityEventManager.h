// The community events run by the server and the player's part in them: the definitions from
// the sheets, the running event, the value pushes, the gift claims and grants, the banner ping.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/events/CommunityEvent.h"
#include "foundation/Dictionary.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class CirrantError;
class DatabaseManager;
class Game;
class Session;

class CommunityEventManager {
  public:
    using ErrorPtr = std::shared_ptr<CirrantError>;
    using DataPtr = std::shared_ptr<CirrantDictionary>;
    using ContextPtr = std::shared_ptr<CirrantContext>;

    // The two seasonal games events, and the ids other subsystems compare with.
    static constexpr const char* _sQuibblyGamesEventID = "1";
    static constexpr const char* _sQuibblyGamesLastDayEventID = "2";
    static constexpr const char* _sChrismas14EventID = "3";
    static constexpr const char* _sValentines15EventID = "4";
    // The arena building of the games events.
    static constexpr int32_t _nColiseumDID = 20403;
    // The least wait between two pushes (or two claim passes), and the push that happens
    // anyway after this much frame time, in seconds.
    static constexpr int32_t m_nUpdateEventMinWaitTime = 10;
    static constexpr int32_t m_nUpdateEventValueTimeLimit = 300;
    // The latest status of the seasonal games event, from which the HUD shows the event again;
    // the session's live events set and clear it (main thread only). Null when there is none.
    static inline DictPtr _pEventStatusDialogData;

    // Keeps the session, loads the sheets of the database and listens to the backend client's
    // event replies until destroyed.
    CommunityEventManager(Session* session, const DatabaseManager& database);
    // The shipped database's sheets.
    explicit CommunityEventManager(Session* session);
    ~CommunityEventManager();
    CommunityEventManager(const CommunityEventManager&) = delete;
    CommunityEventManager& operator=(const CommunityEventManager&) = delete;

    // Online: the first event in sheet order that the backend holds; offline: the first whose
    // dates hold now (both bounds exclusive). Null when none.
    std::shared_ptr<CommunityEvent> GetActiveEvent() const;
    // Every definition, in sheet order.
    std::vector<std::shared_ptr<CommunityEvent>> GetEvents() const {
        return m_pCommunityEventDefinitions;
    }
    std::shared_ptr<CommunityEvent> GetEvent(const std::string& id) const;
    Session* GetSession() const { return m_pSession; }
    // A quest completed: when it is the prerequisite of the active games event and the arena
    // stands in the town or waits in the inventory, the event's banner is asked for at once.
    void QuestComplete(uint32_t nQuestID) const;

    // The per-frame step of every play, dialog and menu mode: value pushes, claims, the banner.
    void OnUpdate(Session& session);
    // Every reply to a get-value, set-value or acquire-gift call: the event's active flag.
    void HandleCirrantCallFinished(bool success, const ErrorPtr& error, const DataPtr& data,
                                   const ContextPtr& context);
    // Every reply to an acquire-gift call: the gift granted as a reward with its dialog.
    void HandleCirrantAquireGiftFinished(bool success, const ErrorPtr& error, const DataPtr& data,
                                         const ContextPtr& context);
    // Fires "quibbly_games_banner" once a ping period (the setting; 0 or less: never).
    void CheckEventBannerPing();

    void DialogNeeded() const {
        if (DialogNeededCallback) DialogNeededCallback();
    }

    // Set by the current game mode; called when an event wants a dialog shown.
    std::function<void()> DialogNeededCallback;
    // The backend calls "setEventValue" (event did, value) and "acquireEventGift" (event did,
    // gift did, unpaid) through the bridge; a test records them instead.
    std::function<void(int32_t eventDid, int32_t value)> sendEventValue;
    std::function<void(int32_t eventDid, int32_t giftDid)> aquireEventGift;

    // The event definitions in sheet order (each keyed by its m_sID).
    std::vector<std::shared_ptr<CommunityEvent>> m_pCommunityEventDefinitions;
    float m_fUpdateEventValueTimer = 0.0f;
    // Engine time in seconds of the last value push, claim request and banner check.
    float m_fPreviousValueUpdateTime = 0.0f;
    float m_fPreviousRewardUpdateTime = 0.0f;
    float m_fPreviousBannerPingTime = 0.0f;
    // The session whose game the events reward; not owned.
    Session* m_pSession;

  private:
    // The two sheets, walked by numbered rows (CommunityEventSheets.cpp).
    void LoadSheets(const DatabaseManager& database);
    // The session's game; null without one.
    Game* TheGame() const;
    // The player's amount of the event's value resource; 0 without a game or resource.
    int32_t ValueOf(const CommunityEvent& event) const;
    void PushValue(const CommunityEvent& event, int32_t value);
    bool PrerequisiteMet(const CommunityEvent& event) const;
    // The arena stands in the world or waits in the inventory.
    bool ColiseumOwned() const;

    int setValueToken_ = 0;
    int getValueToken_ = 0;
    int aquireGiftToken_ = 0;
    int aquireGiftGrantToken_ = 0;
};

}  // namespace town

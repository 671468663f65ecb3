/*
 * Reports the player's amount of each active event's resource to the backend, claims the gifts the
 * backend has unlocked and asks for the games banner. Sheet definitions are paired by id with the
 * backend client's own event objects, which hold the gift thresholds and the unlocked and acquired
 * flags. Replies arrive through subscriptions and set the active flag that the frame step, and the
 * online choice of the active event, go by. Game state is reached through one lookup that answers
 * null for a manager other than the running game's. Separate engine-time stamps space out pushes,
 * claims and banner pings.
 */
#include "economy/events/CommunityEventManager.h"

#include <charconv>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEvent.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/DatabaseManager.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventReward.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/RunningGameService.h"
#include "platform/engine/Engine.h"
#include "quests/QuestStatusService.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

using Events = CirrantCommunityEventManager;

// Reads 0 without an engine, so the elapsed times stay at 0 and no wait runs out.
float EngineTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->time()) : 0.0f;
}

float FrameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

// The event's id as the backend takes it: the integer its text holds (0 for none).
int32_t EventNumber(const std::string& id) {
    // The number stays 0 when the text does not start with digits or does not fit an int32; "12a"
    // gives 12 and "abc" gives 0.
    int32_t number = 0;
    std::from_chars(id.data(), id.data() + id.size(), number);
    return number;
}

// The backend client's own object for the event, or null when there is no client manager or it
// does not hold the id.
std::shared_ptr<CirrantCommunityEvent> HeldEvent(const std::string& id) {
    const std::shared_ptr<Events> held = Cirrant::CommunityEventManager();
    return held ? held->GetEvent(id) : nullptr;
}

bool IsGamesEvent(const CommunityEvent& event) {
    return event.m_sID == CommunityEventManager::_sQuibblyGamesEventID ||
           event.m_sID == CommunityEventManager::_sQuibblyGamesLastDayEventID;
}

}  // namespace

CommunityEventManager::CommunityEventManager(Session* session, const DatabaseManager& database)
    : sendEventValue([](int32_t eventDid, int32_t value) {
          KXJTCirrant::SetEventValue(std::make_shared<CirrantValue>(eventDid),
                                     std::make_shared<CirrantValue>(value), nullptr);
      }),
      aquireEventGift([](int32_t eventDid, int32_t giftDid) {
          KXJTCirrant::AquireEventGift(std::make_shared<CirrantValue>(eventDid),
                                       std::make_shared<CirrantValue>(giftDid), 0, false, nullptr);
      }),
      m_pSession(session) {
    // The definitions are loaded before subscribing, so a reply finds the events it names.
    LoadSheets(database);
    const auto called = [this](bool success, const ErrorPtr& error, const DataPtr& data,
                               const ContextPtr& context) {
        HandleCirrantCallFinished(success, error, data, context);
    };
    getValueToken_ = Events::GetValueFinished.Subscribe(called);
    setValueToken_ = Events::SetValueFinished.Subscribe(called);
    aquireGiftToken_ = Events::AquireGiftFinished.Subscribe(called);
    // A second subscription to the same reply: the one above refreshes the active flag, this one
    // handles the grant. Each has its own token and must be unsubscribed separately.
    aquireGiftGrantToken_ = Events::AquireGiftFinished.Subscribe(
        [this](bool success, const ErrorPtr& error, const DataPtr& data,
               const ContextPtr& context) {
            HandleCirrantAquireGiftFinished(success, error, data, context);
        });
}

CommunityEventManager::CommunityEventManager(Session* session)
    : CommunityEventManager(session, DatabaseManager::Instance()) {}

CommunityEventManager::~CommunityEventManager() {
    // The manager is made afresh at each content load; the callbacks outlive it.
    Events::GetValueFinished.Unsubscribe(getValueToken_);
    // Each callback captures this, so a token left subscribed would call into a destroyed manager.
    Events::SetValueFinished.Unsubscribe(setValueToken_);
    Events::AquireGiftFinished.Unsubscribe(aquireGiftToken_);
    Events::AquireGiftFinished.Unsubscribe(aquireGiftGrantToken_);
}

std::shared_ptr<CommunityEvent> CommunityEventManager::GetEvent(const std::string& id) const {
    for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions)
        if (event && event->m_sID == id) return event;
    return nullptr;
}

std::shared_ptr<CommunityEvent> CommunityEventManager::GetActiveEvent() const {
    // Online the backend's word counts through the active flag, and the sheet dates are not looked
    // at; offline the dates decide alone.
    if (Cirrant::IsOnline()) {
        for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions)
            if (event && event->m_bActive) return event;
        return nullptr;
    }
    const int64_t now = static_cast<int64_t>(MVUtils::EpochTime());
    for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions)
        if (event && event->RunsAt(now)) return event;
    return nullptr;
}

Game* CommunityEventManager::TheGame() const {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    if (!m_pSession || !games) return nullptr;
    // The backend's replies reach every manager still alive. One that is not the running game's
    // may have outlived its session, so it answers nothing.
    if (const Game* running = games->RunningGame();
        running && running->communityEventManager.get() != this)
        return nullptr;
    return games->GameOf(*m_pSession);
}

int32_t CommunityEventManager::ValueOf(const CommunityEvent& event) const {
    Game* game = TheGame();
    if (!game || !game->resourceManager || event.m_nValueID < 0) return 0;
    // A failed query counts as an amount of 0, so the exception does not break off the frame's
    // update.
    try {
        return game->resourceManager->Query(event.m_nValueID);
    } catch (const std::exception&) {
        return 0;
    }
}

void CommunityEventManager::PushValue(const CommunityEvent& event, int32_t value) {
    sendEventValue(EventNumber(event.m_sID), value);
    // Stamping here makes the scheduled push and the threshold push share one minimum wait.
    m_fPreviousValueUpdateTime = EngineTime();
}

bool CommunityEventManager::PrerequisiteMet(const CommunityEvent& event) const {
    // A negative id means no prerequisite, which holds even without a game; with one, a missing
    // game or quest service counts as not met.
    if (event.m_nQuestPrereqID < 0) return true;
    Game* game = TheGame();
    return game && game->services.quests &&
           game->services.quests->IsQuestCompleted(event.m_nQuestPrereqID);
}

bool CommunityEventManager::ColiseumOwned() const {
    Game* game = TheGame();
    if (!game) return false;
    return (game->simulation && game->simulation->FindSimulated(_nColiseumDID)) ||
           (game->inventory && game->inventory->HasItem(_nColiseumDID));
}

void CommunityEventManager::QuestComplete(uint32_t nQuestID) const {
    const std::shared_ptr<CommunityEvent> event = GetActiveEvent();
    if (!event || !IsGamesEvent(*event)) return;
    // The negative check must come before the cast: -1 would become 4294967295 and could match a
    // quest id of that value.
    if (event->m_nQuestPrereqID < 0 || static_cast<uint32_t>(event->m_nQuestPrereqID) != nQuestID)
        return;
    if (ColiseumOwned()) Cirrant::FireEvent("quibbly_games_banner", nullptr);
}

// Up to three steps a frame: value pushes, gift claims, then the banner check. The time is read
// once at the start, so a push or claim for one event does not hold back another active event in
// the same pass.
void CommunityEventManager::OnUpdate(Session& session) {
    if (m_pSession != &session) m_pSession = &session;
    const float now = EngineTime();

    m_fUpdateEventValueTimer += FrameTime();
    if (now - m_fPreviousValueUpdateTime > static_cast<float>(m_nUpdateEventMinWaitTime)) {
        // The scheduled push: once 300 seconds of frame time have gathered, each active event's
        // value is sent, whatever its gifts. Only this push resets the timer; the threshold pushes
        // below leave it running.
        if (m_fUpdateEventValueTimer >= static_cast<float>(m_nUpdateEventValueTimeLimit)) {
            for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions)
                if (event->m_bActive) PushValue(*event, ValueOf(*event));
            m_fUpdateEventValueTimer = 0.0f;
        } else {
            // Between scheduled pushes, a value is sent early only if it reaches a gift the
            // backend still holds locked. With a value of 50, a locked gift at 40 triggers a push
            // and one at 60 does not.
            for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions) {
                if (!event->m_bActive) continue;
                const std::shared_ptr<CirrantCommunityEvent> held = HeldEvent(event->m_sID);
                if (!held) continue;
                const int32_t value = ValueOf(*event);
                bool reached = false;
                for (const auto& list : {held->CommunityRewards(), held->IndividualRewards()})
                    for (const CirrantCommunityEvent::RewardPtr& gift : list)
                        if (gift && !gift->m_bUnlocked && gift->m_nValue <= value) reached = true;
                if (reached) PushValue(*event, value);
            }
        }
    }

    if (now - m_fPreviousRewardUpdateTime > static_cast<float>(m_nUpdateEventMinWaitTime)) {
        for (const std::shared_ptr<CommunityEvent>& event : m_pCommunityEventDefinitions) {
            if (!event->m_bActive || !PrerequisiteMet(*event)) continue;
            const std::shared_ptr<CirrantCommunityEvent> held = HeldEvent(event->m_sID);
            if (!held) continue;
            for (const auto& list : {held->CommunityRewards(), held->IndividualRewards()}) {
                for (const CirrantCommunityEvent::RewardPtr& gift : list) {
                    // Only gifts the backend has unlocked and not yet marked acquired are claimed.
                    // A gift that stays unmarked is requested again on a later pass, more than 10
                    // seconds on.
                    if (!gift || !gift->m_bUnlocked || gift->m_bAcquired) continue;
                    aquireEventGift(EventNumber(event->m_sID), gift->m_nID);
                    // Stamped only when a claim goes out, so a pass that finds nothing to claim is
                    // repeated on the next frame.
                    m_fPreviousRewardUpdateTime = EngineTime();
                }
            }
        }
    }

    CheckEventBannerPing();
}

// The success flag and the error are not read: what counts is whether the client holds the event
// after the call. A reply without a context, without a readable "eventDid" or for an id not in the
// sheets changes nothing.
void CommunityEventManager::HandleCirrantCallFinished(bool, const ErrorPtr&, const DataPtr&,
                                                      const ContextPtr& context) {
    if (!context) return;
    const auto id = std::dynamic_pointer_cast<CirrantValue>(context->objectWithKey("eventDid"));
    const std::optional<std::string> text = CirrantValue::ToText(id);
    if (!text) return;
    if (const std::shared_ptr<CommunityEvent> event = GetEvent(*text))
        event->SetActive(HeldEvent(*text) != nullptr);
}

void CommunityEventManager::CheckEventBannerPing() {
    const float period = KXSettings::CommunityEventBannerPing();
    if (period <= 0.0f) return;
    const float now = EngineTime();
    // The wait must be exceeded, not just met: with a period of 60 and a last check at 100, time
    // 160 still returns.
    if (now - m_fPreviousBannerPingTime <= period) return;
    const std::shared_ptr<CommunityEvent> event = GetActiveEvent();
    if (!event) return;
    if (IsGamesEvent(*event) && PrerequisiteMet(*event) && ColiseumOwned())
        Cirrant::FireEvent("quibbly_games_banner", nullptr);
    // Stamped even when the conditions above failed, so the next try is a full period away.
    // Without an active event the stamp stays put, and the check runs again next frame.
    m_fPreviousBannerPingTime = now;
}

}  // namespace town

// Step 20 of the loading pipeline: each community event's value sent once, a reply at a time.
#include <memory>
#include <string>

#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "gamestate/Game.h"
#include "services/sync/KXJTCirrant.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

// Sends one value per community event and waits for each reply before sending the next.
// LoadCirrantCommunityEvents copies the game's event list, subscribes to SetValueFinished and
// sends the first value; each reply then moves a shared index on and sends the next. The handler
// is reached from a lambda without captures, so the session, pipeline, list and index live in
// shared fields. After the last reply the pipeline advances and the cursor is cleared.
void SendEventValue(Session& session, const CommunityEvent& event) {
    int32_t value = 0;
    const std::shared_ptr<Game>& game = session.TheGame();
    // A negative value ID skips the query, so the event is still sent, with value 0.
    if (game && game->resourceManager && event.m_nValueID >= 0) {
        try {
            value = game->resourceManager->Query(event.m_nValueID);
        } catch (const std::exception&) {
            value = 0;
        }
    }
    int32_t did = 0;
    // std::stoi throws on text without a leading number or out of range: "12" gives 12, "abc"
    // gives 0.
    try {
        did = std::stoi(event.m_sID);
    } catch (const std::exception&) {
        did = 0;
    }
    KXJTCirrant::SetEventValue(std::make_shared<CirrantValue>(did),
                               std::make_shared<CirrantValue>(value), nullptr);
}

}  // namespace

void Session::GameStarting::ClearCommunityEventCursor() {
    // A zero token means nothing is subscribed, so clearing twice does no harm.
    if (communityEventToken_)
        CirrantCommunityEventManager::SetValueFinished.Unsubscribe(communityEventToken_);
    communityEventToken_ = 0;
    communityEventPipeline_ = nullptr;
    _CommunityEventSession = nullptr;
    _CommunityEvents.clear();
    _CommunityEventIndex = 0;
}

void Session::GameStarting::LoadCirrantCommunityEvents(Session& session) {
    // A set session marks a run in progress; starting again would reset the index under a pending
    // reply.
    if (_CommunityEventSession) return;
    _CommunityEventSession = &session;
    _CommunityEventIndex = 0;
    const std::shared_ptr<Game>& game = session.TheGame();
    _CommunityEvents = game && game->communityEventManager
                           ? game->communityEventManager->GetEvents()
                           : std::vector<std::shared_ptr<CommunityEvent>>{};
    if (_CommunityEvents.empty()) {
        // Nothing is subscribed yet, so releasing the session is enough to let a later call start
        // a run.
        _CommunityEventSession = nullptr;
        AdvanceState(session);
        return;
    }
    communityEventPipeline_ = this;
    // Subscribed before the first send, or an immediate reply would be missed and the step would
    // never end.
    communityEventToken_ = CirrantCommunityEventManager::SetValueFinished.Subscribe(
        [](bool success, const CirrantCommunityEventManager::ErrorPtr& error,
           const CirrantCommunityEventManager::DictionaryPtr& data,
           const CirrantCommunityEventManager::ContextPtr& context) {
            HandleSetValueFinished(success, error, data, context);
        });
    // A refused request (signed out) answers before the call returns.
    SendEventValue(session, *_CommunityEvents.front());
}

// The result is ignored: a failed send moves on just as a successful one does, so one bad event
// can't hold up loading.
void Session::GameStarting::HandleSetValueFinished(bool, const std::shared_ptr<CirrantError>&,
                                                   const std::shared_ptr<CirrantDictionary>&,
                                                   const std::shared_ptr<CirrantContext>&) {
    Session* session = _CommunityEventSession;
    if (!session) return;
    ++_CommunityEventIndex;
    // With three events, the first two replies send indexes 1 and 2; the third makes the index 3
    // and ends the run.
    if (_CommunityEventIndex < static_cast<int32_t>(_CommunityEvents.size())) {
        SendEventValue(*session, *_CommunityEvents[static_cast<size_t>(_CommunityEventIndex)]);
        return;
    }
    // Advancing comes before the clear, which nulls the pipeline pointer used here.
    if (communityEventPipeline_) communityEventPipeline_->AdvanceState(*session);
    ClearCommunityEventCursor();
}

}  // namespace town

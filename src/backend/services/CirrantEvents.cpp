/*
 * Sorts incoming events into those handed straight to the game and banners that wait in a queue.
 * HandleBannerAdEvent takes the next banner, marks it active and requests its advert; OnAdServed
 * then follows the advert's states until EndBanner clears the active state and starts the next
 * one. Update ends a request that has waited too long. The active flag, the weak context and the
 * request time describe the same banner and are set and cleared together, except that the time is
 * cleared early once the advert is retrieved.
 */
#include "backend/services/CirrantEvents.h"

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantEvent.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "platform/services/Clock.h"

namespace town {

namespace {

void Log(const std::string& text) { CirrantDebug::Log(text, CirrantDebug::LogType::Log); }

}  // namespace

CirrantEvents::CirrantEvents() : mBannerAdEvents(std::make_shared<CirrantArray<CirrantEvent>>()) {}

// Needs this object to be owned by a shared_ptr, as shared_from_this demands.
void CirrantEvents::HandToGame(const std::shared_ptr<CirrantEvent>& ev) {
    CirrantInternal::Delegate()->OnRecievedEvent(shared_from_this(), ev);
}

void CirrantEvents::LoadEvents(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& events) {
    if (!events) return;
    for (int32_t i = 0; i < events->count(); ++i) {
        auto data = std::dynamic_pointer_cast<CirrantDictionary>(events->objectAtIndex(i));
        // Elements that are not dictionaries, and empty ones, are dropped without a report to the
        // game.
        if (!data || data->count() == 0) continue;
        auto ev = std::make_shared<CirrantEvent>(data);
        if (ev->HasDisplayBannerEvent() && !ev->Requires)
            mBannerAdEvents->addObject(ev);
        else
            HandToGame(ev);
    }
    HandleBannerAdEvent();
}

// Requires is not looked at here. True means the event was queued, not that its banner was shown.
bool CirrantEvents::AddBannerEvent(const std::shared_ptr<CirrantEvent>& ev) {
    if (!ev || !ev->HasDisplayBannerEvent()) return false;
    mBannerAdEvents->addObject(ev);
    HandleBannerAdEvent();
    return true;
}

// Each event leaves the queue before it is examined, so an unusable one is handed to the game once
// and the loop moves on. The loop ends when a banner becomes active or the queue is empty.
void CirrantEvents::HandleBannerAdEvent() {
    while (!mBannerAdEventActive && mBannerAdEvents->count() > 0) {
        std::shared_ptr<CirrantEvent> ev = mBannerAdEvents->objectAtIndex(0);
        mBannerAdEvents->removeObjectAtIndex(0);
        std::shared_ptr<CirrantEvent::CirrantEventAction> action;
        if (!ev->HasDisplayBannerEvent(action)) {
            Log(ev->Name + " : No Banner Action Returned");
            HandToGame(ev);
            continue;
        }
        if (action->Value.empty()) {
            Log(ev->Name + " : No Banner Name");
            HandToGame(ev);
            continue;
        }
        auto context = std::make_shared<CirrantContext>(shared_from_this());
        context->addValue(ev, "event");
        context->addValue(std::make_shared<CirrantValue>(action->Value), "event_banner");
        // The state is set before the request, so a report that arrives during the call already
        // finds its banner active.
        mBannerAdEventActive = true;
        mActiveContext = context;
        mRequestedAt = platform::Clock::RealtimeSinceStartup();
        Cirrant::RequestCirrantAdvert(action->Value, false, context);
    }
}

// The flag must be cleared first, because HandleBannerAdEvent starts nothing while a banner is
// active.
void CirrantEvents::EndBanner() {
    mBannerAdEventActive = false;
    mActiveContext.reset();
    mRequestedAt = -1;
    HandleBannerAdEvent();
}

void CirrantEvents::OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                               CirrantAdServerState state, const ContextPtr& context) {
    if (!context) {
        if (mBannerAdEventActive) Log("No Banner Context");
        return;
    }
    // A report for a banner already given up on changes nothing.
    if (const auto active = mActiveContext.lock(); active && context != active) return;
    auto ev = std::dynamic_pointer_cast<CirrantEvent>(context->objectWithKey("event"));
    switch (state) {
        case CirrantAdServerState::Closed:
        case CirrantAdServerState::Clicked:
            // The game is told while the banner still counts as active: a banner it adds during
            // this call is queued, and EndBanner starts it if it is next.
            if (ev) HandToGame(ev);
            EndBanner();
            break;
        case CirrantAdServerState::Retrieved: {
            // Stops the timeout, since from here on the banner waits for the player and not for
            // the network.
            mRequestedAt = -1;
            const std::string name =
                CirrantValue::ToText(
                    std::dynamic_pointer_cast<CirrantValue>(context->objectWithKey("event_banner")))
                    .value_or("");
            // A displayed banner stays active until Closed or Clicked arrives. If it cannot be
            // shown, the game gets the event and the queue moves on.
            if (!name.empty() && Cirrant::CirrantDisplayAdvert(name)) break;
            if (!name.empty()) Log("No Banner To Display");
            if (ev) HandToGame(ev);
            EndBanner();
            break;
        }
        // A failed banner's event is dropped, not handed to the game.
        case CirrantAdServerState::Failed:
            if (!mBannerAdEventActive) break;
            Log("Banner Failed To Be Retrieved");
            EndBanner();
            break;
    }
}

void CirrantEvents::Update() {
    if (!mBannerAdEventActive || mRequestedAt < 0) return;
    if (platform::Clock::RealtimeSinceStartup() - mRequestedAt < kBannerTimeoutSeconds) return;
    Log("Banner Failed To Be Retrieved");
    EndBanner();
}

}  // namespace town

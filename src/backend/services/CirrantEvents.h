// The backend's live events: banners shown one at a time as the library's own adverts, every
// other event handed to the game through OnRecievedEvent.
#pragma once

#include <memory>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/services/CirrantEvent.h"
#include "backend/transport/CirrantDelegate.h"

namespace town {

class CirrantEvents : public CirrantDelegate, public std::enable_shared_from_this<CirrantEvents> {
  public:
    // Real seconds a banner may wait for its advert before it is dropped as failed.
    static constexpr double kBannerTimeoutSeconds = 120.0;

    CirrantEvents();
    std::string ToString() const override { return "CirrantEvents"; }

    // Each element in order: a banner event without requirements is queued, any other goes to
    // the game; then the next banner starts.
    void LoadEvents(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& events);
    // Queues an event with a banner to display (the game checked its requirements).
    bool AddBannerEvent(const std::shared_ptr<CirrantEvent>& ev);
    void OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                    CirrantAdServerState state, const ContextPtr& context) override;
    // Drops a banner whose advert has not been reported for kBannerTimeoutSeconds.
    void Update();
    bool HandleEventsHandled(const std::shared_ptr<CirrantEvent>& ev, bool handleActions) {
        return false;
    }
    bool HandleEventsActionsHandled(const std::shared_ptr<CirrantObjectBase>& ac) { return false; }

    bool BannerActive() const { return mBannerAdEventActive; }
    int32_t QueuedBanners() const { return mBannerAdEvents->count(); }

  private:
    void HandleBannerAdEvent();
    void HandToGame(const std::shared_ptr<CirrantEvent>& ev);
    void EndBanner();

    std::shared_ptr<CirrantArray<CirrantEvent>> mBannerAdEvents;
    bool mBannerAdEventActive = false;
    // The banner being fetched: its context (not owned: the context's responder is this
    // object), and when it was asked for (real seconds); none once its advert was retrieved.
    std::weak_ptr<CirrantContext> mActiveContext;
    double mRequestedAt = -1;
};

}  // namespace town

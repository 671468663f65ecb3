// The session's answer to the rewarded-ad manager and the placement controller.
#pragma once

#include "services/ads/AdSessionService.h"

namespace town {

// Implements the ad service without any state of its own: each call names the session it concerns,
// so one instance can serve several. The pointers it returns are borrowed from that session's
// objects and can be null, so they need a test before use.
class SessionAdAccess : public AdSessionService {
  public:
    Game* GameOf(Session& session) override;
    Simulation* WorldOf(Session& session) override;
    PlayHavenController* PlacementsOf(Session& session) override;
    void MuteMusic(Session& session, bool mute) override;
    int32_t PlayerLevel(Session& session) override;
    int32_t OwnedBuildingCount(Session& session, int32_t did) override;
    void ApplyReward(Session& session, const std::shared_ptr<Reward>& reward,
                     uint64_t utcNow) override;
    void RecordReceivedReward(Session& session, const std::shared_ptr<Reward>& reward,
                              const std::string& redemptionOffer) override;
    void PurchasePremiumProduct(Session& session, const std::string& productId) override;
};

}  // namespace town

// What the rewarded-ad manager and the placement controller ask of the session they serve: its
// game and world, the music, the placements, and the grant of a reward the ad service reported.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town {

class Game;
class PlayHavenController;
class Reward;
class Session;
class Simulation;

// Service: ServiceRegistry<AdSessionService>, since the ads sit below the session and hold it by
// name only; the session layer answers. Without one a reward is granted nowhere, the music is
// left alone and no analytics is recorded.
class AdSessionService {
  public:
    virtual ~AdSessionService() = default;

    // The session's game and its world; null before they are made.
    virtual Game* GameOf(Session& session) = 0;
    virtual Simulation* WorldOf(Session& session) = 0;
    // The session's placement controller; null without one.
    virtual PlayHavenController* PlacementsOf(Session& session) = 0;
    // Mutes or unmutes the session's music; nothing without its music manager.
    virtual void MuteMusic(Session& session, bool mute) = 0;
    virtual int32_t PlayerLevel(Session& session) = 0;
    // Buildings of the content id standing in the town plus those in the inventory.
    virtual int32_t OwnedBuildingCount(Session& session, int32_t did) = 0;
    // Gives the reward to the session's game at the time given.
    virtual void ApplyReward(Session& session, const std::shared_ptr<Reward>& reward,
                             uint64_t utcNow) = 0;
    // Records the reward as a received-reward action of the session's game.
    virtual void RecordReceivedReward(Session& session, const std::shared_ptr<Reward>& reward,
                                      const std::string& redemptionOffer) = 0;
    // Starts the real-money purchase of the product.
    virtual void PurchasePremiumProduct(Session& session, const std::string& productId) = 0;
};

}  // namespace town

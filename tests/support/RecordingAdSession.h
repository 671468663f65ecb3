// A session answer for the ad manager and the placement controller that records what they ask:
// mutes, rewards applied and recorded, purchases; game, world and placements are the test's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "services/ads/AdSessionService.h"

namespace town::test {

class RecordingAdSession : public AdSessionService {
  public:
    struct Log {
        std::vector<bool> mutes;
        std::vector<std::shared_ptr<Reward>> applied;
        std::vector<std::string> recorded;  // redemption offers of the "rra" records
        std::vector<std::string> purchases;
    };

    explicit RecordingAdSession(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    Game* GameOf(Session&) override { return game; }
    Simulation* WorldOf(Session&) override { return world; }
    PlayHavenController* PlacementsOf(Session&) override { return placements; }
    void MuteMusic(Session&, bool mute) override { log_->mutes.push_back(mute); }
    int32_t PlayerLevel(Session&) override { return 1; }
    int32_t OwnedBuildingCount(Session&, int32_t) override { return 0; }
    void ApplyReward(Session&, const std::shared_ptr<Reward>& reward, uint64_t) override {
        log_->applied.push_back(reward);
    }
    void RecordReceivedReward(Session&, const std::shared_ptr<Reward>&,
                              const std::string& redemptionOffer) override {
        log_->recorded.push_back(redemptionOffer);
    }
    void PurchasePremiumProduct(Session&, const std::string& productId) override {
        log_->purchases.push_back(productId);
    }

    Game* game = nullptr;
    Simulation* world = nullptr;
    PlayHavenController* placements = nullptr;

  private:
    std::shared_ptr<Log> log_;
};

}  // namespace town::test

// What a building's rushes, rent and upgrades report to the analytics, and the sounds its states
// play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "content/Reward.h"
#include "world/simulation/Simulated.h"

namespace town {

class Session;
class Simulation;

class BuildingReports {
  public:
    // The object of that id in the session's world, looked up again when an offer it made (a
    // rush) is answered, since the offer can outlive it; null once it has left the world.
    static Simulated* FindLive(Session& session, const Identity& id);
    // The premium-currency amount of the cost; 0 without a cost or that resource.
    static int32_t PremiumAmount(const CostPtr& cost);
    // A confirmed rush of the building at that cost: "Accelerate_" + itemName, of the type
    // "buildings" and trigger "speedup" (nothing without a game).
    static void RushConfirmed(Simulation& simulation, Simulated& building, const CostPtr& cost,
                              const std::string& itemName, const std::string& speedupType);
    // The rush offer's spend, to the analytics recorder as a construction or a rent rush.
    static void RushOffered(Simulation& simulation, Simulated& building, const CostPtr& cost,
                            bool canAfford, bool rent);
    // Collected rent: the reward's "itemCollected" and the recorder's rent collection.
    static void RentCollected(Simulation& simulation, Simulated& building, const RewardPtr& reward);
    // The building's upgrade to that level, reported as started automatically.
    static void Upgraded(Simulation& simulation, Simulated& building, int32_t level);
    // Collected craft rewards: for each amount of at least 1 whose did is a known recipe, the
    // recipe's "item_craf_collected" and the "itemCollected" of its product.
    static void CraftCollected(Simulation& simulation, Simulated& building,
                               const RewardPtr& reward);
    // The recorder's collection of a crafted good from the building.
    static void CraftedGoodCollected(Simulation& simulation, Simulated& building);
    static void PlaySound(Simulation& simulation, const std::string& soundId,
                          float delaySeconds = 0.0f);
    // The one-shot effect on the building's reward particle client (nothing without it or a
    // particle manager).
    static void PlayEffect(Simulation& simulation, const std::string& effect,
                           const std::shared_ptr<Simulated::RewardParticleRequestDelegate>& client);
    // The building's own "completion_sound", else "UnveilBuilding".
    static void PlayOpeningSound(Simulation& simulation, const Simulated& building);
};

}  // namespace town

// How far the player is within a resource's bands (levels for XP), and the rewards of a gain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Resource.h"
#include "content/Reward.h"

namespace town {

class Simulation;

class IResourceProgressCalculator {
  public:
    virtual ~IResourceProgressCalculator() = default;

    virtual void GetRewardsForIncreasingResource(Simulation& simulation,
                                                 const ResourceTable& currentResources,
                                                 int32_t amountToIncrease,
                                                 std::vector<RewardPtr>& rewards) = 0;
    virtual float ComputeProgressPercentage(const ResourceTable& currentResources) const = 0;
    virtual std::string ComputeProgressFraction(const ResourceTable& currentResources) const = 0;
    virtual int32_t GetResourceType() const = 0;
};

}  // namespace town

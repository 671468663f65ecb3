// One bonus paytable: the reward definition a resident rolls for each wager (a fed product's or a
// task's did).
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>

#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "foundation/Dictionary.h"

namespace town {

class Simulation;
class Paytable;
using PaytablePtr = std::shared_ptr<Paytable>;

class Paytable {
  public:
    using Wagers = tsl::ordered_map<uint32_t, RewardDefinitionPtr>;

    static constexpr const char* DID = "did";
    static constexpr const char* WAGERS = "wagers";
    // The did of a joined table.
    static constexpr uint32_t DYNAMIC_ID = 0;

    // 5 soft currency, the bonus of a drawn set that yields nothing; one shared reward.
    static const RewardPtr& CONSOLATION_REWARD();
    // 1 of the seasonal currency; kept for the seasonal bonus, which nothing pays yet.
    static const RewardPtr& CONSOLATION_REWARD_HALLOWEEN();

    Paytable() = default;

    // {"did": ..., "wagers": {wager did as text: reward definition}}. A wager key that is not
    // an unsigned 32-bit number is a FormatException or OverflowException.
    static PaytablePtr FromDict(const DictPtr& data);

    uint32_t Did() const { return did; }
    const Wagers& WagerDefinitions() const { return wagers; }

    // A new table (did 0) with this table's wagers and that's; a wager both have gets the
    // buckets of both. Wagers only one side has share that side's definition. Null that gives
    // a plain copy.
    PaytablePtr Join(const PaytablePtr& that) const;
    // Normalises every wager's definition in place, also where another table shares it.
    void Normalize();
    bool CanWager(uint32_t wager) const { return wagers.count(wager) > 0; }
    void ValidateProbabilities() const;

    // Null when the table lacks the wager or the set draw picks none; else the rolled reward
    // (the consolation reward when the set yields nothing) after the reward cap.
    RewardPtr Spin(uint32_t wager, Simulation& simulation, const RewardPtr& consolationReward);
    RewardPtr Spin(int32_t wager, Simulation& simulation, const RewardPtr& consolationReward);

    std::string ToString() const;

  private:
    uint32_t did = DYNAMIC_ID;
    Wagers wagers;
};

}  // namespace town

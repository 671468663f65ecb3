// The residents' bonus paytables: the resident states ask, the economy's paytable manager
// answers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Value.h"

namespace town {

class Paytable;
class ResidentEntity;
class Reward;
class Simulation;

// Service: a world's Simulation::services->paytables. Without the service (a bare world) a
// resident has no bonus paytable and none pays.
class PaytableService {
  public:
    using PaytableArray = std::vector<std::shared_ptr<Paytable>>;

    virtual ~PaytableService() = default;

    // The paytables of the ids, in order: joined into one normalised table when join is set.
    virtual std::shared_ptr<PaytableArray> BonusPaytables(const ListPtr& ids, bool join) const = 0;
    // Whether any of the paytables pays for the wager; validates each one's odds on the way.
    virtual bool PaytablesPay(const PaytableArray& paytables, int32_t wager) const = 0;
    // The sum of one spin of each of the resident's bonus paytables with the fed good as the
    // wager (the consolation reward when a table pays nothing); null when none pays for it.
    virtual std::shared_ptr<Reward> SpinBonusPaytables(Simulation& simulation,
                                                       const ResidentEntity& resident,
                                                       int32_t fedId) = 0;
};

}  // namespace town

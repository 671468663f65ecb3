/*
 * Looks up paytables by id, tests whether they accept a wager, and rolls them for a resident. Only
 * the lookup needs the game's paytable manager; the other two work on tables passed in or held by
 * the resident. An unjoined lookup may leave null entries in its array, so both later steps skip
 * nulls.
 */
#include "economy/paytables/GamePaytables.h"

#include "content/Reward.h"
#include "economy/paytables/Paytable.h"
#include "economy/paytables/PaytableManager.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<PaytableService::PaytableArray> GamePaytables::BonusPaytables(const ListPtr& ids,
                                                                              bool join) const {
    auto paytables = std::make_shared<PaytableArray>();
    PaytableManager* manager = game_.paytableManager.get();
    if (!manager || !ids) return paytables;
    PaytablePtr joined;
    for (const Value& id : *ids) {
        PaytablePtr paytable = manager->Get(static_cast<uint32_t>(id.NumberAsDouble()));
        // Unjoined, a null lookup result is stored too, so entry i still matches id i. Joined, it
        // is left out.
        if (!join)
            paytables->push_back(paytable);
        else if (paytable)
            joined = paytable->Join(joined);
    }
    if (join && joined) {
        // Normalising waits until the last table has been joined, so it works on the buckets of
        // all of them.
        joined->Normalize();
        paytables->push_back(joined);
    }
    return paytables;
}

bool GamePaytables::PaytablesPay(const PaytableArray& paytables, int32_t wager) const {
    bool pays = false;
    for (const PaytablePtr& paytable : paytables) {
        if (!paytable) continue;
        // There is no early return after a match, because every table must still have its
        // probabilities validated.
        pays = paytable->CanWager(static_cast<uint32_t>(wager)) || pays;
        paytable->ValidateProbabilities();
    }
    return pays;
}

std::shared_ptr<Reward> GamePaytables::SpinBonusPaytables(Simulation& simulation,
                                                          const ResidentEntity& resident,
                                                          int32_t fedId) {
    RewardPtr reward;
    if (const auto paytables = resident.BonusPaytables()) {
        for (const PaytablePtr& paytable : *paytables) {
            if (!paytable) continue;
            // Each table is rolled separately and added to the running sum, which starts as null;
            // a resident without paytables therefore gets null.
            reward = Reward::Sum(paytable->Spin(fedId, simulation, Paytable::CONSOLATION_REWARD()),
                                 reward);
        }
    }
    return reward;
}

}  // namespace town

// The resident record service answered by gamestate's recorded actions, handed to the world's
// change callback.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gamestate/actions/ResidentRecordService.h"

namespace town {

class GameResidentRecords : public ResidentRecordService {
  public:
    void RecordNewWish(Simulation& simulation, Simulated& resident, int32_t wish,
                       std::optional<int32_t> previous, uint64_t expiresAt) override;
    void RecordFailWish(Simulation& simulation, Simulated& resident) override;
    void RecordFeedUnit(Simulation& simulation, Simulated& resident, uint64_t hungerPeriod,
                        int32_t food, std::optional<int32_t> previous,
                        const std::shared_ptr<Reward>& reward,
                        const std::optional<Identity>& dropId) override;
    void RecordEarnMatchBonus(Simulation& simulation, Simulated& resident,
                              const std::shared_ptr<Reward>& bonus) override;
    void RecordCollectMatchBonus(Simulation& simulation, Simulated& resident,
                                 const std::shared_ptr<Reward>& bonus,
                                 const std::optional<Identity>& dropId) override;
    void RecordRushHunger(Simulation& simulation, Simulated& resident,
                          const std::shared_ptr<Cost>& cost, uint64_t hungryAt) override;
    void RecordTapWanderer(Simulation& simulation, Simulated& wanderer) override;
    void RecordHideWanderer(Simulation& simulation, Simulated& wanderer,
                            uint64_t hideExpiresAt) override;

    // Records "cmb" for the resident's bonus with the drop data of the object it dropped from,
    // and registers the drop's pickup; a building paying a resident's bonus records the same.
    static void CollectMatchBonus(Simulation& simulation, Simulated& resident,
                                  const Simulated& dropSource, const std::shared_ptr<Reward>& bonus,
                                  const std::optional<Identity>& dropId);
};

}  // namespace town

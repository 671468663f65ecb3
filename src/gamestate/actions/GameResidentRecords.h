// The resident record service answered by gamestate's recorded actions, handed to the world's
// change callback.
#pragma once

#include <cstdint>

#include "gamestate/actions/ResidentRecordService.h"

namespace town {

class GameResidentRecords : public ResidentRecordService {
  public:
    void RecordTapWanderer(Simulation& simulation, Simulated& wanderer) override;
    void RecordHideWanderer(Simulation& simulation, Simulated& wanderer,
                            uint64_t hideExpiresAt) override;
};

}  // namespace town

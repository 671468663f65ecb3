// Writes a reward into the game-state dictionary: the records ask as they confirm, the economy's
// reward manager answers.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Exception.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/Value.h"

namespace town {

class Reward;

// Service: ServiceRegistry<RewardStateService>, since a record confirms into the game-state
// dictionary and holds no game; the economy answers.
class RewardStateService {
  public:
    virtual ~RewardStateService() = default;

    // The reward written into the game state as collected at that time.
    virtual void ApplyToGameState(const std::shared_ptr<Reward>& reward, uint64_t collectionTime,
                                  const DictPtr& gameState) = 0;

    // The installed writer; an InvalidOperationException while none is.
    static RewardStateService& Installed() {
        RewardStateService* writer = ServiceRegistry<RewardStateService>::Installed();
        if (!writer) throw InvalidOperationException("No reward writer installed");
        return *writer;
    }
};

}  // namespace town

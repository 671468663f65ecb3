// The contract of every recorded change: its work at submission, its confirmation into the
// game state, whether the player caused it and the trigger it raises.
#pragma once

#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/PersistedActionBuffer.h"
#include "world/simulation/Trigger.h"

namespace town {

class PersistedTriggerableAction : public PersistedActionBuffer::PersistedAction {
  public:
    PersistedTriggerableAction(std::string type, Identity target);

    // The player's own input caused the change.
    virtual bool IsUserInitiated() const = 0;
    // Nothing by default.
    void Process(Game& game) override;
    // For a user-initiated record first counts play time: with t the record time and "last"
    // the previous one, a gap t - last of at most 300 s (unsigned) is added to "playtime"
    // "time_at"; "last" becomes t in every case. Then the envelope's confirmation.
    void Confirm(const DictPtr& gameState) override;
    // The trigger raised at submission; none by default.
    virtual TriggerPtr CreateTrigger(const DictPtr& data);

    // The longest gap between two records still counted as play.
    static constexpr uint64_t PLAY_GAP_SECONDS = 300;
};

}  // namespace town

// The contract of every recorded change: its work at submission, its replay, its confirmation
// into the game state, whether the player caused it and the trigger it raises.
#pragma once

#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/PersistedActionBuffer.h"
#include "world/simulation/ITriggerable.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerableMixin.h"

namespace town {

class PersistedTriggerableAction : public PersistedActionBuffer::PersistedAction,
                                   public ITriggerable {
  public:
    PersistedTriggerableAction(std::string type, Identity target);

    // The player's own input caused the change.
    virtual bool IsUserInitiated() const = 0;
    // Nothing by default.
    void Process(Game& game) override;
    // A user-initiated record checks in its time with the game's playtime registrar: a gap of
    // at most 300 s (unsigned) since the last check-in counts, the check-in moves in every case.
    void Apply(Game& game, uint64_t utcNow) override;
    // For a user-initiated record first counts play time: with t the record time and "last"
    // the previous one, a gap t - last of at most 300 s (unsigned) is added to "playtime"
    // "time_at"; "last" becomes t in every case. Then the envelope's confirmation.
    void Confirm(const DictPtr& gameState) override;
    // The trigger raised at submission; the null trigger by default.
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    // A trigger of that type for later use; the null trigger by default.
    virtual TriggerPtr CreateTriggerOfType(const std::string& triggerType);

    // The longest gap between two records still counted as play.
    static constexpr uint64_t PLAY_GAP_SECONDS = 300;

  protected:
    TriggerableMixin triggerable;
};

}  // namespace town

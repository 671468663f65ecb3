// The guidance step "sequence": its member steps run one after another, and it succeeds once
// the last one has.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/SessionActionCollection.h"

namespace town {

class SessionActionSequence : public SessionActionCollection {
  public:
    static std::shared_ptr<SessionActionSequence> Create(const DictPtr& data, uint32_t id,
                                                         ConditionPtr startConditions,
                                                         uint32_t originatedFromQuest);

    // Requests the current member once it is due, moves on past the succeeded ones, fails with
    // a failed one; an obliterated sequence obliterates its members first.
    bool ActiveProcess(Game& game, SessionActionTracker& action) const override;
    // "step", the current member's index, then the collection's own.
    void SetDynamicProperties(DictPtr& propertiesDict) const override;
    void OnObliterate(Game& game, SessionActionTracker& tracker) const override;

    // Asks the game's manager to obliterate the tracker that runs each member's step.
    static void ObliterateAllSteps(const Trackers& steps, Game& game);
};

}  // namespace town

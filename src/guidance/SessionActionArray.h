// The guidance step "array": its member steps run side by side, and it succeeds once every one
// of them has.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/SessionActionCollection.h"

namespace town {

class SessionActionArray : public SessionActionCollection {
  public:
    static std::shared_ptr<SessionActionArray> Create(const DictPtr& data, uint32_t id,
                                                      ConditionPtr startConditions,
                                                      uint32_t originatedFromQuest);

    // The member trackers, then every one of them requested under the group's tag.
    void PreActivate(Game& game, SessionActionTracker& action) const override;
    // An obliterated member obliterates the array, a failed one fails it; all members have
    // succeeded: the array succeeds.
    bool ActiveProcess(Game& game, SessionActionTracker& action) const override;
    // The array's end reaches the members that have not ended the same way.
    void PostComplete(Game& game, SessionActionTracker& action) const override;
};

}  // namespace town

// The matcher of a closed dialog sequence: the quest conditions ask, the screens layer, which owns
// the dialog triggers, answers.
#pragma once

#include <cstdint>
#include <memory>

namespace town {

class IMatcher;

// Service: registry (ServiceRegistry<DialogMatcherService>): conditions make their matchers as
// content loads, before any game exists. Without it a dialog condition cannot be made.
class DialogMatcherService {
  public:
    virtual ~DialogMatcherService() = default;

    // The matcher of the trigger a closed dialog of the sequence raises.
    virtual std::unique_ptr<IMatcher> ClosedSequenceMatcher(uint32_t sequenceId) const = 0;
};

}  // namespace town

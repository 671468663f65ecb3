// Something that raises a trigger of its own when it happens (every recorded action).
#pragma once

#include "foundation/Dictionary.h"
#include "world/simulation/ITrigger.h"

namespace town {

class ITriggerable {
  public:
    virtual ~ITriggerable() = default;
    // The trigger for this event; data holds what the caller hands along (may be filled in).
    virtual TriggerPtr CreateTrigger(const DictPtr& data) = 0;
};

}  // namespace town

// Builds the time-stamped triggers of recorded actions and world objects.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "world/simulation/Trigger.h"

namespace town {

// Holds no state.
class TriggerableMixin {
  public:
    // Fills the data of a trigger being built; it may also put another dictionary in its place.
    using AddDataCallback = std::function<void(DictPtr&)>;

    // A trigger of that type stamped MVUtils::EpochTime() now, over a new dictionary that the
    // callback (when there is one) filled or replaced; a null replacement becomes empty data.
    std::shared_ptr<Trigger> BuildTrigger(const std::string& type,
                                          const AddDataCallback& addMoreDataCallback,
                                          const std::optional<Identity>& target,
                                          const std::optional<Identity>& dropID) const;
};

}  // namespace town

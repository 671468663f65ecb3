#include "world/behaviours/ResidentTaskEnterStates.h"

#include <memory>

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::TaskEnterState> Resident::TaskEnter =
    std::make_shared<TaskEnterState>();
const std::shared_ptr<Resident::TaskEnterFeedState> Resident::TaskEnterFeed =
    std::make_shared<TaskEnterFeedState>();

}  // namespace town

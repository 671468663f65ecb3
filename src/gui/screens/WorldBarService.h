// The bars over world objects: the selection's followers ask, the screens layer, which owns the
// widgets and their pools, answers.
#pragma once

#include <memory>

#include "gui/screens/WorldBar.h"

namespace town {

class Session;

// Service: registry (ServiceRegistry<WorldBarService>): the bar widgets and their pools are
// process-wide, like the screen builder that makes them. Without it no bar is shown.
class WorldBarService {
  public:
    virtual ~WorldBarService() = default;

    // A timebar out of the pool, set up and placed.
    virtual std::shared_ptr<WorldBar> MakeTimebar(Session& session,
                                                  const WorldBar::TimebarRequest& request) = 0;
    // A namebar out of the pool, set up and placed.
    virtual std::shared_ptr<WorldBar> MakeNamebar(Session& session,
                                                  const WorldBar::NamebarRequest& request) = 0;
};

}  // namespace town

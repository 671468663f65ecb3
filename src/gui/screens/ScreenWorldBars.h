// The bars over world objects as the screens layer answers for them: out of the screen
// builder's timebar and namebar pools.
#pragma once

#include <memory>

#include "gui/screens/WorldBarService.h"

namespace town {

class ScreenWorldBars : public WorldBarService {
  public:
    // Registers the two bar types for their templates and installs the service.
    static void Install();

    std::shared_ptr<WorldBar> MakeTimebar(Session& session,
                                          const WorldBar::TimebarRequest& request) override;
    std::shared_ptr<WorldBar> MakeNamebar(Session& session,
                                          const WorldBar::NamebarRequest& request) override;
};

}  // namespace town

// A play mode service whose mode moves a building while the test's flag is set.
#pragma once

#include "session/modes/PlayModeService.h"

namespace town::test {

class DraggingBuildings : public PlayModeService {
  public:
    // The flag is read at each ask.
    explicit DraggingBuildings(const bool& dragging) : dragging_(dragging) {}

    bool MovingBuildings(Session&) const override { return dragging_; }

  private:
    const bool& dragging_;
};

}  // namespace town::test

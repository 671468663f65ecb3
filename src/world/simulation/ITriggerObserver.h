// What receives every routed trigger: the quest, notification and guidance managers.
#pragma once

#include "world/simulation/ITrigger.h"

namespace town {

class Game;

class ITriggerObserver {
  public:
    virtual ~ITriggerObserver() = default;
    virtual void ProcessTrigger(const TriggerPtr& trigger, Game& game) = 0;
};

}  // namespace town

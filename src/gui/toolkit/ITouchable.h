// What a GUI view delivers touch events to: a node and a handler that answers "consumed".
#pragma once

#include "gui/toolkit/ZNEvent.h"

namespace town::platform {
class Transform;
}

namespace town::Quen {

class ITouchable {
  public:
    virtual ~ITouchable() = default;
    virtual platform::Transform* tform() = 0;
    virtual bool TouchEvent(ZNEvent& evt) = 0;
};

}  // namespace town::Quen

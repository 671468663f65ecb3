// The timed micro events of the content.
#pragma once

namespace town {

// So far the empty event table; the sheet "MicroEvents" is read once micro events are built.
class MicroEventManager {
  public:
    MicroEventManager() = default;
};

}  // namespace town

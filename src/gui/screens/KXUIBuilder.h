// Builds the game's screens. So far the binding of the world input: unconsumed touches go to
// the world camera, then to the current game mode.
#pragma once

#include <functional>

#include "gui/toolkit/KXGUIEvent.h"

namespace town {

class Session;

class KXUIBuilder {
  public:
    using GuiEventHandler = std::function<void(KXGUIEvent&, Session*)>;

    // Without a session nothing changes and the answer is none. Otherwise the main view's final
    // listener is replaced by one giving the camera (CameraEventService) a copy of each event and,
    // when a handler is given, one giving the handler another copy; the answer passes events to the
    // listener that was bound before.
    static GuiEventHandler UpdateGuiEventHandler(Session* session, GuiEventHandler guiEventHandler);
};

}  // namespace town

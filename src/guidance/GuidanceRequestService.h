// Asks the guidance to process its steps on the next frame: GUI dialogs ask once their slots
// show, the guidance answers.
#pragma once

namespace town {

class Session;

// Service: ServiceRegistry<GuidanceRequestService>, since the GUI toolkit holds a session, never
// a game; the guidance layer answers.
class GuidanceRequestService {
  public:
    virtual ~GuidanceRequestService() = default;

    // Nothing happens while the session has no game or the game no guidance.
    virtual void RequestProcess(Session& session) = 0;
};

}  // namespace town

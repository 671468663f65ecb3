// The buttons of a selected world object, the game's selection and the timebar over it: the world
// behaviours ask, the play modes answer.
#pragma once

#include <memory>
#include <string>

#include "session/modes/IControlBinding.h"

namespace town {

class Session;
class Simulated;
class Simulation;

// Service: a world's Simulation::services->selection. Without the service (a bare world) no
// button is shown, nothing is selected and no timebar opens.
class SelectionService {
  public:
    using ControlPtr = std::shared_ptr<IControlBinding>;

    virtual ~SelectionService() = default;

    // The play modes' buttons of a selected building; world may be null.
    virtual ControlPtr StashControl(Simulated& toStash, bool enabled, std::string error) = 0;
    virtual ControlPtr SellControl(Simulated& toSell, bool enabled, std::string error) = 0;
    virtual ControlPtr AcceptPlacementControl() = 0;
    virtual ControlPtr RotateControl(Simulated& toRotate, bool enabled, Simulation* world) = 0;
    virtual ControlPtr RejectControl() = 0;
    // The "Clear" control of a debris, labelled with its clear cost.
    virtual ControlPtr ClearDebrisControl(Simulated& debris) = 0;

    // The game's selected object := selected (null clears it).
    virtual void SetSelected(Simulated* selected) = 0;
    // Opens the timebar group over the game's selected object.
    virtual void OpenSelectedTimebar(Session& session) = 0;
};

}  // namespace town

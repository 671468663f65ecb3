// The selection service answered by the play modes' controls, the game's selection and the
// timebar group.
#pragma once

#include <string>

#include "session/modes/SelectionService.h"

namespace town {

class Game;

class ModeSelection : public SelectionService {
  public:
    explicit ModeSelection(Game& game) : game_(game) {}

    ControlPtr StashControl(Simulated& toStash, bool enabled, std::string error) override;
    ControlPtr SellControl(Simulated& toSell, bool enabled, std::string error) override;
    ControlPtr AcceptPlacementControl() override;
    ControlPtr RotateControl(Simulated& toRotate, bool enabled, Simulation* world) override;
    ControlPtr RejectControl() override;
    ControlPtr ClearDebrisControl(Simulated& debris) override;
    void SetSelected(Simulated* selected) override;
    void OpenSelectedTimebar(Session& session) override;

  private:
    Game& game_;
};

}  // namespace town

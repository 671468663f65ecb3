// The guidance service answered by a game's session-action manager and the tutorial lock's
// whitelists.
#pragma once

#include <memory>
#include <string>

#include "guidance/GuidanceService.h"

namespace town {

class Game;

class GameGuidance : public GuidanceService {
  public:
    explicit GameGuidance(Game& game) : game_(game) {}

    void Request(const std::shared_ptr<SessionActionTracker>& tracker,
                 const std::string& tag) override;
    void RequestStep(const std::shared_ptr<const SessionActionDefinition>& step) override;
    void ObliterateTagged(const std::string& tag) override;
    void LiftTutorialLock() override;
    void ImposeTutorialLock() override;

  private:
    Game& game_;
};

}  // namespace town

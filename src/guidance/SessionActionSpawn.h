// The base of every spawn: belongs to one tracker and ends when that tracker ends.
#pragma once

#include <memory>

#include "guidance/ISessionActionSpawn.h"

namespace town {

class Game;
class SessionActionTracker;

// Made with std::make_shared: registering hands the manager a share of the spawn.
class SessionActionSpawn : public ISessionActionSpawn,
                           public std::enable_shared_from_this<SessionActionSpawn> {
  public:
    // Starts a REQUESTED parent (and makes the manager process again), registers the spawn with
    // the game's manager, then plays the spawn's own sound and the parent step's, if any.
    virtual void RegisterNewInstance(Game& game,
                                     const std::shared_ptr<SessionActionTracker>& parentAction);
    // Destroys the spawn and answers KILL once the parent has finished or was obliterated.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;
    void Destroy() override = 0;

    const std::shared_ptr<SessionActionTracker>& ParentAction() const { return parentAction; }

  protected:
    // The sound a kind of spawn plays as it registers; none by default.
    virtual const char* RegisterSound() const { return nullptr; }

  private:
    std::shared_ptr<SessionActionTracker> parentAction;
};

}  // namespace town

// The scripted guidance of one game: its queued actions and the triggers they wait on.
#pragma once

#include <vector>

#include "world/simulation/ITriggerObserver.h"

namespace town {

class Game;

// So far it keeps the last trigger it is shown and the triggers still to be processed; the
// guidance actions that wait on triggers come with scripted guidance.
class SessionActionManager : public ITriggerObserver {
  public:
    // The last observer of every routed trigger: the trigger is kept for the actions.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Forgets the kept trigger.
    void ClearActions();
    // The actions are processed again on the next update (after every change of game mode):
    // the null trigger joins the pending set.
    void RequestProcess(Game& game);
    void MakeDirty();
    // True while a trigger waits in the pending set.
    bool IsDirty() const { return !pending.empty(); }

    const TriggerPtr& LastTrigger() const { return trigger; }

  private:
    TriggerPtr trigger;
    // Each trigger at most once.
    std::vector<TriggerPtr> pending;
};

}  // namespace town

// The scripted guidance of one game: its queued actions and the triggers they wait on.
#pragma once

#include "world/simulation/ITriggerObserver.h"

namespace town {

// So far it keeps the last trigger it is shown and the request to re-process its actions; the
// guidance actions that wait on triggers come with scripted guidance.
class SessionActionManager : public ITriggerObserver {
  public:
    // The last observer of every routed trigger: the trigger is kept for the actions.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Forgets the kept trigger.
    void ClearActions();
    // The actions are re-processed on the next update (after every change of game mode).
    void RequestProcess() { processRequested = true; }

    const TriggerPtr& LastTrigger() const { return trigger; }
    bool ProcessRequested() const { return processRequested; }

  private:
    TriggerPtr trigger;
    bool processRequested = false;
};

}  // namespace town

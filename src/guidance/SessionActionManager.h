// The scripted guidance of one game: its queued actions and the triggers they wait on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/simulation/ITriggerObserver.h"

namespace town {

class Game;
class KXGUIScreen;
class Session;
class SessionActionDefinition;
class SessionActionTracker;

// So far it keeps the last trigger it is shown, the triggers still to be processed and the
// requested and postponed trackers; running the steps they wait for comes with scripted
// guidance.
class SessionActionManager : public ITriggerObserver {
  public:
    // Offered the trackers to start: acts by starting them, spawning guides or marking them
    // done. The screens are those the registering mode shows (may be empty).
    using Handler = std::function<void(Session& session,
                                       const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
                                       SessionActionTracker& action)>;
    // A handler as a game mode registered it: with its session and the screens to search.
    struct ActionHandler {
        Handler handler;
        Session* session = nullptr;
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
    };

    // The game modes' handlers by id ("playing_ui", "simulation", ...); a later registration
    // under the same id replaces the earlier one.
    void SetActionHandler(const std::string& id, ActionHandler handler);
    void ClearActionHandler(const std::string& id);
    bool HasActionHandler(const std::string& id) const { return handlers.contains(id); }

    // The last observer of every routed trigger: the trigger is kept for the actions.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Forgets the kept trigger and every tracker.
    void ClearActions();
    // Queues the tracker under its own tag, or under tagOverride (null: no tag). A step with a
    // delay is postponed the first time, without processing; otherwise the tracker is requested
    // and the manager processes on the next update.
    void Request(const std::shared_ptr<SessionActionTracker>& sessionAction, Game& game);
    void Request(const std::shared_ptr<SessionActionTracker>& sessionAction, Game& game,
                 const std::optional<std::string>& tagOverride);
    // Obliterates the tracker unless it already is, and processes again.
    void Obliterate(const std::shared_ptr<SessionActionTracker>& actionTracker, Game& game);
    // The first tracker, in AllActions order, that runs that very definition; none: nothing.
    void Obliterate(const SessionActionDefinition& actionDefinition, Game& game);
    // Every tracker whose tag equals tag (a null tag matches the untagged ones).
    void ObliterateAnyTagged(const std::optional<std::string>& tag, Game& game);
    // The readied trackers, then the running ones, then the postponed ones, each in list order.
    std::vector<std::shared_ptr<SessionActionTracker>> AllActions() const;
    // The actions are processed again on the next update (after every change of game mode):
    // the null trigger joins the pending set.
    void RequestProcess(Game& game);
    void MakeDirty();
    // The frame's step, while the game has a world. Does nothing until the guidance steps run.
    void OnUpdate(Game& game) { (void)game; }
    // True while a trigger waits in the pending set.
    bool IsDirty() const { return !pending.empty(); }

    const TriggerPtr& LastTrigger() const { return trigger; }

  private:
    std::map<std::string, ActionHandler, std::less<>> handlers;
    TriggerPtr trigger;
    // Each trigger at most once.
    std::vector<TriggerPtr> pending;
    std::vector<std::shared_ptr<SessionActionTracker>> readiedActions;
    std::vector<std::shared_ptr<SessionActionTracker>> postponedActions;
    std::vector<std::shared_ptr<SessionActionTracker>> runningActions;
};

}  // namespace town

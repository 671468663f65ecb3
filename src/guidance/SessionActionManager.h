// The scripted guidance of one game: its queued steps, the triggers they wait on, the game
// modes' handlers that act on them and the per-frame objects those handlers spawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/simulation/ITriggerObserver.h"

namespace town {

class Game;
class ISessionActionSpawn;
class KXGUIScreen;
class Session;
class SessionActionDefinition;
class SessionActionTracker;

// Trackers move between three lists by their status: readied (REQUESTED, waiting for their start
// or for a handler), postponed and running (STARTED). Work happens only on frames with pending
// triggers, one pass per distinct trigger; an idle frame only steps the spawns.
class SessionActionManager : public ITriggerObserver {
  public:
    // Offered the trackers to start: acts by starting them, spawning guides or marking them
    // done. The screens are those the registering mode shows (may be empty).
    using Handler = std::function<void(Session& session,
                                       const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
                                       SessionActionTracker& action)>;
    enum class SpawnReturnCode : int32_t { KEEP_ALIVE = 0, KILL = 1 };

    // Binds the handler to the session and screens under the id, replacing one stored there.
    // Nothing is processed until the next dirty frame.
    void SetActionHandler(const std::string& id, Session& session,
                          std::vector<std::shared_ptr<KXGUIScreen>> searchableScreens,
                          Handler handler);
    // Removes the handler under the id (nothing when absent), then tears every spawn down and
    // re-requests the running steps for the next mode's handlers (ClearStaleTrackers).
    void ClearActionHandler(const std::string& id, Session& session);
    void ClearActionHandler(const std::string& id, Game& game);
    bool ExistsActionHandler(const std::string& id) const;

    // The last observer of every routed trigger: the trigger joins the pending set.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Destroys the spawns and empties the tracker lists and the handler table; the pending
    // triggers stay.
    void ClearActions();
    // Queues the tracker under its own tag, or under tagOverride (null: no tag). A step with a
    // delay is postponed the first time, without processing; otherwise the tracker is requested
    // and the manager processes on the next update.
    void Request(const std::shared_ptr<SessionActionTracker>& sessionAction, Game& game);
    void Request(const std::shared_ptr<SessionActionTracker>& sessionAction, Game& game,
                 const std::optional<std::string>& tagOverride);
    // The first tracker, in AllActions order, that runs that very definition object.
    void Obliterate(const SessionActionDefinition& actionDefinition, Game& game);
    // Obliterates the tracker unless it already is, and processes again.
    void Obliterate(const std::shared_ptr<SessionActionTracker>& actionTracker, Game& game);
    // Every tracker whose tag equals tag (a null tag matches the untagged ones).
    void ObliterateAnyTagged(const std::optional<std::string>& tag, Game& game);
    // The readied trackers, then the running ones, then the postponed ones, each in list order.
    std::vector<std::shared_ptr<SessionActionTracker>> AllActions() const;
    // The actions are processed again on the next update (after every change of game mode):
    // the null trigger joins the pending set.
    void RequestProcess(Game& game);
    void MakeDirty();
    // True while a trigger waits in the pending set.
    bool IsDirty() const { return !triggersToProcess.empty(); }

    // The frame's step, while the game has a world: due postponed trackers are requested, one
    // pass runs per pending trigger, then every spawn is stepped.
    void OnUpdate(Game& game);
    // One pass for one trigger: activation, advance, finish.
    void ProcessActions(const TriggerPtr& trigger, Game& game);
    // Every spawn destroyed; running steps that clear on a mode change start over.
    void ClearStaleTrackers(Game& game);
    // Appends a spawn; it is stepped every frame until it answers KILL.
    void RegisterSpawn(std::shared_ptr<ISessionActionSpawn> spawn);
    size_t SpawnCount() const { return spawns.size(); }
    const std::vector<std::shared_ptr<ISessionActionSpawn>>& Spawns() const { return spawns; }

    // The last trigger routed here since the last ClearActions, for inspection.
    const TriggerPtr& LastTrigger() const { return trigger; }

  private:
    // A handler with the session and the screens it was registered with.
    struct BoundHandler {
        Handler handler;
        Session* session = nullptr;
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
    };
    using TrackerList = std::vector<std::shared_ptr<SessionActionTracker>>;

    void Finish(const TrackerList& done, Game& game);
    static void Remove(TrackerList& list, const SessionActionTracker* tracker);

    // In registration order; a replacement keeps its place.
    std::vector<std::pair<std::string, std::shared_ptr<const BoundHandler>>> listeners;
    TriggerPtr trigger;
    // Insertion-ordered, each trigger object at most once.
    std::vector<TriggerPtr> triggersToProcess;
    TrackerList readiedActions;
    TrackerList postponedActions;
    TrackerList runningActions;
    std::vector<std::shared_ptr<ISessionActionSpawn>> spawns;
    // Reused by each frame's passes, so that an idle or quiet frame allocates nothing.
    std::vector<TriggerPtr> frameTriggers;
    TrackerList scratch;
    std::vector<const ISessionActionSpawn*> killedSpawns;
    // The processing pass's own copies and its done list; a pass is never run inside another.
    TrackerList passReadied;
    TrackerList passDone;
    std::vector<std::shared_ptr<const BoundHandler>> passHandlers;
};

}  // namespace town

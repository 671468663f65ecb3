/*
 * Queues requested trackers and moves them through three lists: postponed until their delay ends,
 * readied until their start condition passes and a handler takes them, then running until they
 * end. Other code only changes lists and queues triggers; the work happens in OnUpdate, which runs
 * one ProcessActions pass per queued trigger and then updates the spawns. A null trigger stands
 * for "look again" without an event, and MakeDirty queues it after changes. Each pass activates,
 * runs and finishes trackers in that order, and Finish requests failed steps anew when they
 * repeat.
 */
#include "guidance/SessionActionManager.h"

#include <algorithm>
#include <utility>

#include "gamestate/Game.h"
#include "guidance/ISessionActionSpawn.h"
#include "guidance/SessionActionTracker.h"
#include "platform/services/Clock.h"
#include "quests/ConstantCondition.h"
#include "session/Session.h"
#include "world/simulation/Trigger.h"

namespace town {

using StatusCode = SessionActionTracker::StatusCode;

namespace {

// Obliterated is not included; callers that treat it as an end test for it separately.
bool Finished(StatusCode status) {
    return status == StatusCode::FINISHED_SUCCESS || status == StatusCode::FINISHED_FAILURE;
}

// A tracker requested twice sits twice in the readied list, but finishes once.
void AddOnce(std::vector<std::shared_ptr<SessionActionTracker>>& done,
             const std::shared_ptr<SessionActionTracker>& tracker) {
    if (std::find(done.begin(), done.end(), tracker) == done.end()) done.push_back(tracker);
}

// The game's own guidance clock when it has one (a fixed-step host's), else the process's.
int64_t GuidanceNow(const Game& game) {
    return game.guidanceClock ? game.guidanceClock() : platform::Clock::UtcNowTicks();
}

}  // namespace

void SessionActionManager::ProcessTrigger(const TriggerPtr& routed, Game& /*game*/) {
    trigger = routed;
    // The comparison is by pointer, so the same trigger object waits only once, while two separate
    // but equal triggers each get a pass.
    if (std::find(triggersToProcess.begin(), triggersToProcess.end(), routed) ==
        triggersToProcess.end())
        triggersToProcess.push_back(routed);
}

void SessionActionManager::SetActionHandler(
    const std::string& id, Session& session,
    std::vector<std::shared_ptr<KXGUIScreen>> searchableScreens, Handler handler) {
    // A replaced handler gets a new object instead of a change in place, because a pass may still
    // be calling the old one through its own copy of the pointer. The session is kept as a plain
    // pointer, so it must outlive the binding.
    auto bound = std::make_shared<const BoundHandler>(
        BoundHandler{std::move(handler), &session, std::move(searchableScreens)});
    for (auto& [key, listener] : listeners)
        if (key == id) {
            // Replacing keeps the position in the table, and with it the order in which handlers
            // see a tracker.
            listener = std::move(bound);
            return;
        }
    listeners.emplace_back(id, std::move(bound));
}

void SessionActionManager::ClearActionHandler(const std::string& id, Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game) {
        ClearActionHandler(id, *game);
        return;
    }
    // Without a game there is nothing to re-request trackers in, so only the handler is removed.
    std::erase_if(listeners, [&id](const auto& listener) { return listener.first == id; });
}

void SessionActionManager::ClearActionHandler(const std::string& id, Game& game) {
    std::erase_if(listeners, [&id](const auto& listener) { return listener.first == id; });
    // This runs whether or not a handler had the id, so each call restarts the running steps that
    // allow it.
    ClearStaleTrackers(game);
}

bool SessionActionManager::ExistsActionHandler(const std::string& id) const {
    return std::any_of(listeners.begin(), listeners.end(),
                       [&id](const auto& listener) { return listener.first == id; });
}

void SessionActionManager::ClearActions() {
    trigger = nullptr;
    std::vector<std::shared_ptr<ISessionActionSpawn>> destroyed;
    // The list is emptied before the calls, so a Destroy that registers another spawn cannot
    // disturb the loop.
    destroyed.swap(spawns);
    for (const auto& spawn : destroyed) spawn->Destroy();
    readiedActions.clear();
    postponedActions.clear();
    runningActions.clear();
    listeners.clear();
}

void SessionActionManager::Request(const std::shared_ptr<SessionActionTracker>& sessionAction,
                                   Game& game) {
    // The tag is copied first because the other overload writes it back into the same tracker.
    const std::optional<std::string> tag = sessionAction->Tag();
    Request(sessionAction, game, tag);
}

void SessionActionManager::Request(const std::shared_ptr<SessionActionTracker>& sessionAction,
                                   Game& game, const std::optional<std::string>& tagOverride) {
    sessionAction->SetTag(tagOverride);
    // A step is delayed once only: a tracker requested again after its delay goes ahead.
    if (sessionAction->ShouldSetPostponeTimer()) {
        sessionAction->StartPostponeTimer(GuidanceNow(game));
        sessionAction->MarkPostponed();
        postponedActions.push_back(sessionAction);
        // The queue is not marked dirty: OnUpdate checks the delays each frame, and until one ends
        // there is nothing to process.
        return;
    }
    sessionAction->MarkRequested();
    readiedActions.push_back(sessionAction);
    MakeDirty();
}

// The result is a copy, so callers can obliterate trackers while walking it even if that changes
// the lists. A tracker requested twice appears twice.
std::vector<std::shared_ptr<SessionActionTracker>> SessionActionManager::AllActions() const {
    std::vector<std::shared_ptr<SessionActionTracker>> all = readiedActions;
    all.insert(all.end(), runningActions.begin(), runningActions.end());
    all.insert(all.end(), postponedActions.begin(), postponedActions.end());
    return all;
}

void SessionActionManager::Obliterate(const SessionActionDefinition& actionDefinition, Game& game) {
    for (const auto& tracker : AllActions())
        if (tracker->Definition().get() == &actionDefinition) {
            // Only the first match is obliterated, looking at readied, then running, then
            // postponed trackers.
            Obliterate(tracker, game);
            return;
        }
}

void SessionActionManager::Obliterate(const std::shared_ptr<SessionActionTracker>& actionTracker,
                                      Game& game) {
    if (actionTracker->Status() == StatusCode::OBLITERATED) return;
    // The tracker is only marked here and stays listed. The next pass takes it out of the readied
    // or running list, and OnUpdate out of the postponed one.
    actionTracker->MarkObliterated(game);
    MakeDirty();
}

void SessionActionManager::ObliterateAnyTagged(const std::optional<std::string>& tag, Game& game) {
    // Two empty optionals compare equal, so calling this with no tag obliterates the untagged
    // trackers.
    for (const auto& tracker : AllActions())
        if (tracker->Tag() == tag) Obliterate(tracker, game);
}

void SessionActionManager::RequestProcess(Game& /*game*/) { MakeDirty(); }

void SessionActionManager::MakeDirty() {
    const TriggerPtr& null = Trigger::Null();
    // One waiting null trigger covers any number of changes: three requests in a frame lead to one
    // pass, not three.
    if (std::find(triggersToProcess.begin(), triggersToProcess.end(), null) ==
        triggersToProcess.end())
        triggersToProcess.push_back(null);
}

void SessionActionManager::RegisterSpawn(std::shared_ptr<ISessionActionSpawn> spawn) {
    spawns.push_back(std::move(spawn));
}

void SessionActionManager::OnUpdate(Game& game) {
    if (!postponedActions.empty()) {
        const int64_t now = GuidanceNow(game);
        // Remove and Request below both change the postponed list, so the loop walks a copy.
        scratch = postponedActions;
        for (const auto& tracker : scratch) {
            if (tracker->Status() == StatusCode::OBLITERATED) {
                Remove(postponedActions, tracker.get());
            } else if (tracker->IsPostponeComplete(now)) {
                // Removal has to come before the request: in the other order it would also drop
                // the tracker if Request had put it back on this list.
                Remove(postponedActions, tracker.get());
                // This happens before the triggers are swapped out below, so a step whose delay
                // has just ended can start in the same frame.
                Request(tracker, game);
            }
        }
        scratch.clear();
    }

    frameTriggers.clear();
    // Triggers queued by the passes land in the now empty member list and wait for the next frame.
    // A step that reports a change on every pass therefore costs one pass per frame instead of an
    // endless loop.
    frameTriggers.swap(triggersToProcess);
    for (size_t i = 0; i < frameTriggers.size(); ++i) {
        try {
            ProcessActions(frameTriggers[i], game);
        } catch (...) {
            // The frame's later triggers are not lost with it: they lead the next frame.
            std::vector<TriggerPtr> later(frameTriggers.begin() + static_cast<ptrdiff_t>(i) + 1,
                                          frameTriggers.end());
            // A trigger already queued again is dropped here so that it stays in the queue once.
            // If A, B and C were due, B threw and the queue now holds null and C, the next frame
            // gets C, then null; B is not retried.
            std::erase_if(triggersToProcess, [&later](const TriggerPtr& queued) {
                return std::find(later.begin(), later.end(), queued) != later.end();
            });
            triggersToProcess.insert(triggersToProcess.begin(), later.begin(), later.end());
            frameTriggers.clear();
            throw;
        }
    }
    frameTriggers.clear();

    bool killed = false;
    killedSpawns.clear();  // a spawn that threw last frame may have left some
    // The loop uses an index because a spawn's update may register another one and reallocate the
    // vector. A spawn added this way is updated in the same frame.
    for (size_t i = 0; i < spawns.size(); ++i)
        if (spawns[i]->OnUpdate(game) == SpawnReturnCode::KILL) {
            killedSpawns.push_back(spawns[i].get());
            killed = true;
        }
    if (!killed) return;
    // The raw pointers serve only for comparison, and the spawns list still owns the objects until
    // this call erases them.
    std::erase_if(spawns, [this](const std::shared_ptr<ISessionActionSpawn>& spawn) {
        return std::find(killedSpawns.begin(), killedSpawns.end(), spawn.get()) !=
               killedSpawns.end();
    });
    killedSpawns.clear();
    // Steps may depend on a spawn that is now gone, so they get a pass in the next frame.
    MakeDirty();
}

void SessionActionManager::ProcessActions(const TriggerPtr& passTrigger, Game& game) {
    // The pass works in member buffers that are reused from call to call, so it must not be
    // entered again from a handler or step; the inner pass would overwrite the lists the outer one
    // is walking.
    TrackerList& done = passDone;
    done.clear();
    bool dirty = false;

    // Handlers, steps and slaves request trackers and register handlers while the pass runs,
    // so it walks copies of the readied list and of the handler table.
    TrackerList& readied = passReadied;
    readied = readiedActions;
    for (const auto& tracker : readied) {
        if (tracker->Status() == StatusCode::OBLITERATED) {
            AddOnce(done, tracker);
            continue;
        }
        tracker->ActivationProgress().Recalculate(&game, passTrigger);
        // A tracker that does not pass stays readied and is examined again with each later
        // trigger.
        if (tracker->ActivationProgress().Examine() != ConditionResult::PASS) continue;
        tracker->PreActivate(game);
        // The copy is made anew for each tracker, since the handlers called for the previous one
        // may have changed the table. Its shared pointers keep a handler alive even if it replaces
        // or removes itself during the call.
        passHandlers.clear();
        for (const auto& listener : listeners) passHandlers.push_back(listener.second);
        for (const auto& bound : passHandlers)
            bound->handler(*bound->session, bound->screens, *tracker);
        // The status is read after all handlers have seen the tracker. If none of them started or
        // ended it, it stays readied and is offered again in a later pass.
        const StatusCode status = tracker->Status();
        if (status == StatusCode::STARTED) {
            runningActions.push_back(tracker);
            dirty = true;
        } else if (Finished(status)) {
            // Finished inside the handler: no PostComplete, it never ran.
            AddOnce(done, tracker);
            dirty = true;
        }
    }
    passHandlers.clear();
    readied.clear();

    // Nothing in the pass removes from the running list before the finish, so it is walked as
    // it stands, the trackers just started included.
    for (size_t i = 0; i < runningActions.size(); ++i) {
        const std::shared_ptr<SessionActionTracker> tracker = runningActions[i];
        // A started tracker leaves the readied list here, with all its duplicates, or the next
        // pass would activate it a second time.
        Remove(readiedActions, tracker.get());
        if (tracker->ActiveProcess(game)) dirty = true;
        tracker->SuccessProgress().Recalculate(&game, passTrigger);
        // Read last, so that it reflects both the step's own processing and the recalculated end
        // condition.
        const StatusCode status = tracker->Status();
        if (Finished(status) || status == StatusCode::OBLITERATED) {
            tracker->PostComplete(game);
            AddOnce(done, tracker);
        }
    }

    // Trackers are removed only now, because erasing from the running list inside the loop above
    // would shift the entries still to be visited.
    Finish(done, game);
    done.clear();
    if (dirty) MakeDirty();
}

void SessionActionManager::Finish(const TrackerList& done, Game& game) {
    for (const auto& tracker : done) {
        Remove(readiedActions, tracker.get());
        Remove(postponedActions, tracker.get());
        Remove(runningActions, tracker.get());
        tracker->Destroy(game);
        // Succeeded and obliterated trackers end here; only a failed one can be repeated.
        if (tracker->Status() != StatusCode::FINISHED_FAILURE || !tracker->RepeatOnFail()) continue;
        const SessionActionDefinitionPtr& definition = tracker->Definition();
        const ConditionPtr& starting = definition->StartConditions();
        // The repeat gets a condition that is already true, so it does not wait for the original
        // start event to occur again. It needs a new tracker because the old one keeps its failed
        // status.
        auto always =
            std::make_shared<ConstantCondition>(starting ? starting->FindNextId() : 0, true);
        Request(std::make_shared<SessionActionTracker>(definition, std::move(always), false,
                                                       tracker->Tag(), false),
                game);
    }
}

void SessionActionManager::ClearStaleTrackers(Game& game) {
    std::vector<std::shared_ptr<ISessionActionSpawn>> destroyed;
    destroyed.swap(spawns);
    for (const auto& spawn : destroyed) spawn->Destroy();
    // Remove changes the running list inside the loop, so a copy is walked; the copy also keeps
    // each tracker alive between its removal and the new request.
    const TrackerList running = runningActions;
    for (const auto& tracker : running) {
        if (!tracker->Definition()->ClearOnSessionChange()) continue;
        const StatusCode status = tracker->Status();
        // These two have ended and stay listed for the next pass to finish. A failed tracker is
        // not skipped and is restarted like a running one.
        if (status == StatusCode::OBLITERATED || status == StatusCode::FINISHED_SUCCESS) continue;
        Remove(runningActions, tracker.get());
        // The same tracker is reset instead of being replaced, because a group may hold it in its
        // member list and would otherwise go on watching a tracker that no longer runs.
        tracker->ReActivate(game);
        Request(tracker, game);
    }
    MakeDirty();
}

// Removes every occurrence and does nothing if there is none. The list may hold the last
// reference, so a caller that goes on using the tracker needs its own shared pointer.
void SessionActionManager::Remove(TrackerList& list, const SessionActionTracker* tracker) {
    std::erase_if(list, [tracker](const auto& listed) { return listed.get() == tracker; });
}

}  // namespace town

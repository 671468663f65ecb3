// Queues commands and, once per simulation step, hands each due one to its receiver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "world/simulation/commands/Command.h"

namespace town {

class Simulated;

// Receivers are not owned: the world unregisters an object before it destroys it.
class CommandRouter {
  public:
    static inline bool DEBUG_LOG_COMMANDS = false;

    CommandRouter() = default;
    CommandRouter(const CommandRouter&) = delete;
    CommandRouter& operator=(const CommandRouter&) = delete;

    // An identity registered twice is an ArgumentException.
    void Register(Simulated& entity);
    // Forgets the object (nothing when absent) and drops every queued command addressed to it;
    // their callbacks never run.
    void Unregister(const Simulated& entity);

    void Send(CommandPtr command);
    void Send(CommandPtr command, std::function<void()> onComplete);
    // Due at now + delay; the sum wraps in 64 bits, so a delay computed from a completion time
    // already past gives back that time and the command arrives at the next Route.
    void Send(CommandPtr command, uint64_t delay);

    // Removes the queued commands of that type, sender and receiver that Match(matching), or all
    // of them when matching is null; their callbacks never run. Returns how many went.
    int CancelMatching(Command::TYPE type, const Identity& sender, const Identity& receiver,
                       const DictPtr& matching);

    // Delivers every due command, in sending order, to its receiver's queue (Simulated::Push);
    // one without a registered receiver is dropped with a warning and its callback never runs.
    void Route();

    // Queued commands, for the world's debug views and tests.
    size_t QueuedCount() const { return commands.size() - cancelled.size(); }

  private:
    std::unordered_map<Identity, Simulated*, Identity::Equality, Identity::Equality> simulated;
    // The command leaves its receiver's list.
    void Dequeued(const Command& command);
    // True (and forgotten) when the queued command was cancelled: it is dropped unsent.
    bool TakeCancelled(const CommandPtr& command);

    std::vector<CommandPtr> commands;
    // Each receiver's queued commands, in sending order: most objects cancel their own
    // commands on every change of state, and a town's worth of them would each walk the whole
    // queue. A cancelled command stays in the queue, unsent and uncounted, until the next pass
    // over it drops it.
    std::unordered_map<Identity, std::vector<const Command*>, Identity::Equality,
                       Identity::Equality>
        queuedFor;
    std::unordered_multiset<const Command*> cancelled;
};

}  // namespace town

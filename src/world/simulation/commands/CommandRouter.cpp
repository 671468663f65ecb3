/*
 * Keeps sent commands in one queue in sending order, with a per-receiver index of raw pointers
 * into it so that cancelling needn't walk the queue. The queue owns the commands; the index and
 * the cancelled set only point at them, so each must lose its entry by the time the queue lets the
 * command go. CancelMatching only marks commands, and the next pass of Route or Unregister removes
 * them.
 */
#include "world/simulation/commands/CommandRouter.h"

#include <algorithm>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "world/simulation/Simulated.h"

namespace town {

namespace {

// Keeps, in order and in one pass, the commands for which drop answers false.
template <class Drop>
size_t Compact(std::vector<CommandPtr>& commands, Drop drop) {
    // kept is the next free slot. With A, B, C and B dropped, C moves to index 1 and the queue
    // shrinks to 2.
    size_t kept = 0;
    const size_t count = commands.size();
    for (size_t i = 0; i < count; ++i) {
        if (drop(commands[i])) continue;
        if (kept != i) commands[kept] = std::move(commands[i]);
        ++kept;
    }
    commands.resize(kept);
    return count - kept;
}

}  // namespace

void CommandRouter::Register(Simulated& entity) {
    // emplace doesn't replace an existing entry, so after the exception the first object is still
    // the registered one.
    if (!simulated.emplace(entity.Id(), &entity).second)
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                entity.Id().ToString());
}

void CommandRouter::Unregister(const Simulated& entity) {
    const Identity id = entity.Id();
    simulated.erase(id);
    queuedFor.erase(id);
    // TakeCancelled must come first: it also clears the mark of a cancelled command for this
    // receiver. A mark left behind would outlive its command and make QueuedCount too low.
    Compact(commands, [&](const CommandPtr& c) { return TakeCancelled(c) || c->Receiver() == id; });
}

void CommandRouter::Dequeued(const Command& command) {
    auto found = queuedFor.find(command.Receiver());
    if (found == queuedFor.end()) return;
    std::vector<const Command*>& queued = found->second;
    auto at = std::find(queued.begin(), queued.end(), &command);
    // Removes one entry only, so a command queued twice keeps its second one. An emptied list is
    // erased with its key.
    if (at != queued.end()) queued.erase(at);
    if (queued.empty()) queuedFor.erase(found);
}

bool CommandRouter::TakeCancelled(const CommandPtr& command) {
    if (cancelled.empty()) return false;
    auto found = cancelled.find(command.get());
    if (found == cancelled.end()) return false;
    // Erasing by iterator takes out a single mark, so a command that was queued and cancelled
    // twice is dropped once for each place in the queue.
    cancelled.erase(found);
    return true;
}

void CommandRouter::Send(CommandPtr command) {
    if (!command) throw NullReferenceException("CommandRouter.Send: no command");
    if (DEBUG_LOG_COMMANDS) MVUtils::DebugLog("Send " + command->Describe());
    // The raw pointer is taken before the move on the next line empties command.
    queuedFor[command->Receiver()].push_back(command.get());
    commands.push_back(std::move(command));
}

void CommandRouter::Send(CommandPtr command, std::function<void()> onComplete) {
    // Checked here as well because the command is used before the plain Send can test it.
    if (!command) throw NullReferenceException("CommandRouter.Send: no command");
    command->SetOnComplete(std::move(onComplete));
    Send(std::move(command));
}

void CommandRouter::Send(CommandPtr command, uint64_t delay) {
    if (!command) throw NullReferenceException("CommandRouter.Send: no command");
    command->SetTimeEpoch(MVUtils::EpochTime() + delay);
    Send(std::move(command));
}

int CommandRouter::CancelMatching(Command::TYPE type, const Identity& sender,
                                  const Identity& receiver, const DictPtr& matching) {
    auto found = queuedFor.find(receiver);
    if (found == queuedFor.end()) return 0;
    std::vector<const Command*>& queued = found->second;
    int removed = 0;
    // Matches leave the receiver's list at once, so a repeated call doesn't count them again. The
    // pointers stay valid because the queue still holds the commands.
    std::erase_if(queued, [&](const Command* c) {
        if (c->Type() != type || c->Sender() != sender || !c->Match(matching)) return false;
        cancelled.insert(c);
        ++removed;
        return true;
    });
    if (queued.empty()) queuedFor.erase(found);
    return removed;
}

void CommandRouter::Route() {
    // One reading of the clock for the whole pass: every command is judged against the same
    // moment of the step.
    const uint64_t now = MVUtils::EpochTime();
    Compact(commands, [&](CommandPtr& c) {
        // Tested before the due time, so a cancelled command goes in this pass even if it was due
        // much later.
        if (TakeCancelled(c)) return true;
        if (now < c->TimeEpoch()) return false;
        // Has to happen before Push, which is handed the pointer and leaves c empty. Returning
        // true then lets Compact discard the emptied slot.
        Dequeued(*c);
        auto found = simulated.find(c->Receiver());
        if (found != simulated.end()) {
            if (DEBUG_LOG_COMMANDS) MVUtils::DebugLog("Route " + c->Describe());
            found->second->Push(std::move(c));
        } else {
            MVUtils::WarningLog(
                TextFormat::Format("Dropped command({0}). Could not find receiver({1}).",
                                   c->Describe(), c->Receiver().ToString()));
        }
        return true;
    });
}

}  // namespace town

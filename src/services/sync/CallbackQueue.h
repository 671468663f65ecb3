// Hands replies that arrive on worker threads to the main thread, at once or after a delay on
// the engine's game clock; the session drains it once a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "foundation/Value.h"
#include "services/sync/WebReplyHandlers.h"

namespace town {

// Any thread may queue; only the main thread processes. The two lists have a lock each, never
// held together and never while a handler runs, so a handler may queue: what it queues runs on
// a later processing. The queue must outlive the handlers AsyncCallback wrapped.
class CallbackQueue {
  public:
    struct CallbackEntry;
    struct DelayedCallbackEntry;

    // Seconds of game time as the current frame sees them.
    using GameClock = std::function<float()>;

    // A null clock reads the engine's frame time (0 without an engine), which only the main
    // thread may read: a worker queues delayed entries only with a clock that is safe there.
    explicit CallbackQueue(GameClock clock = nullptr);
    ~CallbackQueue();
    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    // A handler that, called on any thread, queues (handler, response, userData) as a ready
    // entry instead of running.
    JsonResponseHandler AsyncCallback(JsonResponseHandler handler);
    void QueueCallback(JsonResponseHandler handler, DictPtr data, Value userData);
    // Due at the game clock's now + delay seconds.
    void QueueCallback(JsonResponseHandler handler, DictPtr data, float delay, Value userData);
    // True when the entry's time is at or before the game clock.
    bool CallbackReady(const DelayedCallbackEntry& entry) const;
    // Runs the ready entries in their order, then the delayed ones that are due in theirs. A
    // handler that fails is logged and the next one runs. Allocates nothing when nothing waits.
    void ProcessQueue();

  private:
    GameClock clock_;
    std::mutex callbackLock_;
    std::vector<CallbackEntry> callbackEntries;
    std::mutex delayedLock_;
    std::vector<DelayedCallbackEntry> delayedCallbackEntries;
    // The entries of the pass under way; main thread only, kept for its capacity.
    std::vector<CallbackEntry> processing_;
};

}  // namespace town

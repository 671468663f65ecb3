// Work the engine finishes on a later frame, with a done flag callers can poll or wait on.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace town::platform {

// An operation started during a frame completes when the engine next calls RunPending, which
// it does once at the start of every frame: a routine can `WaitUntil(op->isDone())`.
class AsyncOperation {
  public:
    // Queues `work` to run at the next RunPending.
    static std::shared_ptr<AsyncOperation> Start(std::function<void()> work);
    // Runs the work of every queued operation in start order and marks them done; operations
    // started meanwhile wait for the next call.
    static void RunPending();
    static size_t pendingCount();

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Called once when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

  private:
    std::function<void()> work_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
    bool done_ = false;
};

}  // namespace town::platform

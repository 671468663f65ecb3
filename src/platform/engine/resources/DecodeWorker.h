// Where images are decoded ahead of their load: a worker thread, or the caller's own thread.
#pragma once

#include <functional>
#include <memory>

namespace town::platform {

// A decode job touches only what it was given, so it may run on any thread. Runs on fake time
// that must repeat frame for frame install the worker that runs each job before Post returns.
class DecodeWorker {
  public:
    using Job = std::function<void()>;

    virtual ~DecodeWorker() = default;
    // Runs the job once, on the worker's thread or before returning.
    virtual void Post(Job job) = 0;

    // The worker decodes go to; null restores the worker thread.
    static std::shared_ptr<DecodeWorker> Current();
    static void SetCurrent(std::shared_ptr<DecodeWorker> worker);
    // Runs each job on the caller's thread before Post returns.
    static std::shared_ptr<DecodeWorker> Immediate();
};

}  // namespace town::platform

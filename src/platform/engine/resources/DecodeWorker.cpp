/*
 * Runs decode jobs either on one background thread or directly in the caller. Current hands out
 * the installed worker, making a threaded one when none is set, and SetCurrent swaps it under the
 * same mutex. In the threaded worker, Post queues a job under a lock and wakes Run, which takes
 * jobs from the front. Destroying that worker drains the queue before joining the thread.
 */
#include "platform/engine/resources/DecodeWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace town::platform {

namespace {

// One thread, started with the first job, taking the jobs in order; it finishes the queue
// before the process lets it go.
class ThreadDecodeWorker final : public DecodeWorker {
  public:
    ~ThreadDecodeWorker() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex so that the change cannot fall between the thread's check of the
            // condition and its sleep, which would lose the wake-up and hang the join.
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Post(Job job) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
            // The new thread waits on mutex_ until this block ends, by which time the job is
            // queued.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Empty after the wait means stopping_ is set; while jobs remain they still run,
                // even during shutdown.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Run without the lock, so Post does not wait for a decode to finish.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

class ImmediateDecodeWorker final : public DecodeWorker {
  public:
    void Post(Job job) override { job(); }
};

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<DecodeWorker>& Installed() {
    static std::shared_ptr<DecodeWorker> installed;
    return installed;
}

}  // namespace

std::shared_ptr<DecodeWorker> DecodeWorker::Current() {
    std::lock_guard<std::mutex> lock(CurrentMutex());
    if (!Installed()) Installed() = std::make_shared<ThreadDecodeWorker>();
    return Installed();
}

void DecodeWorker::SetCurrent(std::shared_ptr<DecodeWorker> worker) {
    std::lock_guard<std::mutex> lock(CurrentMutex());
    Installed() = std::move(worker);
}

std::shared_ptr<DecodeWorker> DecodeWorker::Immediate() {
    return std::make_shared<ImmediateDecodeWorker>();
}

}  // namespace town::platform

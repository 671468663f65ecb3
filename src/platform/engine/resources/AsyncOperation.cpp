// The queue of pending operations.
#include "platform/engine/resources/AsyncOperation.h"

#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// The function-local static is built on first call, so Start works even during static
// initialisation in another source file.
std::vector<std::shared_ptr<AsyncOperation>>& Pending() {
    static std::vector<std::shared_ptr<AsyncOperation>> pending;
    return pending;
}

}  // namespace

std::shared_ptr<AsyncOperation> AsyncOperation::Start(std::function<void()> work) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->work_ = std::move(work);
    Pending().push_back(operation);
    return operation;
}

void AsyncOperation::RunPending() {
    std::vector<std::shared_ptr<AsyncOperation>> due;
    // Swapping empties the shared queue before any work runs. Work or a callback that calls Start
    // then appends to the fresh queue, not to the vector being walked, whose iterators a push
    // could invalidate.
    due.swap(Pending());
    for (const auto& operation : due) {
        try {
            if (operation->work_) operation->work_();
        } catch (const std::exception& e) {
            LogSink::Error(std::string("Asynchronous operation failed: ") + e.what());
        }
        // Letting go of the work frees its captures even while a caller still holds the operation.
        // Work that threw gets here too, so its waiters also see it done.
        operation->work_ = nullptr;
        operation->done_ = true;
        // done_ is already true, so a callback that calls OnCompleted on this operation runs the
        // new one at once and adds nothing to the list.
        auto callbacks = std::move(operation->callbacks_);
        for (auto& callback : callbacks) {
            try {
                callback(*operation);
            } catch (const std::exception& e) {
                LogSink::Error(std::string("Asynchronous operation callback failed: ") + e.what());
            }
        }
    }
}

size_t AsyncOperation::pendingCount() { return Pending().size(); }

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

}  // namespace town::platform

/*
 * Plays scripted steps as HTTP transfers. Script queues the steps; Start records the request,
 * takes the front step under the lock and turns it into a transfer, or throws. A transfer needs no
 * network and no thread: Fail and Reply are complete once constructed, Progress moves on each time
 * it is read, and Hang stays open. A shared counter follows the transfers still alive.
 */
#include "backend/support/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/Exception.h"

namespace town::test {

namespace {

// The leading space lets the result be appended straight to the number: 404 gives "404 Not Found",
// and an unlisted 418 gives just "418".
const char* Reason(int32_t status) {
    switch (status) {
        case 400:
            return " Bad Request";
        case 403:
            return " Forbidden";
        case 404:
            return " Not Found";
        case 500:
            return " Internal Server Error";
        case 503:
            return " Service Unavailable";
        default:
            return "";
    }
}

// The const Progress read drives the script, which is why the state below is mutable. The
// destructor runs onDrop_, which is how the client learns that the owner let the transfer go.
class FakeTransfer final : public platform::HttpTransfer {
  public:
    using Step = FakeHttpClient::Step;

    FakeTransfer(Step step, std::function<void()> onDrop)
        : step_(std::move(step)), onDrop_(std::move(onDrop)) {
        if (step_.kind == Step::Kind::Fail || step_.kind == Step::Kind::Reply) Complete();
    }
    ~FakeTransfer() override { onDrop_(); }

    bool IsDone() const override { return done_; }
    float Progress() const override {
        if (step_.kind == Step::Kind::Progress && !done_) {
            // With the values 0.2 and 0.7, the first two reads return them and the third completes
            // the transfer and returns 1. IsDone does not advance anything, so a caller that polls
            // it without reading Progress never sees the end.
            if (next_ < step_.progress.size()) {
                current_ = step_.progress[next_++];
            } else {
                Complete();
            }
        }
        return current_;
    }
    std::optional<std::string> Error() const override { return error_; }
    int32_t Status() const override { return done_ ? step_.status : 0; }
    std::vector<uint8_t> Body() const override {
        // A reply with an error status still has its body; only a transport failure comes without
        // one.
        if (!done_ || step_.kind == Step::Kind::Fail) return {};
        return {step_.body.begin(), step_.body.end()};
    }

  private:
    void Complete() const {
        done_ = true;
        current_ = 1.0f;
        // Fail passes on its scripted text as it is. The other kinds get an error only from status
        // 400 up, so a 200 leaves error_ empty.
        if (step_.kind == Step::Kind::Fail)
            error_ = step_.text;
        else if (step_.status >= 400)
            error_ = std::to_string(step_.status) + Reason(step_.status);
    }

    Step step_;
    std::function<void()> onDrop_;
    mutable bool done_ = false;
    mutable float current_ = 0.0f;
    mutable size_t next_ = 0;
    mutable std::optional<std::string> error_;
};

}  // namespace

FakeHttpClient::Step FakeHttpClient::Step::Fail(std::string text) {
    Step step;
    step.kind = Kind::Fail;
    step.text = std::move(text);
    step.status = 0;
    return step;
}

FakeHttpClient::Step FakeHttpClient::Step::Reply(int32_t status, std::string body) {
    Step step;
    step.kind = Kind::Reply;
    step.status = status;
    step.body = std::move(body);
    return step;
}

FakeHttpClient::Step FakeHttpClient::Step::Hang() {
    Step step;
    step.kind = Kind::Hang;
    step.status = 0;
    return step;
}

FakeHttpClient::Step FakeHttpClient::Step::Progress(std::vector<float> values, int32_t status,
                                                    std::string body) {
    Step step;
    step.kind = Kind::Progress;
    step.progress = std::move(values);
    step.status = status;
    step.body = std::move(body);
    return step;
}

FakeHttpClient::Step FakeHttpClient::Step::Throw(std::string text) {
    Step step;
    step.kind = Kind::Throw;
    step.text = std::move(text);
    return step;
}

void FakeHttpClient::Script(Step step) {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
}

void FakeHttpClient::Script(std::vector<Step> steps) {
    for (Step& step : steps) Script(std::move(step));
}

std::unique_ptr<platform::HttpTransfer> FakeHttpClient::Start(
    const platform::HttpRequest& request) {
    Step step;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (steps_.empty()) {
            ADD_FAILURE() << "FakeHttpClient: unscripted request to " << request.url;
            step = Step::Hang();
        } else {
            step = std::move(steps_.front());
            steps_.pop_front();
        }
    }
    // Thrown after the lock is released and before the live count goes up: the request is recorded
    // and the step used, but LiveTransfers does not change.
    if (step.kind == Step::Kind::Throw) throw InvalidOperationException(step.text);
    {
        std::lock_guard lock(counter_->mutex);
        ++counter_->live;
    }
    // The lambda holds the counter and not the client, so a transfer that outlives the client can
    // still count itself down.
    return std::make_unique<FakeTransfer>(std::move(step), [counter = counter_] {
        std::lock_guard lock(counter->mutex);
        --counter->live;
    });
}

std::vector<platform::HttpRequest> FakeHttpClient::Requests() const {
    // The copy is made under the lock, so the caller can look through it while other threads start
    // requests.
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeHttpClient::LiveTransfers() const {
    std::lock_guard lock(counter_->mutex);
    return counter_->live;
}

size_t FakeHttpClient::StepsLeft() const {
    std::lock_guard lock(mutex_);
    return steps_.size();
}

FakeHttpClient::Install::Install() : client_(std::make_shared<FakeHttpClient>()) {
    platform::HttpClient::SetInstance(client_);
}

FakeHttpClient::Install::~Install() { platform::HttpClient::SetInstance(nullptr); }

}  // namespace town::test

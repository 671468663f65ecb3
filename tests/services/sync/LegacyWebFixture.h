// The older web client's tests: a scripted peer on 127.0.0.1, fake time, a retry count, error
// files in a scratch folder, and replies collected from the worker thread.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "platform/http/RawHttpPeer.h"
#include "platform/services/Network.h"
#include "services/sync/KXSettings.h"
#include "services/sync/MVServer.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace town::test {

// What handlers were called with, in order; any thread may add.
template <class Reply>
class Replies {
  public:
    void Add(Reply reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(reply));
        changed_.notify_all();
    }
    // Waits up to five seconds of real time for count replies; all received so far.
    std::vector<Reply> WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return replies_.size() >= count; });
        return replies_;
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return replies_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Reply> replies_;
};

class LegacyWebFixture : public FakeClockTest {
  protected:
    void SetUp() override {
        FakeClockTest::SetUp();
        // Debug lines reach the in-memory console log (LogCapture puts the level back).
        MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO;
        savedSettings_ = KXSettings::SaveState();
        UseRetryCount(2);
        savedLocation_ = MVServer::LOG_LOCATION();
        MVServer::SetLOG_LOCATION(folder_.Join("error"));
    }
    void TearDown() override {
        MVServer::SetLOG_LOCATION(savedLocation_);
        KXSettings::RestoreState(savedSettings_);
        platform::Network::Reset();
        FakeClockTest::TearDown();
    }

    static void UseRetryCount(int32_t count) {
        KXSettings::State state = KXSettings::SaveState();
        state.retryCount = count;
        KXSettings::RestoreState(state);
    }

    // Whether a debug line holding text was logged.
    static bool Logged(const std::string& text) {
        return LogCapture::ConsoleLog().find(text) != std::string::npos;
    }

    // A reply that closes the line without a byte: no HTTP answer, as after a time-out.
    static RawHttpPeer::Answer NoReply() { return {"", false}; }
    static RawHttpPeer::Answer Ok(const std::string& body, const std::string& headers = "") {
        return RawHttpPeer::Reply("200 OK", body, headers);
    }

    LogCapture log_;
    TempFolder folder_;
    RawHttpPeer peer_;

  private:
    KXSettings::State savedSettings_;
    std::string savedLocation_;
};

}  // namespace town::test

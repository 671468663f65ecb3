// The loopback backend's responders and the threads that run them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "app/peer/LoopbackBackend.h"

namespace town::test {
namespace {

using peer::LoopbackBackend;

// A peer that goes while one of its answers still runs must not be used afterwards: taking its
// responder away waits for that call.
TEST(LoopbackBackendTest, RemovingAResponderWaitsForItsCallStillRunning) {
    LoopbackBackend backend;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> answered = false;
    backend.Respond("/api", [&](const LoopbackBackend::Received&) {
        entered.set_value();
        released.wait();
        answered = true;
        return std::optional<LoopbackBackend::Reply>(LoopbackBackend::Reply::Send(200, "{}"));
    });
    std::thread client([&backend] {
        httplib::Client http("127.0.0.1", backend.Port());
        http.Post("/api", "", "text/plain");
    });
    entered.get_future().wait();
    std::atomic<bool> removed = false;
    std::thread remover([&] {
        backend.Respond("/api", nullptr);
        removed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(removed);
    release.set_value();
    remover.join();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(removed);
    client.join();
}

}  // namespace
}  // namespace town::test

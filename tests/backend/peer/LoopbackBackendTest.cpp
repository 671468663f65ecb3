// The loopback backend's responders and the threads that run them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Stat batches of a long session are form bodies of many kilobytes: each is taken whole with its
// fields, as a small one is, and never refused for its size.
TEST(LoopbackBackendTest, FormBodiesOfAnySizeAreTakenWhole) {
    LoopbackBackend backend;
    backend.Respond("/api", [](const LoopbackBackend::Received&) {
        return std::optional<LoopbackBackend::Reply>(LoopbackBackend::Reply::Send(200, "{}"));
    });
    httplib::Client http("127.0.0.1", backend.Port());
    for (const size_t size : {size_t{10}, size_t{8192}, size_t{40000}}) {
        SCOPED_TRACE(size);
        const std::string data(size, 'x');
        const httplib::Result result =
            http.Post("/api", "name=saveStat&data=" + data, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        const std::vector<LoopbackBackend::Received> requests = backend.Requests();
        ASSERT_FALSE(requests.empty());
        const LoopbackBackend::Received& last = requests.back();
        ASSERT_EQ(last.fields.size(), 2u);
        EXPECT_EQ(last.fields[0], (std::pair<std::string, std::string>{"name", "saveStat"}));
        EXPECT_EQ(last.fields[1].second.size(), size);
    }
}

}  // namespace
}  // namespace town::test

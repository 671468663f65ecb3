#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town::test {
namespace {

// Logs each OnComponentFinished and InternetStateChange it hears into a shared journal; an
// optional hook runs inside the call.
class Listener : public CirrantDelegate {
  public:
    Listener(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    void OnComponentFinished(bool, const std::string& module, const ErrorPtr&, const DictionaryPtr&,
                             const ContextPtr&) override {
        journal_.push_back(name_ + ":" + module);
        if (hook) hook();
    }
    void InternetStateChange(bool state) override {
        journal_.push_back(name_ + (state ? ":offline" : ":online"));
        if (hook) hook();
    }
    void OnRecievedEvent(const std::shared_ptr<CirrantEvents>&,
                         const std::shared_ptr<CirrantEvent>&) override {
        journal_.push_back(name_ + ":event");
    }

    std::function<void()> hook;

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Distinct classes: the fan-out keeps at most one delegate per class.
class ListenerA : public Listener {
    using Listener::Listener;
};
class ListenerB : public Listener {
    using Listener::Listener;
};
class ListenerC : public Listener {
    using Listener::Listener;
};
class ListenerD : public Listener {
    using Listener::Listener;
};

class CirrantDelegateArrayTest : public ::testing::Test {
  protected:
    std::vector<std::string> journal;
    CirrantDelegateArray fanOut;
    std::shared_ptr<ListenerA> a = std::make_shared<ListenerA>("a", journal);
    std::shared_ptr<ListenerB> b = std::make_shared<ListenerB>("b", journal);
    std::shared_ptr<ListenerC> c = std::make_shared<ListenerC>("c", journal);
};

TEST_F(CirrantDelegateArrayTest, RoutesByTheContextsMainResponder) {
    fanOut.RegisterDelegate(a);
    fanOut.RegisterDelegate(b);
    auto outsider = std::make_shared<ListenerD>("main", journal);
    auto withResponder = std::make_shared<CirrantContext>();
    withResponder->SetResponder(outsider);

    fanOut.OnComponentFinished(true, "m1", nullptr, nullptr, withResponder);
    fanOut.OnComponentFinished(true, "m2", nullptr, nullptr, std::make_shared<CirrantContext>());
    fanOut.OnComponentFinished(true, "m3", nullptr, nullptr, nullptr);
    // Operations without a context reach everybody.
    fanOut.InternetStateChange(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"main:m1", "a:m2", "b:m2", "a:m3", "b:m3",
                                                 "a:offline", "b:offline"}));
}

TEST_F(CirrantDelegateArrayTest, KeepsOneDelegatePerClass) {
    fanOut.RegisterDelegate(a);
    fanOut.RegisterDelegate(a);
    fanOut.RegisterDelegate(std::make_shared<ListenerA>("a2", journal));
    fanOut.RegisterDelegate(nullptr);
    // The same dynamic class, even seen through a base pointer, counts as registered.
    std::shared_ptr<CirrantDelegate> asBase = std::make_shared<ListenerB>("b1", journal);
    fanOut.RegisterDelegate(asBase);
    fanOut.RegisterDelegate(b);
    ASSERT_EQ(fanOut.Count(), 2);
    EXPECT_EQ(fanOut.Modules()[0], a);
    EXPECT_EQ(fanOut.Modules()[1], asBase);

    fanOut.UnregisterDelegate(typeid(ListenerB));
    fanOut.UnregisterDelegate(nullptr);
    EXPECT_EQ(fanOut.Modules(), (std::vector<std::shared_ptr<CirrantDelegate>>{a}));
}

TEST_F(CirrantDelegateArrayTest, UnregisteringMovesTheLastIntoTheFreedPosition) {
    fanOut.RegisterDelegate(a);
    fanOut.RegisterDelegate(b);
    fanOut.RegisterDelegate(c);
    fanOut.UnregisterDelegate(a);
    EXPECT_EQ(fanOut.Modules(), (std::vector<std::shared_ptr<CirrantDelegate>>{c, b}));
}

TEST_F(CirrantDelegateArrayTest, APassCallsOnlyTheDelegatesCountedAtItsStart) {
    fanOut.RegisterDelegate(a);
    fanOut.RegisterDelegate(b);
    fanOut.RegisterDelegate(c);
    // a leaves during the pass: c moves into its place and is not called in this pass. The
    // fan-out holds a while it runs, so dropping the last outside reference is safe.
    std::weak_ptr<ListenerA> weakA = a;
    a->hook = [this, weakA] {
        fanOut.UnregisterDelegate(weakA.lock());
        a.reset();
        EXPECT_FALSE(weakA.expired());
    };
    fanOut.InternetStateChange(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:online", "b:online"}));
    EXPECT_TRUE(weakA.expired());

    // One registered during a pass lies beyond the pass's count.
    journal.clear();
    auto late = std::make_shared<ListenerD>("late", journal);
    b->hook = [this, late] { fanOut.RegisterDelegate(late); };
    fanOut.InternetStateChange(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:online", "b:online"}));

    journal.clear();
    b->hook = nullptr;
    fanOut.InternetStateChange(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:online", "b:online", "late:online"}));
}

TEST_F(CirrantDelegateArrayTest, AFailingDelegateIsLoggedAndTheOthersStillHearTheCall) {
    fanOut.RegisterDelegate(a);
    fanOut.RegisterDelegate(b);
    a->hook = [] { throw std::runtime_error("delegate fault"); };
    EXPECT_NO_THROW(fanOut.OnComponentFinished(false, "m", nullptr, nullptr, nullptr));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:m", "b:m"}));

    // A failing main responder does not escape either.
    auto context = std::make_shared<CirrantContext>();
    context->SetResponder(a);
    EXPECT_NO_THROW(fanOut.OnComponentFinished(false, "r", nullptr, nullptr, context));
    context->SetResponder(nullptr);
}

// Counts its calls; safe to hear from the thread that fans out while another registers it.
class CountingListener : public CirrantDelegate {
  public:
    void InternetStateChange(bool) override { ++calls; }
    std::atomic<int> calls{0};
};

TEST_F(CirrantDelegateArrayTest, AWorkerRegistersWhileTheMainThreadFansOut) {
    // As a save timer makes a content patcher on its own thread: the list changes while a pass
    // walks it, and every pass still calls each delegate it finds at most once.
    fanOut.RegisterDelegate(a);
    auto joining = std::make_shared<CountingListener>();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) {
            fanOut.RegisterDelegate(joining);
            fanOut.UnregisterDelegate(joining);
        }
        fanOut.RegisterDelegate(joining);
        done = true;
    });
    int passes = 0;
    while (!done || passes < 10) {
        fanOut.InternetStateChange(false);
        ++passes;
    }
    worker.join();
    EXPECT_EQ(journal.size(), static_cast<size_t>(passes));
    EXPECT_LE(joining->calls.load(), passes);
    EXPECT_EQ(fanOut.Count(), 2);
    fanOut.InternetStateChange(false);
    EXPECT_EQ(journal.size(), static_cast<size_t>(passes + 1));
}

TEST_F(CirrantDelegateArrayTest, AReceivedEventWithoutAnEventReachesNobody) {
    fanOut.RegisterDelegate(a);
    fanOut.OnRecievedEvent(nullptr, nullptr);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace town::test

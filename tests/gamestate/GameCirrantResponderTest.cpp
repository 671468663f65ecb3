// The game's responder to the backend's session-data calls: what it puts into the call's
// context, when it calls the context's callback, and what it logs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "gamestate/Game.h"
#include "gamestate/GameCirrantResponder.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

// The keys in use, in order.
std::vector<std::string> Keys(const CirrantDictionary& dict) {
    // Only the first count() entries are copied, so whatever allKeys() may hold past the count
    // stays out of the comparison.
    const auto& all = dict.allKeys();
    return {all.begin(), all.begin() + dict.count()};
}

// Runs the game's responder without a Game object, through the static factory for its context.
// guard_ is declared first, so it is built before SetUp changes the static logging flag and
// destroyed after log_.
class GameCirrantResponderTest : public ::testing::Test {
  protected:
    void SetUp() override { KXSettings::ConsoleLoggingEnabled = true; }

    // Looks at Info lines alone; the same text logged at another level does not count.
    bool Logged(const std::string& line) const {
        return log_.Contains(platform::LogLevel::Info, line);
    }

    // A context answered by the game, counting the calls of its callback.
    std::shared_ptr<CirrantContext> Context() {
        // The callback captures the fixture by raw pointer, so a context must not call back once
        // the test has ended.
        return Game::CreateCirrantGameResponderContext(
            [this](const std::shared_ptr<CirrantContext>& context) {
                ++calls;
                // The context is kept as well as counted, so a test can tell that the callback got
                // the very object it sent.
                called = context;
            });
    }

    StaticStateGuard guard_;
    LogCapture log_;
    int calls = 0;
    std::shared_ptr<CirrantContext> called;
};

// The backend refuses a save of a signed-out player at once; the game's context carries it.
TEST_F(GameCirrantResponderTest, ARefusedSaveReachesTheCallbackThroughTheContext) {
    const std::shared_ptr<CirrantContext> context = Context();
    // Shows that the entries checked below come through the game's own responder; the test stops
    // here if another one is attached.
    ASSERT_NE(std::dynamic_pointer_cast<Game::GameCirrantResponder>(context->Responder()), nullptr);
    Cirrant::SendSessionData(std::make_shared<CirrantDictionary>(), context);
    // Nothing is pumped or waited for, so the callback has to run before SendSessionData returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(called, context);
    // The comparison covers order too: status is entered before error_message. No custom entry
    // appears, unlike the successful save in the table below.
    EXPECT_EQ(Keys(*context), (std::vector<std::string>{"status", "error_message"}));
    EXPECT_FALSE(CirrantValue::ToBool(context->cirrantValue("status")));
    const auto error =
        std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_message"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorCode(), -2);
    EXPECT_TRUE(Logged("Game: OnSavingSessionData: False"));
}

// Calls the responder's methods directly, one row at a time. Without a callback, the requesting
// and saving calls leave the context empty, while the finished call still fills it and merely has
// nobody to notify.
TEST_F(GameCirrantResponderTest, EntriesCallsAndLinesByCallbackAndContext) {
    // Null passes no context at all; NoCallback passes one whose callback was taken away after
    // creation.
    enum class Ctx { Null, NoCallback, Callback };
    using Call = std::function<void(CirrantDelegate&, const std::shared_ptr<CirrantContext>&)>;
    auto data = std::make_shared<CirrantDictionary>();
    auto sessions = std::make_shared<CirrantArray<CirrantObjectBase>>();
    auto error = std::make_shared<CirrantError>("down", 500);
    const Call requesting = [&](CirrantDelegate& r, const std::shared_ptr<CirrantContext>& c) {
        // The null error argument is why the expected keys of this call, and of the saving one,
        // lack error_message.
        r.OnRequestingSessionData(true, nullptr, sessions, nullptr, c);
    };
    const Call saving = [&](CirrantDelegate& r, const std::shared_ptr<CirrantContext>& c) {
        r.OnSavingSessionData(true, nullptr, data, c);
    };
    const Call finished = [&](CirrantDelegate& r, const std::shared_ptr<CirrantContext>& c) {
        r.OnComponentFinished(false, "retrieveEvents", error, data, c);
    };
    // A null line means the log is not checked, not that it must be empty. status counts only in
    // rows that expect keys, and keys and custom only in rows with a context.
    struct Case {
        const char* name;
        Call call;
        Ctx ctx;
        std::vector<std::string> keys;
        int calls;
        bool status;
        std::shared_ptr<CirrantObjectBase> custom;
        const char* line;
    };
    const Case cases[] = {
        {"requesting", requesting, Ctx::Callback, {"status", "custom"}, 1, true, sessions, nullptr},
        {"requesting, no callback",
         requesting,
         Ctx::NoCallback,
         {},
         0,
         false,
         nullptr,
         "Game: OnRequestingSessionData: No Return Context"},
        {"requesting, no context",
         requesting,
         Ctx::Null,
         {},
         0,
         false,
         nullptr,
         "Game: OnRequestingSessionData: No Return Context"},
        {"saving",
         saving,
         Ctx::Callback,
         {"status", "custom"},
         1,
         true,
         data,
         "Game: OnSavingSessionData: True"},
        {"saving, no callback",
         saving,
         Ctx::NoCallback,
         {},
         0,
         false,
         nullptr,
         "Game: OnSavingSessionData: True"},
        {"finished",
         finished,
         Ctx::Callback,
         {"status", "module", "error_message", "custom"},
         1,
         false,
         data,
         "Game: OnComponentFinished: False"},
        {"finished, no callback",
         finished,
         Ctx::NoCallback,
         {"status", "module", "error_message", "custom"},
         0,
         false,
         data,
         "Game: OnComponentFinished: False"},
        {"finished, no context",
         finished,
         Ctx::Null,
         {},
         0,
         false,
         nullptr,
         "Game: OnComponentFinished: False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one log, and neighbouring rows expect the same text, so an old line could
        // otherwise satisfy a later row.
        log_.ClearLines();
        calls = 0;
        std::shared_ptr<CirrantContext> context = Context();
        // Taken before the context is dropped: in the Null rows this pointer keeps the responder
        // alive for the call.
        auto responder = context->Responder();
        if (c.ctx == Ctx::NoCallback) context->SetContextResponder(nullptr);
        if (c.ctx == Ctx::Null) context = nullptr;
        c.call(*responder, context);
        EXPECT_EQ(calls, c.calls);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line));
        }
        // With no context, the call count and the log line are all there is to check.
        if (!context) continue;
        EXPECT_EQ(Keys(*context), c.keys);
        // Compares pointers, so the context must carry the same object that was passed in, or null
        // where no entry is expected.
        EXPECT_EQ(context->objectWithKey("custom"), c.custom);
        if (!c.keys.empty()) {
            EXPECT_EQ(CirrantValue::ToBool(context->cirrantValue("status")), c.status);
        }
        // This condition cannot hide a missing module, because the key comparison above has
        // already failed in that case.
        if (context->objectWithKey("module")) {
            EXPECT_EQ(CirrantValue::ToText(context->cirrantValue("module")), "retrieveEvents");
        }
    }
}

}  // namespace
}  // namespace town::test

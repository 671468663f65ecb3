// The real-money purchase wait over the demo town, on fake frame time: the store's answers and
// where each leads, the texts an error shows, the waiting notice and the time-out that progress
// reports postpone, and store events after the mode was left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "services/store/RmtStore.h"
#include "services/sync/MVServer.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InAppPurchasing.h"
#include "support/InertStates.h"
#include "support/NewGameTest.h"

namespace town::test {
namespace {

using Mode = Session::InAppPurchasing;

class InAppPurchasingTest : public NewGameTest {
  protected:
    void SetUp() override {
        StartNewGame("iap");
        Frames(3);
        ASSERT_NE(TheGame().store, nullptr);
        RmtStore::IsPurchasing = false;
        inert_ = std::make_unique<InertStates>(
            std::initializer_list<const char*>{"Playing", "ErrorDialog", "ShowingDialog"});
        TheSession().ChangeState("Playing", true);
        Frames(1);
    }
    void TearDown() override {
        inert_.reset();
        RmtStore::IsPurchasing = false;
    }
    RmtStore& Store() { return *TheGame().store; }
    Mode& TheMode() { return *static_cast<Mode*>(Session::FindState("InAppPurchasing")->state); }
    // Into the mode for the product, its first frame run.
    void Enter() {
        TheSession().properties->iapBundleName = "town.premium.pouch";
        TheSession().ChangeState("InAppPurchasing", true);
        Frames(1);
        ASSERT_EQ(TheSession().TheState()->ToString(), std::string("Session+InAppPurchasing"));
    }
    std::string Requested() {
        const auto queued = TheSession().QueuedStateChanges();
        return queued.empty() ? "" : queued.back().state;
    }
    std::string Posted(const char* key) {
        const Value value = TheSession().PeekAsyncRequest(key);
        return value.IsString() ? value.AsString() : "<none>";
    }
    static DictPtr Dict(const char* json) { return Json::Parse(std::string(json)).AsDictionary(); }

    std::unique_ptr<InertStates> inert_;
};

// What the store reports during a frame decides the next mode and the error dialog's texts. The
// rows run in order: an error of no known kind after a failed one shows no stale text.
TEST_F(InAppPurchasingTest, TheStoresAnswerLeadsBackToPlayOrToTheErrorDialog) {
    using Raise = std::function<void(RmtStore&)>;
    struct Case {
        const char* name;
        Raise raise;
        const char* next;
        std::string title;
        std::string message;
    };
    const std::string failed = Language::Get("!!ERROR_STORE_FAILED_TITLE");
    const Case cases[] = {
        {"validated",
         [](RmtStore& s) { s.OnPurchaseResponseReceived(Dict(R"({"productId": "x"})"), Value()); },
         "Playing", "<none>", "<none>"},
        {"cancelled by the player",
         [](RmtStore& s) {
             s.OnPurchaseUpdateReceived(Dict(R"({"state": "failed", "reason": "userCancelled"})"),
                                        Value());
         },
         "Playing", "<none>", "<none>"},
        {"failed",
         [](RmtStore& s) {
             s.OnPurchaseUpdateReceived(
                 Dict(R"({"state": "failed", "reason": "declined", "description": "Declined"})"),
                 Value());
         },
         "ErrorDialog", failed, "Declined"},
        {"an error of no known kind",
         [](RmtStore& s) {
             s.OnPurchaseError(Dict(R"({"state": "pending", "reason": "other"})"), Value());
         },
         "ErrorDialog", failed, ""},
        {"network",
         [](RmtStore& s) { s.OnPurchaseError(Dict(R"({"error": "Network error"})"), Value()); },
         "ErrorDialog", Language::Get("!!ERROR_STORE_NETWORK_TITLE"),
         Language::Get("!!ERROR_STORE_NETWORK_MESSAGE")},
        {"unconfirmed",
         [](RmtStore& s) { s.OnPurchaseError(Dict(R"({"purchase": "p-1"})"), Value()); },
         "ErrorDialog", Language::Get("!!ERROR_STORE_UNCONFIRMED_TITLE"),
         Language::Get("!!ERROR_STORE_UNCONFIRMED_MESSAGE")},
        {"an error and a validation in one frame",
         [](RmtStore& s) {
             s.OnPurchaseResponseReceived(Dict(R"({"productId": "x"})"), Value());
             s.OnPurchaseError(Dict(R"({"state": "failed", "reason": "x"})"), Value());
         },
         "ErrorDialog", failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        c.raise(Store());
        Frames(1);
        EXPECT_EQ(Requested(), c.next);
        EXPECT_EQ(Posted("error_message_title"), c.title);
        EXPECT_EQ(Posted("error_message"), c.message);
        TheSession().ClearAsyncRequests();
        Frames(1);
        EXPECT_TRUE(TheSession().properties->iapBundleName.empty());
        // A late answer finds no handler of the mode left.
        const bool error = TheMode().receivedError;
        const bool product = TheMode().receivedProduct;
        TheMode().errorMessage = "kept";
        Store().OnPurchaseError(Dict(R"({"state": "failed", "reason": "late"})"), Value());
        Store().OnPurchaseUpdateReceived(Dict(R"({"state": "failed", "reason": "x"})"), Value());
        Store().OnPurchaseResponseReceived(Dict(R"({"productId": "x"})"), Value());
        EXPECT_EQ(TheMode().receivedError, error);
        EXPECT_EQ(TheMode().receivedProduct, product);
        EXPECT_EQ(TheMode().errorMessage, "kept");
        Frames(1);
        EXPECT_EQ(Requested(), "");
    }
}

// With real money off nothing reaches the platform: the waiting notice shows once and the
// time-out dialog opens after 15 s of frame time without a report; a progress report at 14 s
// starts the wait again.
TEST_F(InAppPurchasingTest, TheWaitTimesOutAfterFifteenSecondsWithoutAReport) {
    struct Case {
        const char* name;
        int reportAtFrame;  // -1: no report
        int firstFrame;     // the frames by which the time-out is asked for, 0.1 s each
        int lastFrame;
    };
    const Case cases[] = {
        {"no report", -1, 150, 152},
        {"a progress report at 14 s", 140, 290, 292},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Store().RmtReady());
        const int screens = KXGUI::GetInstance()->GUIScreenCount();
        Enter();
        EXPECT_EQ(KXGUI::GetInstance()->GUIScreenCount(), screens + 1);
        int frame = 1;
        while (Requested().empty() && frame < 400) {
            if (frame == c.reportAtFrame)
                Store().OnPurchaseUpdateReceived(Dict(R"({"state": "started"})"), Value());
            Frames(1);
            ++frame;
        }
        EXPECT_GE(frame, c.firstFrame);
        EXPECT_LE(frame, c.lastFrame);
        EXPECT_EQ(Requested(), "ErrorDialog");
        EXPECT_EQ(Posted("error_message_title"), Language::Get("!!NOTIFY_STORE_TIMEOUT_TITLE"));
        // The notice was not shown again meanwhile.
        EXPECT_EQ(KXGUI::GetInstance()->GUIScreenCount(), screens + 1);
        TheSession().ClearAsyncRequests();
        Frames(1);
    }
}

}  // namespace
}  // namespace town::test

// The least dialog mode: a record closed a frame with its sequence's trigger, and back to play
// once the queue is empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/GameDialogs.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/LogCapture.h"
#include "support/RecordingObserver.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

class ShowingDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game_->gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
        game_->dialogPackageManager = std::make_unique<DialogPackageManager>(game_->gameState);
        game_->services.dialogs = std::make_unique<GameDialogs>(*game_);
        game_->triggerRouter->Observers().push_back(routed_);
        session_.SetTheGame(game_);
    }
    void TearDown() override { session_.SetTheGame(nullptr); }

    Session::State& Mode() const { return *Session::FindState("ShowingDialog")->state; }
    DialogPackageManager& Queue() const { return *game_->dialogPackageManager; }
    // The requests queued so far, by name.
    std::vector<std::string> Requests() const {
        std::vector<std::string> names;
        for (const auto& request : session_.QueuedStateChanges()) names.push_back(request.state);
        return names;
    }
    // The closing lines logged so far, in order; the console log keeps no line breaks.
    static std::vector<std::string> Closed() {
        static const std::string kLine = "ShowingDialog: closed ";
        const std::string console = LogCapture::ConsoleLog();
        std::vector<std::string> closed;
        for (size_t at = console.find(kLine); at != std::string::npos;
             at = console.find(kLine, at + 1)) {
            size_t end =
                console.find_first_not_of("0123456789", console.find(' ', at + kLine.size()) + 1);
            closed.push_back(console.substr(at, end == std::string::npos ? end : end - at));
        }
        return closed;
    }
    std::vector<std::string> Triggers() const {
        std::vector<std::string> types;
        for (const auto& trigger : routed_->triggers)
            types.push_back(trigger->Type() + " " + Json::Write(Value(trigger->Data())));
        return types;
    }

    StaticStateGuard guard_;
    LogCapture log_;
    Session session_;
    std::shared_ptr<Game> game_ = std::make_shared<Game>();
    std::shared_ptr<RecordingObserver> routed_ = std::make_shared<RecordingObserver>();
};

TEST_F(ShowingDialogTest, EachFrameClosesTheHeadRecordThenGoesBackToPlay) {
    auto chat = std::make_shared<CharacterDialogInputData>(
        0, Json::Parse(R"({"type":"character","text":"hi"})").AsDictionary());
    ASSERT_TRUE(Queue().AddDialogInputBatch(*game_, {chat}, 2305));
    ASSERT_TRUE(Queue().AddDialogInputBatch(
        *game_, {std::make_shared<FoundItemDialogInputData>("t", "m", "i.png", std::nullopt)},
        DialogInputData::NO_ID));
    session_.AddAsyncResponse("dialogs_to_show", Value(true));

    Mode().OnEnter(session_);
    EXPECT_TRUE(Requests().empty());
    Mode().OnUpdate(session_);
    EXPECT_EQ(Closed(), (std::vector<std::string>{"ShowingDialog: closed character 2305"}));
    EXPECT_EQ(Triggers(),
              (std::vector<std::string>{R"(dialogtrigger_character {"sequence_id":2305})"}));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);

    Mode().OnUpdate(session_);
    EXPECT_EQ(Closed().back(), "ShowingDialog: closed found_item 4294967295");
    EXPECT_EQ(Triggers().back(), R"(dialogtrigger_found_item {"sequence_id":4294967295})");
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
    EXPECT_EQ(Json::Write(game_->gameState->Get("dialogs")), "[]");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"Playing"}));
    EXPECT_EQ(Json::Write(session_.CheckAsyncRequest("dialogs_to_show")), "false");

    // The frame before the change takes effect asks nothing more.
    Mode().OnUpdate(session_);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Closed().size(), 2u);
}

TEST_F(ShowingDialogTest, AnEmptyQueueOrNoGameGoesBackToPlayInTheFirstFrameOnce) {
    for (bool withGame : {true, false}) {
        SCOPED_TRACE(withGame);
        Session session;
        session.SetTheGame(withGame ? game_ : nullptr);
        session.AddAsyncResponse("dialogs_to_show", Value(true));
        Mode().OnEnter(session);
        EXPECT_TRUE(session.QueuedStateChanges().empty());
        Mode().OnUpdate(session);
        Mode().OnUpdate(session);
        const auto requests = session.QueuedStateChanges();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].state, "Playing");
        EXPECT_EQ(Json::Write(session.CheckAsyncRequest("dialogs_to_show")), "false");
        EXPECT_TRUE(Closed().empty());
        session.SetTheGame(nullptr);
    }
}

}  // namespace
}  // namespace town::test

// The resident feeding report to the backend: what a call that cannot go out tells its
// responder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegate.h"
#include "services/sync/KXJTCirrant.h"

namespace town::test {
namespace {

// Turns each outcome into one line with the module, the error's text and its code in brackets. "
// with data" is added only when a reply came along, so a failure that carries data would not match
// the expected line.
class HeardFailures : public CirrantDelegate {
  public:
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr&) override {
        heard.push_back((success ? "ok " : "failed ") + module + ": " +
                        CirrantError::ToText(error).value_or("") + " (" +
                        std::to_string(CirrantError::ToInt(error)) + ")" +
                        (data ? " with data" : ""));
    }
    std::vector<std::string> heard;
};

// Makes the call on the library as it stands, with no fixture and no server, so the failure has to
// come from the check for a player.
TEST(KXJTCirrantTest, AFeedingReportWithoutAPlayerOrAValueFailsToItsResponder) {
    // The test holds only while nobody is signed in. With a player the call would pass this check
    // and take another road.
    ASSERT_FALSE(CirrantInternal::instance()->IsAuthorized());
    auto responder = std::make_shared<HeardFailures>();
    auto context = std::make_shared<CirrantContext>("feed");
    context->SetResponder(responder);
    auto value = std::make_shared<CirrantValue>(int32_t{5});
    auto character = std::make_shared<CirrantValue>(int32_t{201});
    KXJTCirrant::AddFoodToCharacter(value, character, -1, context);
    // Read straight after the call, with no loop run in between, so the responder is told before
    // AddFoodToCharacter returns. The code is taken from the library's own error, which keeps its
    // number out of the test.
    EXPECT_EQ(responder->heard,
              std::vector<std::string>{"failed addFoodToCharacter: Invalid User Auth Code. (" +
                                       std::to_string(CirrantError::ToInt(
                                           CirrantInternal::CreateInvalidAuthCodeError())) +
                                       ")"});
    // The request stays readable in the context for the reply handler.
    EXPECT_EQ(CirrantValue::ToInt(context->cirrantValue("value")), 5);
    EXPECT_EQ(CirrantValue::ToInt(context->cirrantValue("characterDid")), 201);
}

// The default context brings its own responder, so a caller that passes none still has someone to
// take the reply.
TEST(KXJTCirrantTest, WithoutAResponderTheDefaultContextIsTheCommunityEvents) {
    auto context = KXJTCirrant::DefaultEventContext();
    EXPECT_EQ(context->Name(), "CommunityEvents");
    ASSERT_TRUE(context->Responder());
    EXPECT_EQ(context->Responder()->ToString(), "CirrantCommunityEventDelegate");
}

}  // namespace
}  // namespace town::test

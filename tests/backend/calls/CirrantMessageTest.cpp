// A message's recipients, the empty arguments it ignores and its JSON text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/calls/CirrantMessage.h"

namespace town::test {
namespace {

// Five recipient calls leave three recipients, because the empty tag and the empty user id add
// nothing. The empty body set last does not wipe the one given to the constructor.
TEST(CirrantMessageTest, EmptyArgumentsAreIgnoredAndTheTextIsValidJson) {
    CirrantMessage message("", "a \"quote\", a \\ and\na line", "");
    message.AddRecipientTag("");
    message.AddRecipientInviteCode("ABCD-1234");
    message.AddRecipientUserID("");
    message.AddRecipientUserID("u-2");
    message.AddRecipientUserID("u-3");
    message.SetCategory("");
    message.SetTextBody("");
    EXPECT_EQ(message.ToString(), "[CirrantMessage]");
    // The invitation code was added first but is passed over: the answer is the first recipient
    // that has a user id.
    EXPECT_EQ(message.RecipientUserID(), "u-2");
    const auto parsed = nlohmann::ordered_json::parse(message.ToJsonString());
    // Ordered JSON compares keys in sequence, so this also fixes the order "to", "category",
    // "body".
    EXPECT_EQ(parsed, (nlohmann::ordered_json{
                          {"to", {{{"ic", "ABCD-1234"}}, {{"userId", "u-2"}}, {{"userId", "u-3"}}}},
                          {"category", ""},
                          {"body", "a \"quote\", a \\ and\na line"}}));
    EXPECT_EQ(CirrantMessage().RecipientUserID(), "");
    EXPECT_EQ(CirrantMessage().ToJsonString(),
              "{\n\"to\" : [\n\n],\n\"category\" : \"\",\n\"body\" : \"\"\n}");
}

}  // namespace
}  // namespace town::test

/*
 * Feeds literal replies, parameter dictionaries and user lists to the static functions of
 * ZCQueueTools and compares exact results, down to the line breaks in the JSON text. The tests
 * share no state and need no queue or transport. Null and empty inputs stand beside ordinary ones
 * because each has its own answer: a null reply is no error, a null user list gives an empty
 * array.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantUser.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/ZCQueueTools.h"
#include "foundation/Exception.h"

namespace town::test {
namespace {

TEST(ZCQueueToolsTest, FindsTheReplysError) {
    struct Case {
        std::optional<std::string> text;
        // Independent of parsed: a reply with an error code is both an error and parsed, while an
        // empty reply is neither.
        bool error;
        std::optional<std::string> message;
        // A reply without a code gives -1. The quoted "7" gives 0, because text is not read as a
        // number here.
        int32_t code;
        bool parsed;
    };
    const Case cases[] = {
        {"{\"data\":{\"a\":1}}", false, std::nullopt, 0, true},
        {"{\"error_code\":12}", true, "", 12, true},
        {"{\"error_message\":\"bad\"}", true, "bad", -1, true},
        {"{\"error_message\":\"\",\"error_code\":\"7\"}", true, "", 0, true},
        {"not json", true, "not json", -1, false},
        // Read whole or not at all: a reply that breaks off, or goes on after its object, is
        // not JSON however much of it reads.
        {"{\"data\":{\"coins\":5},\"error_message\":\"ba", true,
         "{\"data\":{\"coins\":5},\"error_message\":\"ba", -1, false},
        {"{\"data\":{\"coins\":5},\"error_code\":", true,
         "{\"data\":{\"coins\":5},\"error_code\":", -1, false},
        {"{\"data\":{\"a\":1}", true, "{\"data\":{\"a\":1}", -1, false},
        {"{\"data\":{\"name\":\"ab", true, "{\"data\":{\"name\":\"ab", -1, false},
        {"{\"data\":{\"a\":1}}{\"b\":2}", true, "{\"data\":{\"a\":1}}{\"b\":2}", -1, false},
        {"{\"data\":{\"a\":1}} \r\n\t", false, std::nullopt, 0, true},
        {"{}", true, "{}", -1, false},
        {"", false, std::nullopt, 0, false},
        {std::nullopt, false, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(null)"));
        // Starts non-null, so a null afterwards shows that the call itself cleared it for a reply
        // it could not use.
        std::shared_ptr<CirrantDictionary> parsed = std::make_shared<CirrantDictionary>();
        auto error = ZCQueueTools::CheckAndHandleError(c.text, parsed);
        ASSERT_EQ(error != nullptr, c.error);
        EXPECT_EQ(parsed != nullptr, c.parsed);
        if (!error) continue;
        EXPECT_EQ(error->Error(), c.message);
        EXPECT_EQ(error->ErrorCode(), c.code);
    }
}

TEST(ZCQueueToolsTest, EnvelopesKeepTheCallersNameAndGameId) {
    EXPECT_EQ(ZCQueueTools::CreateMessage("", std::nullopt, nullptr), nullptr);
    auto parameters = std::make_shared<CirrantDictionary>();
    // This name has to survive: the envelope must not put its own in its place.
    parameters->addValue(std::make_shared<CirrantValue>("mine"), "name");
    auto message = ZCQueueTools::CreateMessage("action", "G", parameters);
    EXPECT_EQ(message->cirrantValue("data")->ToString(),
              "{\n\"action\" : {\n\"name\" : \"mine\",\n\"gameId\" : \"G\"\n}\n}");
    // The game id was added to the caller's own dictionary, not to a copy, so it now holds name
    // and gameId.
    EXPECT_EQ(parameters->count(), 2);

    EXPECT_FALSE(ZCQueueTools::CreateJsonMessage("", "a", "G", nullptr));
    std::optional<std::string> text;
    auto wrapped = ZCQueueTools::CreateJsonDictionary("data", "a", std::nullopt, nullptr, text);
    // The text is a fragment without outer braces, and the name is filled in because no parameters
    // brought one.
    EXPECT_EQ(text, "\"data\" : {\n\"name\" : \"a\"\n}");
    EXPECT_EQ(wrapped->cirrantValue("data")->ToString(), *text);
}

TEST(ZCQueueToolsTest, UserListsBecomeFriendsAndPlainUsers) {
    auto list = std::make_shared<CirrantArray<>>();
    list->addObject(
        std::make_shared<CirrantDictionary>(std::string_view("{\"isFriend\":\"TRUE\"}")));
    list->addObject(std::make_shared<CirrantDictionary>(std::string_view("{\"tag\":\"u\"}")));
    auto mixed = ZCQueueTools::ParseUsers(list, true);
    ASSERT_EQ(mixed->count(), 2);
    EXPECT_TRUE(mixed->objectAtIndex(0)->IsFriend());
    EXPECT_FALSE(mixed->objectAtIndex(1)->IsFriend());
    // The element is shared as the record's user data.
    EXPECT_EQ(mixed->objectAtIndex(1)->UserData(), list->objectAtIndex(1));
    // With false the isFriend key is not consulted: the second element has none and still becomes
    // a friend.
    EXPECT_TRUE(ZCQueueTools::ParseUsers(list, false)->objectAtIndex(1)->IsFriend());
    EXPECT_EQ(ZCQueueTools::ParseUsers(nullptr, true)->count(), 0);

    // A number is not a dictionary, so the whole call throws instead of skipping the element.
    list->addObject(std::make_shared<CirrantValue>(1));
    EXPECT_THROW(ZCQueueTools::ParseUsers(list, true), InvalidCastException);
}

}  // namespace
}  // namespace town::test

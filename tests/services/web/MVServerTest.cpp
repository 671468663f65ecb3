// The network-error reply shape, as the store recognises it in its reply dictionaries.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Json.h"
#include "services/web/MVServer.h"

namespace town::test {
namespace {

TEST(MVServerTest, RecognisesOnlyTheNetworkErrorReply) {
    struct Case {
        const char* json;
        bool networkError;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"success": false, "error": "Network error"})", true},
        {R"({"error": "Network error", "productId": "p"})", true},
        {R"({"success": false, "error": "network error"})", false},
        {R"({"success": false, "error": "Network error "})", false},
        {R"({"success": false, "error": "Invalid receipt"})", false},
        {R"({"success": false, "error": 5})", false},
        {R"({"success": false, "error": null})", false},
        {R"({"success": false, "message": "Network error"})", false},
        {R"({})", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(MVServer::IsNetworkError(Json::Parse(std::string(c.json)).AsDictionary()),
                  c.networkError);
    }
    EXPECT_FALSE(MVServer::IsNetworkError(nullptr));
    // The fixed reply of a failed request is itself the shape.
    EXPECT_TRUE(MVServer::IsNetworkError(
        Json::Parse(std::string(MVServer::NETWORK_ERROR_JSON)).AsDictionary()));
}

}  // namespace
}  // namespace town::test

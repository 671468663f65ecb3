// The request header list: lookup by name and refusal of headers that could split a request.
#include <gtest/gtest.h>

#include "platform/http/HttpHeaders.h"

namespace town::platform {
namespace {

TEST(HttpHeadersTest, LooksUpWithoutRegardToCaseAndJoinsRepeats) {
    HttpHeaders headers;
    EXPECT_TRUE(headers.Add("KX-Date", "Sun, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_TRUE(headers.Add("Accept", "a"));
    // Joins the value stored under the other spelling, in the order added.
    EXPECT_TRUE(headers.Add("accept", "b"));
    // The comma inside a single value is left alone.
    EXPECT_EQ(headers.Get("kx-date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(headers.Get("ACCEPT"), "a, b");
    // A missing name gives no value, which differs from an empty one.
    EXPECT_EQ(headers.Get("Missing"), std::nullopt);
}

TEST(HttpHeadersTest, RefusesBadNamesAndLineBreaks) {
    HttpHeaders headers;
    // The explicit length keeps the zero byte in the value; without it the string would be just
    // "a".
    const std::pair<std::string, std::string> bad[] = {{"", "v"},
                                                       {"Bad Name", "v"},
                                                       {"X:Y", "v"},
                                                       {"X", "a\r\nInjected: 1"},
                                                       {"X", std::string("a\0b", 3)},
                                                       {"X", "a\nb"}};
    for (const auto& [name, value] : bad) EXPECT_FALSE(headers.Add(name, value)) << name;
    // A refused Add must store nothing, not even the part before the line break.
    EXPECT_EQ(headers.Get("X"), std::nullopt);
    EXPECT_EQ(headers.Get("Injected"), std::nullopt);
}

}  // namespace
}  // namespace town::platform

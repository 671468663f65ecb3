// The shared cookie container: which reply lines it keeps, per host, and the header it sends.
#include <gtest/gtest.h>

#include <string>

#include "platform/http/HttpCookies.h"

namespace town::platform {
namespace {

// A line splits at its first equals sign, so a=b=c has the value b=c, and blanks around name and
// value are trimmed. An empty value is kept; an empty name is not.
TEST(HttpCookiesTest, KeepsUsableSetCookieLinesPerHost) {
    struct Case {
        const char* line;
        const char* header;
    };
    // clang-format off
    const Case cases[] = {
        {"sid=abc; Path=/; HttpOnly", "sid=abc"},
        {"  lang = en ", "lang=en"},
        {"a=b=c", "a=b=c"},
        {"empty=", "empty="},
        {"=nameless", ""},
        {"bad name=1", ""},
        {"noequals", ""},
        {"list=a,b", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        HttpCookies cookies;
        HttpHeaders reply;
        reply.Add("Content-Type", "text/plain");
        // The lower-case name must be recognised too.
        reply.Add("set-cookie", c.line);
        cookies.Store("http://127.0.0.1:1/a", reply);
        // Cookies belong to the host alone: another port and path still get them, while localhost
        // is a different host from 127.0.0.1.
        EXPECT_EQ(cookies.HeaderFor("http://127.0.0.1:2/other"), c.header);
        EXPECT_EQ(cookies.HeaderFor("http://localhost:1/a"), "");
    }
}

TEST(HttpCookiesTest, ALaterCookieOfTheSameNameReplacesTheEarlier) {
    HttpCookies cookies;
    EXPECT_TRUE(cookies.Set("http://h.test/", "b", "1"));
    EXPECT_TRUE(cookies.Set("http://h.test/", "a", "2"));
    EXPECT_TRUE(cookies.Set("http://h.test/", "b", "3"));
    // Line breaks would let a value add its own header to a request.
    EXPECT_FALSE(cookies.Set("http://h.test/", "c", "x\r\nInjected: 1"));
    EXPECT_FALSE(cookies.Set("not an address", "d", "1"));
    // Cookies set under http are also sent under https, and b appears once.
    EXPECT_EQ(cookies.HeaderFor("https://h.test/x"), "a=2; b=3");
    EXPECT_EQ(cookies.Get("http://h.test/", "b"), "3");
    EXPECT_EQ(cookies.Get("http://h.test/", "c"), std::nullopt);
}

}  // namespace
}  // namespace town::platform

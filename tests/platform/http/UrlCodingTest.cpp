/*
 * Checks percent-encoding, form bodies, URL parsing and loopback detection, mostly through tables
 * of inputs and expected results. Each table check prints its input on failure, which identifies
 * the row.
 */
#include <gtest/gtest.h>

#include "platform/http/UrlCoding.h"

namespace town::platform {
namespace {

// Encoding works byte by byte with upper-case hex digits, so a two-byte UTF-8 character becomes
// two escapes.
TEST(UrlCodingTest, PercentEncodeKeepsOnlyUnreservedBytes) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"x y", "x%20y"},
        {"a@b", "a%40b"},
        {"&=+?#/%", "%26%3D%2B%3F%23%2F%25"},
        {"\xC3\xA9", "%C3%A9"},  // é as UTF-8
        {"\n\r", "%0A%0D"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlCoding::PercentEncode(c.text), c.encoded) << c.text;
    // The explicit length 3 keeps the zero byte, where a plain C string would end after "a".
    EXPECT_EQ(UrlCoding::PercentEncode(std::string("a\0b", 3)), "a%00b");
}

TEST(UrlCodingTest, FormBodyJoinsEncodedPairs) {
    EXPECT_EQ(UrlCoding::FormBody({}), "");
    // A space becomes %20 rather than a plus sign, keys are encoded as well, and an empty value
    // keeps its "=".
    EXPECT_EQ(UrlCoding::FormBody({{"data", "{\"a\" : 1}"}, {"k y", ""}}),
              "data=%7B%22a%22%20%3A%201%7D&k%20y=");
}

// Scheme and host come back in lower case, the port is dropped, and an IPv6 host keeps its
// brackets.
TEST(UrlCodingTest, ParseReadsSchemeAndRealHost) {
    struct Case {
        const char* url;
        bool parses;
        const char* scheme;
        const char* host;
    } cases[] = {
        {"https://Example.COM/api", true, "https", "example.com"},
        {"HTTP://127.0.0.1:8080/x?y=1", true, "http", "127.0.0.1"},
        {"http://[::1]:9/", true, "http", "[::1]"},
        // The part before "@" is a user name: the host is the one after it.
        {"http://127.0.0.1@evil.example/", true, "http", "evil.example"},
        {"ftp://files.example/a", true, "ftp", "files.example"},
        {"", false, "", ""},
        {"no scheme here", false, "", ""},
        {"http://", false, "", ""},
    };
    for (const Case& c : cases) {
        auto parts = UrlCoding::Parse(c.url);
        ASSERT_EQ(parts.has_value(), c.parses) << c.url;
        // Rows that must not parse have no parts to compare, and reading an empty optional would
        // be undefined.
        if (!parts) continue;
        EXPECT_EQ(parts->scheme, c.scheme) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
    }
}

// The whole 127.x.x.x range counts, not just 127.0.0.1. The rows ending in ".example" rule out a
// mere prefix match.
TEST(UrlCodingTest, LoopbackHosts) {
    struct Case {
        const char* host;
        bool loopback;
    } cases[] = {
        {"localhost", true},
        {"LOCALHOST", true},
        {"127.0.0.1", true},
        {"127.255.0.9", true},
        {"::1", true},
        {"[::1]", true},
        {"128.0.0.1", false},
        {"10.0.0.1", false},
        {"localhost.example", false},
        {"::2", false},
        {"127.0.0.1.example", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlCoding::IsLoopbackHost(c.host), c.loopback) << c.host;
}

}  // namespace
}  // namespace town::platform

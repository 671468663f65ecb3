/*
 * Checks Base64 and the UTF-8/UTF-16 conversions against literal pairs. Valid pairs run in both
 * directions, malformed Base64 must throw FormatException, and malformed UTF text must come back
 * with U+FFFD in place of the bad units instead of failing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Base64.h"
#include "foundation/Exception.h"
#include "foundation/Utf16.h"

namespace town {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, RfcVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded) << plain;
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    // The bits 11111011 11111111 split into the six-bit groups 62, 63 and 60, which reach '+' and
    // '/', the last two characters of the alphabet, and then '8'.
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64Test, DecodeRefusesMalformedText) {
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm 9v"}) {
        EXPECT_THROW(Base64::Decode(text), FormatException) << text;
    }
}

TEST(Utf16Test, ConvertsBothWaysAndReplacesBadInput) {
    EXPECT_EQ(Utf16::FromUtf8("a\u00e9\u20ac\U0001F600"), u"a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(Utf16::ToUtf8(u"a\u00e9\u20ac\U0001F600"), "a\u00e9\u20ac\U0001F600");
    // A stray continuation byte, an overlong form, a cut sequence, an encoded surrogate.
    EXPECT_EQ(Utf16::FromUtf8("\x80"), u"\ufffd");
    // The overlong pair gives one U+FFFD per byte, not one for the pair; the cut and surrogate
    // cases below are counted the same way.
    EXPECT_EQ(Utf16::FromUtf8("\xC0\xAF"), u"\ufffd\ufffd");
    EXPECT_EQ(Utf16::FromUtf8("a\xE2\x82"), u"a\ufffd\ufffd");
    EXPECT_EQ(Utf16::FromUtf8("\xED\xA0\x80"), u"\ufffd\ufffd\ufffd");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, u'\xD800')), "\uFFFD");
}

}  // namespace
}  // namespace town

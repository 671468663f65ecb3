/*
 * Looks up keys with a leading "!!" in the current sheet and reports those it lacks, while other
 * text, even empty, comes back unchanged.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/Language.h"

namespace town::test {
namespace {

TEST(LanguageTest, OnlyBangKeysAreLookedUpInTheCurrentSheet) {
    Language::SetCurrentSheet({{"!!OK", "Fine"}});
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"!!OK", "Fine"},
        {"!!NOPE", "MISSING LANG:!!NOPE"},
        {"OK", "OK"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Language::Get(c.key), c.expected);
    }
    // Replaces the sheet instead of adding to it, so the key found above is now missing.
    Language::SetCurrentSheet({});
    EXPECT_EQ(Language::Get("!!OK"), "MISSING LANG:!!OK");
}

}  // namespace
}  // namespace town::test

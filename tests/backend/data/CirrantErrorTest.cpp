/*
 * Checks that an error built from a code, a message or nothing says which part was given, logs
 * itself while being constructed, and writes both parts as JSON. The static conversions are
 * checked with null as well as with real errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using Level = platform::LogLevel;

TEST(CirrantErrorTest, MadeFromACodeOrATextAlone) {
    // Has to exist before the first error is made, since construction is what writes the log
    // lines.
    LogCapture logs;
    auto fromCode = std::make_shared<CirrantError>(404);
    EXPECT_FALSE(fromCode->Error());
    EXPECT_EQ(fromCode->ErrorCode(), 404);
    EXPECT_FALSE(fromCode->InvalidErrorCode());

    auto fromText = std::make_shared<CirrantError>("Version Up To Date");
    EXPECT_EQ(fromText->Error(), "Version Up To Date");
    EXPECT_EQ(fromText->ErrorCode(), CirrantErrorCodes::NoSetErrorCode);
    EXPECT_TRUE(fromText->InvalidErrorCode());
    EXPECT_TRUE(CirrantError().InvalidErrorCode());

    // Every error made with a message is logged, with nothing after the dash for none.
    EXPECT_TRUE(logs.Contains(Level::Info, "CirrantError - "));
    EXPECT_TRUE(logs.Contains(Level::Info, "CirrantError - Version Up To Date"));

    // A null error converts to -1 and to no text instead of failing.
    EXPECT_EQ(CirrantError::ToInt(nullptr), -1);
    EXPECT_EQ(CirrantError::ToText(nullptr), std::nullopt);
    EXPECT_EQ(CirrantError::ToInt(fromCode), 404);
    EXPECT_EQ(CirrantError::ToText(fromText), "Version Up To Date");
}

TEST(CirrantErrorTest, JsonHasNoSpacesAroundItsColonsAndEscapesTheMessage) {
    LogCapture logs;
    // A missing message is written as an empty string, so both fields are present either way.
    EXPECT_EQ(CirrantError(404).ToJsonString(), "{\n\"code\":404,\n\"message\":\"\"\n}");
    EXPECT_EQ(CirrantError("say \"no\"\n", -9).ToJsonString(),
              "{\n\"code\":-9,\n\"message\":\"say \\\"no\\\"\\n\"\n}");
}

}  // namespace
}  // namespace town::test

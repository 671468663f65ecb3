// Entity type words: flag sets to words in test order, words to flags, and blueprint names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/EntityTypeNamingHelper.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town::test {
namespace {

using Lines = std::vector<std::string>;

class EntityTypeNamingHelperTest : public ::testing::Test {
  protected:
    // Looks at error lines only, so an empty result does not rule out lines of other levels.
    Lines Errors() const { return log_.Texts(platform::LogLevel::Error); }

    // Declared ahead of log_, so it is built first and destroyed last, and the log capture lives
    // inside its span.
    StaticStateGuard guard_;
    LogCapture log_;
};

// The cast allows flag sets and numbers that have no word of their own, such as 1024.
EntityType Flags(int32_t value) { return static_cast<EntityType>(value); }

TEST_F(EntityTypeNamingHelperTest, FlagSetsGiveTheFirstWordInTestOrder) {
    struct Case {
        int32_t type;
        std::optional<std::string> word;
        const char* logged;  // null when nothing is logged
    };
    // Sets with two known flags fix the test order. 520 is 8 plus 512, so debris is found before
    // costume, and 96 is 32 plus 64, where annex wins over building. 1025 stays unknown because
    // neither 1 nor 1024 has a word.
    const Case cases[] = {
        {0, std::nullopt, "Encountered unknown type (INVALID)"},
        {1, std::nullopt, "Encountered unknown type (CORE)"},
        {1024, std::nullopt, "Encountered unknown type (1024)"},
        {1025, std::nullopt, "Encountered unknown type (1025)"},
        {96, "annex", nullptr},
        {258, "unit", nullptr},
        {520, "debris", nullptr},
        {4 | 256, "worker", nullptr},
        {256 | 8, "wanderer", nullptr},
        {16 | 64, "landmark", nullptr},
        {32 | 128 | 512, "building", nullptr},
        {128 | 512 | 1, "treasure", nullptr},
        {512 | 1024, "costume", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        log_.ClearLines();
        EXPECT_EQ(EntityTypeNamingHelper::TypeToString(Flags(c.type)), c.word);
        EXPECT_EQ(Errors(), c.logged ? Lines{c.logged} : Lines{});
    }
    log_.ClearLines();
    // The second argument silences the error line but leaves the result as it was: still no word.
    EXPECT_EQ(EntityTypeNamingHelper::TypeToString(EntityType::INVALID, true), std::nullopt);
    EXPECT_EQ(EntityTypeNamingHelper::TypeToString(EntityType::CORE, true), std::nullopt);
    EXPECT_EQ(Errors(), Lines{});
    // ErrorLog keeps what ClearLines dropped from the capture. It holds the four lines of the
    // table above and nothing from the two silenced calls.
    EXPECT_EQ(LogCapture::ErrorLog(),
              "Encountered unknown type (INVALID)\nEncountered unknown type (CORE)\n"
              "Encountered unknown type (1024)\nEncountered unknown type (1025)\n");
}

TEST_F(EntityTypeNamingHelperTest, WordsMatchExactlyAndCaseSensitively) {
    // Each pair is checked in both directions. The word for RESIDENT is "unit", and "resident"
    // itself is refused further down.
    const std::pair<const char*, EntityType> words[] = {
        {"unit", EntityType::RESIDENT},     {"worker", EntityType::WORKER},
        {"wanderer", EntityType::WANDERER}, {"debris", EntityType::DEBRIS},
        {"landmark", EntityType::LANDMARK}, {"building", EntityType::BUILDING},
        {"annex", EntityType::ANNEX},       {"treasure", EntityType::TREASURE},
        {"costume", EntityType::COSTUME},
    };
    for (const auto& [word, flag] : words) {
        SCOPED_TRACE(word);
        EXPECT_EQ(EntityTypeNamingHelper::StringToType(std::string(word)), flag);
        EXPECT_EQ(EntityTypeNamingHelper::TypeToString(flag), word);
    }
    EXPECT_EQ(Errors(), Lines{});

    struct Case {
        std::optional<std::string> word;
        bool ignore;
        EntityType type;
        const char* logged;
    };
    // A missing word and an empty one give the same line with empty brackets. With ignore set,
    // "costume" is still converted, so the switch affects the logging and not the lookup.
    const Case cases[] = {
        {"Unit", false, EntityType::INVALID, "Encountered unknown type (Unit)"},
        {"resident", false, EntityType::INVALID, "Encountered unknown type (resident)"},
        {"unit ", false, EntityType::INVALID, "Encountered unknown type (unit )"},
        {std::nullopt, false, EntityType::INVALID, "Encountered unknown type ()"},
        {"", false, EntityType::INVALID, "Encountered unknown type ()"},
        {"costume", true, EntityType::COSTUME, nullptr},
        {"tree", true, EntityType::INVALID, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.value_or("<null>"));
        log_.ClearLines();
        EXPECT_EQ(EntityTypeNamingHelper::StringToType(c.word, c.ignore), c.type);
        EXPECT_EQ(Errors(), c.logged ? Lines{c.logged} : Lines{});
    }
}

TEST_F(EntityTypeNamingHelperTest, BlueprintNamesAreWordUnderscoreDid) {
    EXPECT_EQ(EntityTypeNamingHelper::GetBlueprintName(EntityType::BUILDING, 7), "building_7");
    // The flag overload goes through the same test order as TypeToString, so annex wins over
    // building here too.
    EXPECT_EQ(
        EntityTypeNamingHelper::GetBlueprintName(EntityType::ANNEX | EntityType::BUILDING, 12),
        "annex_12");
    EXPECT_EQ(EntityTypeNamingHelper::GetBlueprintName(std::string("unit"), -1), "unit_-1");
    // A missing word leaves the part before the underscore empty and logs nothing, because no
    // flags are converted on this path.
    EXPECT_EQ(EntityTypeNamingHelper::GetBlueprintName(std::nullopt, 3), "_3");
    EXPECT_EQ(Errors(), Lines{});

    // Here the flags have no word: the name is again just the underscore and did, but the failed
    // conversion is logged unless the last argument silences it.
    EXPECT_EQ(EntityTypeNamingHelper::GetBlueprintName(EntityType::INVALID, 7), "_7");
    EXPECT_EQ(Errors(), Lines{"Encountered unknown type (INVALID)"});
    log_.ClearLines();
    EXPECT_EQ(EntityTypeNamingHelper::GetBlueprintName(EntityType::CORE, 7, true), "_7");
    EXPECT_EQ(Errors(), Lines{});
}

}  // namespace
}  // namespace town::test

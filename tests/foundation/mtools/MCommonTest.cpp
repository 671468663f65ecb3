/*
 * Checks the text hashes that MCommon makes for strings and files: a length, a colon and then sums
 * in Base64, lowest byte first. A string has one four-byte sum of its UTF-16 units, while a file
 * has an eight-byte sum for each piece. Validation works the hash out again and compares it with
 * the stored text, for strings in full and for files only after the colon.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/mtools/MCommon.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

TEST(MCommonTest, StringHashSumsUtf16Units) {
    struct Case {
        std::optional<std::string> message;
        std::string hash;
    };
    // For "abc" the units add up to 97 + 98 + 99 = 294, or 0x126, stored as 26 01 00 00. The
    // length counts units, so a surrogate pair counts as 2.
    const Case cases[] = {
        {"abc", "3:JgEAAA=="},
        {"\u20ac", "1:rCAAAA=="},
        {"\U0001F600", "2:PbYBAA=="},  // two surrogates: D83D + DE00
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MCommon::CreateStringHash(c.message), c.hash) << c.message.value_or("null");
    }
}

TEST(MCommonTest, ValidateStringHashComparesWholeTexts) {
    EXPECT_TRUE(MCommon::ValidateStringHash("abc", "3:JgEAAA=="));
    EXPECT_FALSE(MCommon::ValidateStringHash("abc", "4:JgEAAA=="));
    EXPECT_FALSE(MCommon::ValidateStringHash("abd", "3:JgEAAA=="));
    // A null or empty message hashes to the empty text, so a plain comparison would accept an
    // empty stored hash. Validation refuses such messages whatever is stored.
    for (const auto& stored : {std::optional<std::string>("3:JgEAAA=="),
                               std::optional<std::string>(""), std::optional<std::string>()}) {
        EXPECT_FALSE(MCommon::ValidateStringHash(std::nullopt, stored));
        EXPECT_FALSE(MCommon::ValidateStringHash("", stored));
    }
    EXPECT_FALSE(MCommon::ValidateStringHash("abc", std::nullopt));
}

class MCommonFileTest : public ::testing::Test {
  protected:
    TempFolder temp_;
};

TEST_F(MCommonFileTest, FileHashSumsEachPiece) {
    temp_.Write("abc.dat", "abc");
    temp_.Write("empty.dat", "");
    EXPECT_EQ(MCommon::CreateFileHash(temp_.Join("abc.dat")), "3:JgEAAAAAAAA=");
    // An empty file has a length and no sum, which keeps it apart from a missing file with its
    // empty hash.
    EXPECT_EQ(MCommon::CreateFileHash(temp_.Join("empty.dat")), "0:");
    EXPECT_EQ(MCommon::CreateFileHash(temp_.Join("missing.dat")), "");
}

TEST_F(MCommonFileTest, LargeFileHasOneSumPerPiece) {
    // 16777210 bytes of 1 in the first piece, one byte 7 in the second.
    std::string content(16777211, '\x01');
    content.back() = '\x07';
    temp_.Write("big.dat", content);
    // The first sum is 16777210, or 0xFFFFFA, and the second is 7. Each is encoded on its own with
    // its own padding, so the parts simply follow one another.
    EXPECT_EQ(MCommon::CreateFileHash(temp_.Join("big.dat")), "16777211:+v//AAAAAAA=BwAAAAAAAAA=");
}

TEST_F(MCommonFileTest, ValidateFileHashComparesOnlyTheSums) {
    temp_.Write("abc.dat", "abc");
    std::string path = temp_.Join("abc.dat");
    EXPECT_TRUE(MCommon::ValidateFileHash(path, "3:JgEAAAAAAAA="));
    // A wrong length before the colon makes no difference, while a changed sum on the next line
    // does.
    EXPECT_TRUE(MCommon::ValidateFileHash(path, "999:JgEAAAAAAAA="));
    EXPECT_FALSE(MCommon::ValidateFileHash(path, "3:JwEAAAAAAAA="));
    EXPECT_FALSE(MCommon::ValidateFileHash(path, "JgEAAAAAAAA="));  // no colon: whole text
    EXPECT_FALSE(MCommon::ValidateFileHash(path, ""));
    EXPECT_FALSE(MCommon::ValidateFileHash(path, std::nullopt));
    EXPECT_FALSE(MCommon::ValidateFileHash(temp_.Join("missing.dat"), "0:"));
}

}  // namespace
}  // namespace town::test

/*
 * Loads text and bytes by extensionless paths from files written below content/Resources, and
 * checks what is returned and what is logged. The fixture sends log lines into a list while a test
 * runs, so tests can require silence on success and one line per failure. Its handler captures the
 * fixture and must be removed before the fixture goes.
 */
#include <gtest/gtest.h>

#include "platform/engine/TextResources.h"
#include "platform/services/LogSink.h"
#include "support/TempFolder.h"

namespace town::platform {
namespace {

class TextResourcesTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        LogSink::SetHandler([this](LogLevel level, std::string_view text) {
            logged_.push_back((level == LogLevel::Warning ? "W " : "I ") + std::string(text));
        });
    }
    void TearDown() override {
        LogSink::SetHandler(nullptr);
        TempFolderTest::TearDown();
    }
    std::vector<std::string> logged_;
};

TEST_F(TextResourcesTest, FindsThePathWithTheFirstKnownExtension) {
    temp_.Write("content/Resources/Sheets/a.csv", "csv");
    temp_.Write("content/Resources/Sheets/a.json", "json");
    temp_.Write("content/Resources/b.bytes", std::string("\x01\x00\x02", 3));
    temp_.Write("content/Resources/c.svg", "<x/>");
    temp_.Write("content/Resources/d.xml", "<d/>");
    // Both a.csv and a.json exist, and json is tried before csv.
    EXPECT_EQ(TextResources::LoadText("Sheets/a"), "json");
    EXPECT_EQ(TextResources::LoadText("d"), "<d/>");
    // The zero byte in the middle must survive the load.
    EXPECT_EQ(TextResources::LoadBytes("b"), (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_TRUE(logged_.empty());

    EXPECT_FALSE(TextResources::LoadText("c"));
    EXPECT_FALSE(TextResources::LoadText("Sheets/a.json"));  // the extension is not given
    EXPECT_EQ(logged_.size(), 2u);
}

TEST_F(TextResourcesTest, PathsOutsideTheRootAreRefusedAndLogged) {
    temp_.Write("content/secret.txt", "no");
    // Covers climbing out, an absolute path, backslashes, a scheme and the empty path.
    for (const char* path : {"../secret", "/etc/passwd", "a\\..\\b", "file://x", ""}) {
        logged_.clear();
        EXPECT_FALSE(TextResources::LoadText(path)) << path;
        ASSERT_EQ(logged_.size(), 1u) << path;
        EXPECT_EQ(logged_[0].rfind("W Refused", 0), 0u) << logged_[0];
    }
}

}  // namespace
}  // namespace town::platform

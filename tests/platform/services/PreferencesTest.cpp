#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "platform/services/Preferences.h"
#include "support/TempFolder.h"

namespace town::platform {
namespace {

class PreferencesTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Preferences::Reload();
    }
    void TearDown() override {
        Preferences::Reload();
        LogSink::SetHandler(nullptr);
        TempFolderTest::TearDown();
    }
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReloadWithTheirKinds) {
    EXPECT_TRUE(Preferences::SetInt("sound_enabled", 1));
    EXPECT_TRUE(Preferences::SetFloat("volume", 0.1f));
    EXPECT_TRUE(Preferences::SetFloat("whole", 3.0f));
    EXPECT_TRUE(Preferences::SetFloat("nan", NAN));
    EXPECT_TRUE(Preferences::SetString("language", "q\"u\\o\nte \xC3\xA9"));
    EXPECT_TRUE(Preferences::SetString("empty", ""));
    ASSERT_TRUE(Preferences::Save());

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("sound_enabled"), 1);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 3.0f);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString("language"), "q\"u\\o\nte \xC3\xA9");
    EXPECT_TRUE(Preferences::HasKey("empty"));

    // The wrong kind gives the default; another kind replaces the value.
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
    EXPECT_EQ(Preferences::GetString("sound_enabled", "d"), "d");
    Preferences::SetString("sound_enabled", "yes");
    EXPECT_EQ(Preferences::GetInt("sound_enabled", 7), 7);
}

TEST_F(PreferencesTest, DeleteAndUnsavedChanges) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::Save();
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::Reload();  // the delete was not saved
    EXPECT_TRUE(Preferences::HasKey("a"));

    Preferences::DeleteAll();
    Preferences::Save();
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(Preferences::GetInt("b", 9), 9);
}

TEST_F(PreferencesTest, RefusesInvalidTextAndSurvivesABadFile) {
    EXPECT_FALSE(Preferences::SetString("k", "\xFF"));
    EXPECT_FALSE(Preferences::SetInt("\xC3", 1));
    EXPECT_FALSE(Preferences::HasKey("k"));

    temp_.Write("data/prefs.json", R"({"ints":{"a":1,"big":99999999999,"s":"x"},"floats":)");
    std::vector<std::string> logged;
    LogSink::SetHandler([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(logged.size(), 1u);

    temp_.Write("data/prefs.json", R"({"ints":{"a":1,"big":99999999999},"floats":{"f":2}})");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(Preferences::HasKey("big"));
    EXPECT_EQ(Preferences::GetFloat("f"), 2.0f);
}

TEST_F(PreferencesTest, SaveFailsWithoutAPersistentFolder) {
    Folders::SetPersistentDataPath("");
    Preferences::SetInt("a", 1);
    EXPECT_FALSE(Preferences::Save());
    Folders::SetPersistentDataPath(temp_.Join("data/new/deeper"));
    Preferences::SetInt("a", 1);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(FileSystem::FileExists(temp_.Join("data/new/deeper/prefs.json")));
}

}  // namespace
}  // namespace town::platform

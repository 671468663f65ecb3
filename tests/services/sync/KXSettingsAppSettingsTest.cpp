/*
 * Checks the small settings file the game writes itself, app_settings.json, which remembers the
 * build that ran last under "lastRAV1" and the store version last prompted for under "lastASV2".
 * Init reads the file but doesn't create it; the first write comes from IsLastRunVersion or from a
 * save. IsLastRunVersion is a question with a side effect: when the answer is false for a known
 * build, it records that build, so asking again gives true. The tests therefore depend on the
 * order of their calls, and they compare the file's exact text.
 */
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXSettings.h"
#include "services/sync/SettingsFixture.h"

namespace town::test {
namespace {

class KXSettingsAppSettingsTest : public SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        ShipDefaults();
        // The build under test is 1.4.2, since the part from the underscore on is not part of the
        // version.
        Shipped("android_version.json", R"({"googleplay_bundle_short_version": "1.4.2_77"})");
    }

    // Gives "<missing>" when there is no file, which is not valid JSON and so can't pass for an
    // empty settings object.
    std::string AppSettingsText() const {
        return platform::FileSystem::ReadAllText(AppSettingsPath()).value_or("<missing>");
    }
};

TEST_F(KXSettingsAppSettingsTest, FirstRunRecordsThisBuildThenAnswersTrue) {
    KXSettings::Init();
    EXPECT_EQ(KXSettings::MUTABLE_SETTINGS_PATH(), AppSettingsPath());
    EXPECT_FALSE(platform::FileSystem::Exists(AppSettingsPath()));
    EXPECT_FALSE(KXSettings::IsLastRunVersion());
    EXPECT_EQ(AppSettingsText(), R"({"lastRAV1":"1.4.2"})");
    EXPECT_TRUE(KXSettings::IsLastRunVersion());

    // The next run of the same build knows it at once; an update is new again.
    KXSettings::RestoreState(KXSettings::State{});
    KXSettings::Init();
    EXPECT_TRUE(KXSettings::IsLastRunVersion());
    // Init alone does not touch the record: the file still names 1.4.2 until the question below is
    // asked, and only then changes to 1.5.
    Shipped("android_version.json", R"({"googleplay_bundle_short_version": "1.5"})");
    KXSettings::Init();
    EXPECT_FALSE(KXSettings::IsLastRunVersion());
    EXPECT_EQ(AppSettingsText(), R"({"lastRAV1":"1.5"})");
    EXPECT_TRUE(KXSettings::IsLastRunVersion());
}

// Without a known build there is nothing to record, so the answer is false and no file appears.
TEST_F(KXSettingsAppSettingsTest, UnknownBuildIsNeverTheLastRun) {
    EXPECT_FALSE(KXSettings::IsLastRunVersion());  // before any Init
    EXPECT_FALSE(platform::FileSystem::Exists(AppSettingsPath()));
}

TEST_F(KXSettingsAppSettingsTest, RewritingOneKeyKeepsTheOthers) {
    temp_.Write("data/app_settings.json",
                R"({"lastASV2": "1.0", "player_note": {"a": [1, 2]}, "lastRAV1": "0.9"})");
    KXSettings::Init();
    EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion(), Version(1, 0));
    KXSettings::SaveMutableAppSetting("lastASV2", "2.0.1");
    // The file is written back without blanks but with its keys in their old order. The nested
    // "player_note", which the settings don't use, comes through whole.
    EXPECT_EQ(AppSettingsText(),
              R"({"lastASV2":"2.0.1","player_note":{"a":[1,2]},"lastRAV1":"0.9"})");
    EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion(), Version(2, 0, 1));
    // This call changes "lastRAV1" from 0.9 to 1.4.2 and must leave the "lastASV2" saved just
    // before alone.
    EXPECT_FALSE(KXSettings::IsLastRunVersion());
    EXPECT_EQ(AppSettingsText(),
              R"({"lastASV2":"2.0.1","player_note":{"a":[1,2]},"lastRAV1":"1.4.2"})");
}

TEST_F(KXSettingsAppSettingsTest, SavingThePromptedVersionCreatesTheFile) {
    Shipped("global_settings.json",
            R"({"googleplay": {"save_interval": 1, "store_url": "https://h/",)"
            R"( "current_bundle_version": "1.06.0"}})");
    KXSettings::Init();
    EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion(), Version(0, 0, 0));
    KXSettings::SaveLastPromptedAppstoreVersion();
    // The version is stored as parsed numbers, not as the text from the global settings, so
    // "1.06.0" becomes "1.6.0".
    EXPECT_EQ(AppSettingsText(), R"({"lastASV2":"1.6.0"})");
    EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion(), Version(1, 6, 0));
}

TEST_F(KXSettingsAppSettingsTest, DamagedFileOrValuesCountAsNothingRemembered) {
    struct Case {
        const char* text;
        const char* prompted;
    };
    // Two files that are no JSON object, one with values of the wrong kind, and one with a good
    // "lastASV2" but no last run. The last row shows that a missing key doesn't spoil the other.
    const Case cases[] = {
        {"{broken", "0.0.0"},
        {"[1]", "0.0.0"},
        {R"({"lastASV2": "x.y", "lastRAV1": 7})", "0.0.0"},
        {R"({"lastASV2": "3.1"})", "3.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        temp_.Write("data/app_settings.json", c.text);
        KXSettings::Init();
        EXPECT_EQ(KXSettings::LastPromptedAppstoreVersion()->ToString(), c.prompted);
        EXPECT_FALSE(KXSettings::IsLastRunVersion());  // last run "0.0.0" differs
        // The question above has also mended the file: whatever the text was, it is now an object
        // that names this build.
        Value written = Json::Parse(AppSettingsText());
        ASSERT_TRUE(written.IsDictionary());
        EXPECT_EQ(written.AsDictionary()->Get("lastRAV1").AsString(), "1.4.2");
    }
}

}  // namespace
}  // namespace town::test

/*
 * Drives CommonUtils through settings files written into a temp folder and through a fake device
 * whose model name and memory decide what applies. A test writes a shipped or patched
 * quality_settings.json, then calls Init or simply asks a question, which loads the file on
 * demand. The entry is looked up by the lower-case model name, and missing entries fall back to
 * defaults. CommonUtils keeps its state statically, so loops over several files call ResetState
 * before each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/CommonUtils.h"
#include "foundation/MVPerfUtils.h"
#include "foundation/MVUtils.h"
#include "platform/services/DeviceFacts.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town {
namespace {

using Lod = CommonUtils::LevelOfDetail;
using platform::LogLevel;

// A fake device ("Acme Slate 9", 900 MB) with content and data folders in a temp folder.
class CommonUtilsTest : public test::TempFolderTest {
  protected:
    // Loads no settings: a test writes its files first, and its first query or Init call reads
    // them.
    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
        CommonUtils::ResetState();
        SetDevice("Acme Slate 9", 900);
    }
    // The device overrides are set through static calls and outlive the fixture object, so they
    // are dropped here, or later tests would still run on this device.
    void TearDown() override {
        CommonUtils::ResetState();
        platform::DeviceFacts::Reset();
        TempFolderTest::TearDown();
    }
    // Starts from fresh Overrides, so fields other than model and memory keep their defaults. It
    // leaves CommonUtils alone: a level that was already chosen stays until ResetState or Init.
    static void SetDevice(const std::string& model, int32_t memoryMB) {
        platform::DeviceFacts::Overrides o;
        o.model = model;
        o.memoryMB = memoryMB;
        platform::DeviceFacts::SetOverrides(o);
    }
    void Shipped(const std::string& json) const {
        temp_.Write("content/StreamingAssets/quality_settings.json", json);
    }
    // When both copies exist, this one is read instead of the shipped one; the two are not merged.
    void Patched(const std::string& json) const {
        temp_.Write("data/Contents/quality_settings.json", json);
    }

    // As members, both are built before SetUp and destroyed after TearDown, so they span the whole
    // test.
    test::StaticStateGuard guard_;
    test::LogCapture logs_;
};

// A failed load is not remembered. The first queries find no file and answer with defaults, and
// once the file exists the next query loads it without a ResetState or Init in between.
TEST_F(CommonUtilsTest, NoFileGivesDefaultsAndIsLookedForAgain) {
    EXPECT_FALSE(CommonUtils::IsNonParticleDevice());
    EXPECT_FALSE(CommonUtils::IsNonScalingDevice());
    EXPECT_FALSE(CommonUtils::IsPlusSize());
    // -1 stands for no scale set.
    EXPECT_EQ(CommonUtils::ResolutionScale(), -1);
    EXPECT_EQ(CommonUtils::SettingsName(), "Unknown");
    EXPECT_FALSE(CommonUtils::isLoaded);
    EXPECT_FALSE(logs_.Texts(LogLevel::Warning).empty());  // the failed read
    EXPECT_EQ(CommonUtils::TextureLod(), Lod::Standard);   // from memory

    Shipped(R"({"lod": {"acme slate 9": {"isNonParticle": true}}})");
    EXPECT_TRUE(CommonUtils::IsNonParticleDevice());
    EXPECT_TRUE(CommonUtils::isLoaded);
}

// A file with version 1 is ignored as a whole, even though its entry for this device is well
// formed, while version 0 is accepted.
TEST_F(CommonUtilsTest, VersionedOrMalformedFilesAreIgnored) {
    for (const char* file : {R"({"version": 1, "lod": {"acme slate 9": {"plusSize": true}}})",
                             "[1, 2]", "{not json"}) {
        CommonUtils::ResetState();
        Shipped(file);
        EXPECT_FALSE(CommonUtils::IsPlusSize()) << file;
        EXPECT_EQ(CommonUtils::SettingsName(), "Unknown") << file;
        EXPECT_FALSE(CommonUtils::isLoaded) << file;
    }
    CommonUtils::ResetState();
    Shipped(R"({"version": 0, "lod": {}})");
    // An empty "lod" table still counts as a load: the name becomes the lower-case model instead
    // of "Unknown".
    EXPECT_EQ(CommonUtils::SettingsName(), "acme slate 9");
}

// Values are read leniently: the text "TRUE" and the number 1 both count as true, and the text "3"
// counts as level 3, High. That entry wins over memory, since 900 MB alone would give Standard.
TEST_F(CommonUtilsTest, ReadsThisDevicesEntryAndTables) {
    // The shipped and patched files hold the same entry for this device, so the flags cannot tell
    // which file was read. The tables can: "atlas" differs, and the shipped "yes" must not show
    // through.
    Shipped(R"({"lod": {"other": {"lod": 1}, "acme slate 9": {"isNonParticle": "TRUE",
        "isNonScaling": 1, "plusSize": false, "resScale": 2.5, "lod": "3"}},
      "devices": {"acme slate 9": {"atlas": "atlas_small"}, "other": {"hud": "x"}},
      "properties": {"disable_lr_models": "yes"}})");
    Patched(R"({"lod": {"acme slate 9": {"isNonParticle": "TRUE", "isNonScaling": 1,
        "plusSize": false, "resScale": 2.5, "lod": "3"}},
      "devices": {"acme slate 9": {"atlas": "atlas_patched"}}})");
    EXPECT_TRUE(CommonUtils::IsNonParticleDevice());
    EXPECT_TRUE(CommonUtils::IsNonScalingDevice());
    EXPECT_FALSE(CommonUtils::IsPlusSize());
    EXPECT_EQ(CommonUtils::ResolutionScale(), 2);  // halves round to even
    EXPECT_EQ(CommonUtils::SettingsName(), "acme slate 9");
    EXPECT_EQ(CommonUtils::TextureLod(), Lod::High);
    EXPECT_FALSE(CommonUtils::CheckReloadShader());
    // The patched copy was read: it has no properties.
    EXPECT_EQ(CommonUtils::TextureForDeviceOverride("atlas"), "atlas_patched");
    EXPECT_EQ(CommonUtils::PropertyForDeviceOverride("disable_lr_models"), "disable_lr_models");
}

TEST_F(CommonUtilsTest, OverridesFallBackToTheNameItself) {
    EXPECT_EQ(CommonUtils::TextureForDeviceOverride("atlas"), "atlas");  // no tables
    // The two tables differ in shape: "devices" holds one table per model name, while "properties"
    // is a flat table that applies to whatever device is running.
    Shipped(R"({"lod": {}, "devices": {"acme slate 9": {"atlas": "atlas_small"}},
      "properties": {"disable_lr_models": "true"}})");
    CommonUtils::Init();
    EXPECT_EQ(CommonUtils::SettingsName(), "acme slate 9");  // default flags, lower-case model
    EXPECT_FALSE(CommonUtils::IsNonParticleDevice());
    EXPECT_EQ(CommonUtils::TextureForDeviceOverride("atlas"), "atlas_small");
    EXPECT_EQ(CommonUtils::TextureForDeviceOverride("hud"), "hud");
    EXPECT_EQ(CommonUtils::TextureForDeviceOverride(""), "");
    EXPECT_EQ(CommonUtils::PropertyForDeviceOverride("disable_lr_models"), "true");
    EXPECT_EQ(CommonUtils::PropertyForDeviceOverride("other"), "other");
}

// These files are valid JSON with a value of the wrong kind or range: a list for a table, a number
// for a text, a text that is no boolean, a level of 7. Unlike an unknown name, which falls back,
// this abandons the load.
TEST_F(CommonUtilsTest, WrongKindsStopTheLoadWithAnError) {
    for (const char* file : {R"({"memory_range": [512]})", R"({"properties": {"a": 1}})",
                             R"({"lod": {"acme slate 9": {"plusSize": "maybe"}}})",
                             R"({"lod": {"acme slate 9": {"lod": 7}}})",
                             R"({"lod": {}, "devices": {"acme slate 9": "atlas"}})"}) {
        CommonUtils::ResetState();
        // Cleared in each round, so the single error counted below belongs to this file.
        logs_.ClearLines();
        Shipped(file);
        CommonUtils::Init();
        EXPECT_FALSE(CommonUtils::isLoaded) << file;
        EXPECT_EQ(logs_.Texts(LogLevel::Error).size(), 1u) << file;
    }
}

// The level comes from the larger of the device memory and the floor. By default 512 MB is Low,
// 1024 is the last Standard value and 1025 is High; a "memory_range" moves these limits. With Low
// 1024 and High 2048, 1536 MB drops from High to Standard and 1000 MB from Standard to Low.
TEST_F(CommonUtilsTest, TextureLevelFromMemory) {
    const struct {
        int32_t memory, floor;
        const char* file;
        Lod level;
    } cases[] = {
        {512, -1, nullptr, Lod::Low},
        {900, -1, nullptr, Lod::Standard},
        {1024, -1, nullptr, Lod::Standard},
        {1025, -1, nullptr, Lod::High},
        {900, 2048, nullptr, Lod::High},
        {2048, 900, nullptr, Lod::High},  // the figure is only a floor
        {1536, -1, R"({"memory_range": {"Low": 1024, "High": 2048}})", Lod::Standard},
        {1000, -1, R"({"memory_range": {"Low": 1024, "High": 2048}})", Lod::Low},
        // The Standard limit takes no part in the choice.
        {900, -1, R"({"memory_range": {"Standard": 100}})", Lod::Standard},
    };
    for (const auto& c : cases) {
        CommonUtils::ResetState();
        SetDevice("Acme Slate 9", c.memory);
        // A row without a file still writes "{}", which replaces the file of the row before, so no
        // earlier memory_range carries over.
        Shipped(c.file ? c.file : "{}");
        CommonUtils::Init();
        // The floor has to be in place before the level is asked for, because a chosen level is
        // kept.
        CommonUtils::SetMemoryLevel(c.floor);
        EXPECT_EQ(CommonUtils::TextureLod(), c.level) << c.memory << " floor " << c.floor;
        EXPECT_EQ(MVPerfUtils::MemoryLod(), c.level);
        // CheckReloadShader follows the level: true for Low and Standard, false for High.
        EXPECT_EQ(CommonUtils::CheckReloadShader(), c.level != Lod::High);
    }
}

TEST_F(CommonUtilsTest, TheLevelIsKeptAndLoggedOnceUntilAReload) {
    EXPECT_EQ(CommonUtils::TextureLod(), Lod::Standard);  // before Init: from memory
    // 400 MB would be Low if memory were read again, so the unchanged Standard below shows that
    // the first choice is kept.
    SetDevice("Acme Slate 9", 400);
    EXPECT_EQ(CommonUtils::TextureLod(), Lod::Standard);  // kept
    EXPECT_EQ(logs_.Texts(LogLevel::Info), std::vector<std::string>{"LOD Set to Standard"});

    Shipped("{}");
    CommonUtils::Init();  // a new entry: chosen again
    // Init drops the kept level, so the 400 MB set earlier now counts. The log says "Changed"
    // where the first choice said "Set", because a level had been chosen before.
    EXPECT_EQ(CommonUtils::TextureLod(), Lod::Low);
    EXPECT_TRUE(logs_.Contains(LogLevel::Info, "LOD Changed to Low"));
}

TEST_F(CommonUtilsTest, FileReadsShareTheContentRules) {
    temp_.Write("data/Contents/patched.txt", "new");
    temp_.Write("content/StreamingAssets/patched.txt", "old");
    std::string shipped = temp_.Join("content/StreamingAssets/shipped.txt");
    temp_.Write("content/StreamingAssets/shipped.txt", "\xEF\xBB\xBFshipped");

    EXPECT_EQ(CommonUtils::GetStreamingAssetsFile("patched.txt"),
              temp_.Join("data/Contents/patched.txt"));
    EXPECT_EQ(CommonUtils::GetStreamingAssetsFile("shipped.txt"), shipped);
    // A name found in neither folder still resolves to its content path, so a returned path is no
    // proof that the file exists.
    EXPECT_EQ(CommonUtils::GetStreamingAssetsFile("none.txt"),
              temp_.Join("content/StreamingAssets/none.txt"));

    EXPECT_EQ(CommonUtils::ReadAllText(shipped), "shipped");
    EXPECT_EQ(CommonUtils::ReadAllText("file://" + shipped), "shipped");
    EXPECT_TRUE(CommonUtils::FileExists(shipped));
    EXPECT_TRUE(CommonUtils::FileExists("file://" + shipped));
    EXPECT_FALSE(CommonUtils::FileExists(temp_.Join("none.txt")));
    // Resolving a missing name and asking whether a missing file exists are both silent; a failed
    // read is what logs.
    EXPECT_TRUE(logs_.Texts(LogLevel::Warning).empty());

    // Other schemes are never fetched: a warning and empty text.
    for (const std::string& path : {std::string("http://127.0.0.1/q.json"),
                                    std::string("jar:file://") + shipped, temp_.Join("none")}) {
        logs_.ClearLines();
        EXPECT_EQ(CommonUtils::ReadAllText(path), "") << path;
        EXPECT_EQ(logs_.Texts(LogLevel::Warning).size(), 1u) << path;
    }
    EXPECT_FALSE(CommonUtils::FileExists("http://127.0.0.1/q.json"));
}

}  // namespace
}  // namespace town

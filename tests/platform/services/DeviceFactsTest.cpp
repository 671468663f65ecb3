#include <gtest/gtest.h>

#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "support/TempFolder.h"

namespace town::platform {
namespace {

class DeviceFactsTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        DeviceFacts::Reset();
    }
    void TearDown() override {
        DeviceFacts::Reset();
        LogSink::SetHandler(nullptr);
        TempFolderTest::TearDown();
    }
};

TEST_F(DeviceFactsTest, UniqueIdIsMadeOnceAndKeptInThePersistentFolder) {
    const std::string id = DeviceFacts::UniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(FileSystem::ReadAllText(temp_.Join("data/device_id")), id);

    DeviceFacts::Reload();
    EXPECT_EQ(DeviceFacts::UniqueId(), id);

    // Another persistent folder is another install.
    Folders::SetPersistentDataPath(temp_.Join("other"));
    EXPECT_NE(DeviceFacts::UniqueId(), id);
    Folders::SetPersistentDataPath(temp_.Join("data"));
    EXPECT_EQ(DeviceFacts::UniqueId(), id);
}

// The numbers read in place are kept between calls, yet a new persistent folder (or the same one
// set again after the file changed) gives that folder's numbers.
TEST_F(DeviceFactsTest, ScreenSizeFollowsThePersistentFolder) {
    ASSERT_TRUE(FileSystem::CreateDirectory(temp_.Join("wide")));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(temp_.Join("wide/device.json"),
                                            R"({"screenWidth":2048,"screenHeight":1536})"));
    const int32_t machineWidth = DeviceFacts::MachineDefaults().screenWidth;
    EXPECT_EQ(DeviceFacts::ScreenWidth(), machineWidth);

    Folders::SetPersistentDataPath(temp_.Join("wide"));
    EXPECT_EQ(DeviceFacts::ScreenWidth(), 2048);
    EXPECT_EQ(DeviceFacts::ScreenHeight(), 1536);
    EXPECT_EQ(DeviceFacts::Get().screenWidth, 2048);

    Folders::SetPersistentDataPath(temp_.Join("data"));
    EXPECT_EQ(DeviceFacts::ScreenWidth(), machineWidth);

    ASSERT_TRUE(
        FileSystem::WriteFileAtomic(temp_.Join("wide/device.json"), R"({"screenWidth":800})"));
    Folders::SetPersistentDataPath(temp_.Join("wide"));
    EXPECT_EQ(DeviceFacts::ScreenWidth(), 800);
}

TEST_F(DeviceFactsTest, FileOverridesTheMachineAndCodeOverridesTheFile) {
    const auto machine = DeviceFacts::MachineDefaults();
    EXPECT_GT(machine.memoryMB, 0);
    EXPECT_FALSE(machine.operatingSystem.empty());

    temp_.Write("data/device.json",
                R"({"model":"Phone X","memoryMB":512,"dpi":320,"locale":"de_DE",)"
                R"("screenWidth":"wide","uniqueId":"file-id"})");
    std::vector<std::string> warnings;
    LogSink::SetHandler([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
    DeviceFacts::Reload();
    auto facts = DeviceFacts::Get();
    EXPECT_EQ(facts.model, "Phone X");
    EXPECT_EQ(facts.memoryMB, 512);
    EXPECT_EQ(facts.dpi, 320.0f);
    EXPECT_EQ(facts.locale, "de_DE");
    EXPECT_EQ(facts.uniqueId, "file-id");
    EXPECT_EQ(facts.screenWidth, machine.screenWidth);  // wrong kind: skipped, warned
    EXPECT_EQ(facts.name, machine.name);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("screenWidth"), std::string::npos);
    EXPECT_FALSE(FileSystem::Exists(temp_.Join("data/device_id")));

    DeviceFacts::Overrides overrides;
    overrides.model = "Test Model";
    overrides.screenHeight = 640;
    DeviceFacts::SetOverrides(overrides);
    EXPECT_EQ(DeviceFacts::Model(), "Test Model");
    EXPECT_EQ(DeviceFacts::ScreenHeight(), 640);
    EXPECT_EQ(DeviceFacts::MemoryMB(), 512);
}

TEST_F(DeviceFactsTest, MalformedFileIsLoggedAndIgnored) {
    temp_.Write("data/device.json", "{\"model\":");
    std::vector<std::string> warnings;
    LogSink::SetHandler([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
    EXPECT_EQ(DeviceFacts::Model(), DeviceFacts::MachineDefaults().model);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace town::platform

// The iPhone shim's reset device id: made once from the machine name and a random number,
// kept in the player preferences and used again after a restart.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/DeviceFacts.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "services/sync/KXJTIOSPlatformModule.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

class KXJTIOSPlatformModuleTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        platform::Preferences::Reload();
        platform::Preferences::DeleteAll();
        platform::DeviceFacts::Overrides facts;
        facts.name = "Ada-Phone";
        facts.uniqueId = "engine-uid";
        platform::DeviceFacts::SetOverrides(facts);
        platform::Random::Shared().Seed(1);
    }
    void TearDown() override {
        platform::Random::Shared() = savedRandom_;
        platform::DeviceFacts::Reset();
        platform::Preferences::DeleteAll();
        platform::Preferences::Reload();
        TempFolderTest::TearDown();
    }
    platform::Random savedRandom_ = platform::Random::Shared();
};

TEST_F(KXJTIOSPlatformModuleTest, TheResetIdIsMadeOnceStoredAndUsedAfterARestart) {
    KXJTIOSPlatformModule shim;
    shim.Init();
    EXPECT_EQ(shim.DeviceID(), "engine-uid");
    EXPECT_FALSE(platform::Preferences::HasKey("UseResetDeviceID"));

    shim.ResetDeviceID();
    EXPECT_EQ(platform::Preferences::GetInt("UseResetDeviceID"), 1);
    // The shared source's draw for seed 1, from 10000 up to 999999.
    const std::string made = "KXJTRGK_Ada-Phone_660680";
    EXPECT_EQ(shim.DeviceID(), made);
    EXPECT_EQ(platform::Preferences::GetString("ResetDeviceID"), made);
    EXPECT_EQ(shim.DeviceID(), made);

    // A new run draws other numbers, yet keeps the stored id.
    platform::Random::Shared().Seed(99);
    KXJTIOSPlatformModule restarted;
    restarted.Init();
    EXPECT_TRUE(restarted.UseResetDeviceID);
    EXPECT_EQ(restarted.DeviceID(), made);
}

TEST_F(KXJTIOSPlatformModuleTest, AStoredIdWithoutTheFlagIsNotUsed) {
    platform::Preferences::SetString("ResetDeviceID", "KXJTRGK_Old_12345");
    KXJTIOSPlatformModule shim;
    shim.Init();
    EXPECT_EQ(shim.DeviceID(), "engine-uid");
    shim.ResetDeviceID();
    EXPECT_EQ(shim.DeviceID(), "KXJTRGK_Old_12345");
}

}  // namespace
}  // namespace town::test

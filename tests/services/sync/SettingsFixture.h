// Temp content and data folders with the settings files a test writes, on a chosen device model.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "platform/services/DeviceFacts.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/QualitySettingsState.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {

class SettingsFixture : public TempFolderTest {
  protected:
    static constexpr const char* kServer =
        R"({"server_url": "http://127.0.0.1:8080/", "cdn_url": "http://127.0.0.1:8081/",)"
        R"( "manifest_file": "manifest.json"})";
    static constexpr const char* kGlobal =
        R"({"googleplay": {"save_interval": 300, "store_url": "https://127.0.0.1/gp"},)"
        R"( "amazon": {"save_interval": 200, "store_url": "https://127.0.0.1/az"}})";

    void SetUp() override {
        TempFolderTest::SetUp();
        KXSettings::RestoreState(KXSettings::State{});
        MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO;
        UseModel("Pixel 7");
        MVUtils::Init();
    }

    void TearDown() override {
        KXSettings::RestoreState(saved_);
        quality_.Restore();
        platform::DeviceFacts::Reset();
        TempFolderTest::TearDown();
    }

    static void UseModel(const std::string& model) {
        platform::DeviceFacts::Overrides overrides;
        overrides.model = model;
        platform::DeviceFacts::SetOverrides(overrides);
    }

    void Shipped(const std::string& name, const std::string& text) {
        temp_.Write("content/StreamingAssets/" + name, text);
    }
    void Patched(const std::string& name, const std::string& text) {
        temp_.Write("data/Contents/" + name, text);
    }
    std::string PatchedPath(const std::string& name) const {
        return temp_.Join("data/Contents/" + name);
    }
    std::string AppSettingsPath() const { return temp_.Join("data/app_settings.json"); }

    // The three shipped files with the defaults above.
    void ShipDefaults() {
        Shipped("server_settings.json", kServer);
        Shipped("android_version.json", "{}");
        Shipped("global_settings.json", kGlobal);
    }

    StaticStateGuard guard_;
    // Init reloads the device quality settings; they are put back as they were.
    QualitySettingsState quality_;
    LogCapture logs_;
    KXSettings::State saved_ = KXSettings::SaveState();
};

}  // namespace town::test

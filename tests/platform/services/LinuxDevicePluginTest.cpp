#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/Clock.h"
#include "platform/services/LinuxDevicePlugin.h"
#include "platform/services/MailComposer.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/SystemOpener.h"
#include "platform/services/UrlOpener.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace town::platform {
namespace {

class LinuxDevicePluginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock_ = std::make_shared<test::FakeClock>();
        clock_->SetUnixSeconds(1'700'000'000);
        Clock::SetSource(clock_);
        UrlOpener::Reset();
        MailComposer::Reset();
        PhonePlugin::Reset();
    }
    void TearDown() override {
        Clock::SetSource(nullptr);
        UrlOpener::Reset();
        MailComposer::Reset();
        PhonePlugin::Reset();
    }
    LinuxDevicePlugin::Options Options() const {
        LinuxDevicePlugin::Options o;
        o.machineIdPath = temp_.Join("machine-id");
        o.storedIdPath = temp_.Join("stored/android_id");
        o.meminfoPath = temp_.Join("meminfo");
        o.secondsSinceBoot = [] { return std::optional<int64_t>(3600); };
        return o;
    }
    test::TempFolder temp_;
    std::shared_ptr<test::FakeClock> clock_;
};

TEST_F(LinuxDevicePluginTest, AnswersThePluginCalls) {
    temp_.Write("machine-id", "0123456789abcdef0123456789abcdef\n");
    temp_.Write("meminfo", "MemTotal:       16318084 kB\nMemFree:  1 kB\n");
    PhonePlugin::SetClass("com.x.P", std::make_shared<LinuxDevicePlugin>(Options()));
    auto call = [](const std::string& m, std::vector<PhonePlugin::Value> args = {}) {
        auto r = PhonePlugin::CallStatic("com.x.P", m, std::move(args));
        EXPECT_TRUE(r.ok) << m << ": " << r.error;
        return r.value;
    };
    EXPECT_EQ(std::get<bool>(call("Init")), true);
    EXPECT_EQ(std::get<std::string>(call("GetIMEI")), "");
    EXPECT_EQ(std::get<std::string>(call("GetAllMACAddress")), "");
    // HMAC-SHA256 keyed "town.device-id.v1" of the machine id, first 8 bytes.
    EXPECT_EQ(std::get<std::string>(call("GetAndroidID")), "d75ff5863898d71c");
    EXPECT_EQ(std::get<int64_t>(call("GetTotalMemory")), 15935);
    EXPECT_EQ(std::get<int64_t>(call("DeviceTimeSinceBoot")), 3600);
    EXPECT_EQ(std::get<int64_t>(call("DeviceBootTime")), 1'700'000'000 - 3600);
    EXPECT_EQ(std::get<int64_t>(call("OpenURL", {std::string("https://a.b/c")})), 1);
    EXPECT_EQ(UrlOpener::Requests(), std::vector<std::string>{"https://a.b/c"});
    UrlOpener::SetAnswer(false);
    EXPECT_EQ(std::get<int64_t>(call("OpenURL", {std::string("https://a.b/c")})), 0);
    EXPECT_TRUE(std::get<bool>(
        call("SendEmail", {std::string("s"), std::string("b"), std::string("e@x")})));
    EXPECT_EQ(MailComposer::Requests(), (std::vector<MailComposer::Mail>{{"s", "b", "e@x"}}));
    // A configured answer still wins over the installed class.
    PhonePlugin::SetAnswer("com.x.P", "GetIMEI", std::string("scripted"));
    EXPECT_EQ(std::get<std::string>(call("GetIMEI")), "scripted");
    EXPECT_FALSE(PhonePlugin::CallStatic("com.x.P", "Nope").ok);
    EXPECT_FALSE(PhonePlugin::CallStatic("com.x.P", "OpenURL", {int64_t{1}}).ok);
}

TEST_F(LinuxDevicePluginTest, WithoutAMachineIdAStoredRandomIdIsUsed) {
    std::string first = LinuxDevicePlugin(Options()).AndroidID();
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(LinuxDevicePlugin(Options()).AndroidID(), first);  // the stored id, again
    temp_.Write("machine-id", "  \n");                           // blank counts as missing
    EXPECT_EQ(LinuxDevicePlugin(Options()).AndroidID(), first);
}

TEST_F(LinuxDevicePluginTest, UnreadableMemoryAndBootClockFail) {
    struct Case {
        const char* meminfo;
        std::optional<int64_t> megabytes;
    };
    const Case cases[] = {{"MemTotal: 2048 kB\n", 2},
                          {"MemFree: 2048 kB\n", std::nullopt},
                          {"MemTotal: lots kB\n", std::nullopt},
                          {"MemTotal: 2048 MB\n", std::nullopt}};
    for (const auto& c : cases) {
        temp_.Write("meminfo", c.meminfo);
        EXPECT_EQ(LinuxDevicePlugin(Options()).TotalMemoryMB(), c.megabytes) << c.meminfo;
    }
    auto o = Options();
    o.meminfoPath = temp_.Join("none");
    o.secondsSinceBoot = [] { return std::optional<int64_t>(); };
    LinuxDevicePlugin plugin(o);
    EXPECT_FALSE(plugin.CallStatic("GetTotalMemory", {}).ok);
    EXPECT_FALSE(plugin.CallStatic("DeviceBootTime", {}).ok);
    EXPECT_TRUE(LinuxDevicePlugin::BootClockSeconds().has_value());
}

TEST(SystemOpenerTest, RefusesOptionLikeTargetsAndEscapesMailLinks) {
    for (const char* target : {"", "-h", "--help", "http://a\nb"})
        EXPECT_FALSE(SystemOpener::Open(target)) << target;
    EXPECT_EQ(SystemOpener::MailLink({"Hi there", "a&b=c\n", "me+x@y.z?cc=evil"}),
              "mailto:me+x@y.z%3Fcc%3Devil?subject=Hi%20there&body=a%26b%3Dc%0A");
}

TEST(RecorderHandlerTest, AnInstalledOpenerAnswersAfterRecording) {
    UrlOpener::Reset();
    std::vector<std::string> opened;
    UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return false;
    });
    EXPECT_FALSE(UrlOpener::OpenURL("http://a"));
    EXPECT_EQ(UrlOpener::Requests(), std::vector<std::string>{"http://a"});
    EXPECT_EQ(opened, std::vector<std::string>{"http://a"});
    UrlOpener::Reset();
    EXPECT_TRUE(UrlOpener::OpenURL("http://b"));
    EXPECT_EQ(opened.size(), 1u);
    UrlOpener::Reset();
}

}  // namespace
}  // namespace town::platform

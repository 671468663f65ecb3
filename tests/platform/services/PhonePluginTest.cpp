#include <gtest/gtest.h>

#include "platform/services/PhonePlugin.h"

namespace town::platform {
namespace {

constexpr const char* kClass = "com.example.plugin.Device";

class PhonePluginTest : public ::testing::Test {
  protected:
    void SetUp() override { PhonePlugin::Reset(); }
    void TearDown() override { PhonePlugin::Reset(); }
};

TEST_F(PhonePluginTest, CallsAnswerConfiguredValuesAndAreRecorded) {
    PhonePlugin::SetAnswer(kClass, "GetTotalMemory", int64_t{2048});
    PhonePlugin::SetFailure(kClass, "GetIMEI", "permission denied");

    auto memory = PhonePlugin::CallStatic(kClass, "GetTotalMemory");
    EXPECT_TRUE(memory.ok);
    EXPECT_EQ(std::get<int64_t>(memory.value), 2048);

    auto imei = PhonePlugin::CallStatic(kClass, "GetIMEI");
    EXPECT_FALSE(imei.ok);
    EXPECT_EQ(imei.error, "permission denied");

    auto missing = PhonePlugin::CallStatic(kClass, "OpenURL", {std::string("http://x")});
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, std::string("no static method OpenURL in ") + kClass);
    EXPECT_EQ(PhonePlugin::CallStatic("com.none", "X").error, "class not found: com.none");
    EXPECT_TRUE(PhonePlugin::HasClass(kClass));
    EXPECT_FALSE(PhonePlugin::HasClass("com.none"));

    auto calls = PhonePlugin::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].method, "OpenURL");
    EXPECT_EQ(std::get<std::string>(calls[2].args.at(0)), "http://x");
}

TEST_F(PhonePluginTest, NativeMessagesReachTheReceiverInOrderOnDelivery) {
    std::vector<std::string> received;
    PhonePlugin::SetMessageReceiver([&](const std::string& m) { received.push_back(m); });
    PhonePlugin::PostMessage("push_notification_action", R"({"id":"1"})");
    PhonePlugin::PostMessage("quote\"d", "");
    PhonePlugin::PostRawMessage("not json");
    EXPECT_TRUE(received.empty());  // nothing before the main loop delivers

    EXPECT_EQ(PhonePlugin::DeliverMessages(), 3u);
    EXPECT_EQ(received, (std::vector<std::string>{
                            R"({"requestId":"push_notification_action","data":{"id":"1"}})",
                            R"({"requestId":"quote\"d","data":null})", "not json"}));
    EXPECT_EQ(PhonePlugin::DeliverMessages(), 0u);
}

}  // namespace
}  // namespace town::platform

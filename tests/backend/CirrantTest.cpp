#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantFileTools.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegate.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class RecordingDelegate : public CirrantDelegate {
  public:
    void OnSavingSessionData(bool success, const std::shared_ptr<CirrantError>& error,
                             const std::shared_ptr<CirrantDictionary>& data,
                             const std::shared_ptr<CirrantContext>& context) override {
        ++calls;
        lastSuccess = success;
        lastError = error;
        lastData = data;
        lastContext = context;
    }

    int calls = 0;
    bool lastSuccess = true;
    std::shared_ptr<CirrantError> lastError;
    std::shared_ptr<CirrantDictionary> lastData;
    std::shared_ptr<CirrantContext> lastContext;
};

TEST(CirrantTest, SessionSaveWithoutAnAuthorisedPlayerIsRefusedAtOnce) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto context = std::make_shared<CirrantContext>();
    context->SetResponder(delegate);
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(std::make_shared<CirrantValue>("x"), "k");

    Cirrant::SendSessionData(data, context);
    ASSERT_EQ(delegate->calls, 1);
    EXPECT_FALSE(delegate->lastSuccess);
    ASSERT_TRUE(delegate->lastError);
    EXPECT_EQ(delegate->lastError->Error(), "Invalid User Auth Code.");
    EXPECT_EQ(delegate->lastError->ErrorCode(), -2);
    EXPECT_EQ(delegate->lastData, nullptr);
    EXPECT_EQ(delegate->lastContext, context);
    delegate->lastContext.reset();  // the context holds the delegate

    // Without a context there is nobody to answer, and nothing fails.
    EXPECT_NO_THROW(Cirrant::SendSessionData(nullptr, nullptr));
    EXPECT_EQ(Cirrant::Player(), Cirrant::Player());
}

TEST(CirrantTest, PlatformTypeFollowsTheDevice) {
    // Without an Init the platform layer starts with the device's platform; an Init's choice
    // wins over the device.
    struct Case {
        const char* model;
        std::optional<CirrantPlatformType> init;
        CirrantPlatformType expected;
    };
    const Case cases[] = {
        {"Amazon KFTT", std::nullopt, CirrantPlatformType::Amazon},
        {"Pixel 5", std::nullopt, CirrantPlatformType::Android},
        {"Amazon KFTT", CirrantPlatformType::Android, CirrantPlatformType::Android},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        CirrantPlatform::Reset();
        platform::DeviceFacts::Overrides device;
        device.model = c.model;
        platform::DeviceFacts::SetOverrides(device);
        if (c.init) CirrantPlatform::Init(*c.init);
        EXPECT_EQ(CirrantInternal::PlatformType(), c.expected);
    }
    CirrantPlatform::Reset();
    platform::DeviceFacts::Reset();
}

TEST(CirrantDictionaryTest, EntriesKeepTheirFirstValueAndOrder) {
    auto dict = std::make_shared<CirrantDictionary>(0);
    dict->addValue(std::make_shared<CirrantValue>("first"), "b");
    dict->addValue(std::make_shared<CirrantValue>("second"), "b");
    dict->addValue(nullptr, "ignored");
    dict->addValue(std::make_shared<CirrantValue>(int64_t{1} << 40), "a");
    dict->addValue(std::make_shared<CirrantValue>(true), "flag");
    dict->addValue(std::make_shared<CirrantValue>(std::optional<std::string>()), "none");
    auto nested = std::make_shared<CirrantDictionary>();
    nested->addValue(std::make_shared<CirrantValue>(0.5f), "half");
    dict->addValue(nested, "nested");

    EXPECT_EQ(dict->ToJsonString(),
              "{\n\"b\" : \"first\",\n\"a\" : 1099511627776,\n\"flag\" : true,\n"
              "\"none\" : \"\",\n\"nested\" : {\n\"half\" : 0.5\n}\n}");
    EXPECT_EQ(CirrantValue(0.1f).FloatVal(), static_cast<double>(0.1f));
}

TEST(CirrantDictionaryTest, ParsesJsonBytesAndIsEmptyForAnythingButAnObject) {
    const std::string text = "{\"s\":\"t\",\"i\":-3,\"d\":2.5,\"b\":false,\"o\":{\"x\":1}}";
    EXPECT_EQ(CirrantDictionary(Bytes(text)).ToJsonString(),
              "{\n\"s\" : \"t\",\n\"i\" : -3,\n\"d\" : 2.5,\n\"b\" : false,\n"
              "\"o\" : {\n\"x\" : 1\n}\n}");
    for (const std::string bad : {"", "[1,2]", "{\"a\":", "\"text\""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CirrantDictionary(Bytes(bad)).ToJsonString(), "{\n\n}");
    }
}

class CirrantFileToolsTest : public TempFolderTest {};

TEST_F(CirrantFileToolsTest, WritesTheDictionaryReplacingTheFileAndCreatingItsFolder) {
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(std::make_shared<CirrantValue>("v"), "k");
    const std::string path = temp_.Join("data/a/b/out.json");

    EXPECT_FALSE(CirrantFileTools::WriteJsonToFile(path, nullptr));
    EXPECT_FALSE(CirrantFileTools::WriteJsonToFile("", data));
    EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("data/a")));

    temp_.Write("data/a/b/out.json", "old content that is longer");
    EXPECT_TRUE(CirrantFileTools::WriteJsonToFile(path, data));
    EXPECT_EQ(platform::FileSystem::ReadAllText(path), "{\n\"k\" : \"v\"\n}");

    temp_.Write("data/file", "x");
    EXPECT_THROW(CirrantFileTools::WriteJsonToFile(temp_.Join("data/file/out.json"), data),
                 IOException);
}

}  // namespace
}  // namespace town::test

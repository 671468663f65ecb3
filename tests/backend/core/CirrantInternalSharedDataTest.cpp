// The shared call data: the live token entry, the core entry, and what requests carry of them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/BackendPump.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCQueueTools.h"

namespace town::test {

using peer::LoopbackBackend;
namespace {

std::shared_ptr<CirrantDictionary> Json(std::string_view text) {
    return std::make_shared<CirrantDictionary>(text);
}

// The two-part envelope, copying the token entry of the shared data into its credentials.
class TokenModule : public CirrantModule {
  public:
    static constexpr const char* kName = "coreTestTokenProfile";
    TokenModule() { encryptedCall = false; }
    std::string ModuleName() override { return kName; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_User; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override {
        auto credentials = std::make_shared<CirrantDictionary>();
        credentials->addValue(data->objectWithKey("authToken"), "authToken");
        std::string text =
            "{\n" +
            *ZCQueueTools::CreateJsonMessage("action", ModuleName(), std::nullopt, credentials) +
            ",\n\"data\" : " + callData->ToJsonString() + "\n}";
        auto posts = std::make_shared<CirrantDictionary>();
        posts->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
        PushCorePostDataToQueue(posts, ModuleChannel(), context, false);
    }
};

class CirrantInternalSharedDataTest : public ::testing::Test {
  protected:
    CirrantInternalSharedDataTest() {
        static const bool registered = [] {
            CirrantInternal::instance()->RegisterModule(std::make_shared<TokenModule>());
            return true;
        }();
        (void)registered;
        CirrantInternal::WEB_SDK = backend.Url("/api");
    }

    // The "data" form field of each request the server recorded.
    std::vector<std::string> SentForms() const {
        std::vector<std::string> forms;
        for (const auto& request : backend.Requests())
            for (const auto& [name, value] : request.fields)
                if (name == "data") forms.push_back(value);
        return forms;
    }

    CirrantInternal& core = *CirrantInternal::instance();
    BackendTestState state;
    LoopbackBackend backend;
    BackendPump pump{state.Clock(), [this](double s) { core.WebQueue()->Update(s); }};
};

TEST_F(CirrantInternalSharedDataTest, TheTokenEntryReadsThePlayersTokenEachTime) {
    const auto& shared = core.CirrantData();
    ASSERT_GE(shared->count(), 2);
    EXPECT_EQ(shared->allKeys()[0], "authToken");
    EXPECT_EQ(shared->allKeys()[1], "ZCInternal");
    EXPECT_EQ(shared->objectWithKey("ZCInternal").get(), &core);

    auto token = shared->cirrantValue("authToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->Type(), CirrantObjectBase::IsType::String);
    struct Case {
        const char* name;
        const char* userData;
        const char* text;
        const char* json;
    };
    const Case cases[] = {
        {"no token", "{}", "", "\"\""},
        {"a token", "{\"authToken\":\"T1\"}", "T1", "\"T1\""},
        {"a new token", "{\"authToken\":\"T2\"}", "T2", "\"T2\""},
        {"a quote in it", "{\"authToken\":\"a\\\"b\"}", "a\"b", "\"a\\\"b\""},
        {"a number", "{\"authToken\":7}", "7", "\"7\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core.UpdatePlayerData(Json(c.userData), true);
        EXPECT_EQ(token->ToString(), c.text);
        EXPECT_EQ(CirrantValue::ToText(token), c.text);
        EXPECT_EQ(token->ToJsonString(), c.json);
        // Nothing is kept in the value itself.
        EXPECT_EQ(token->StringVal(), std::nullopt);
    }
}

TEST_F(CirrantInternalSharedDataTest, ARequestCarriesTheTokenHeldWhenItIsWritten) {
    for (int i = 0; i < 3; ++i) backend.Script("/api", LoopbackBackend::Reply::Send(200, "{}"));
    const char* tokens[] = {nullptr, "T1", "T2"};
    for (const char* token : tokens) {
        core.UpdatePlayerData(
            Json(token ? "{\"authToken\":\"" + std::string(token) + "\"}" : std::string("{}")),
            true);
        auto call = std::make_shared<CirrantDictionary>();
        call->addValue(std::make_shared<CirrantValue>("U"), "userId");
        ASSERT_TRUE(core.CallModule(TokenModule::kName, call, std::make_shared<CirrantContext>()));
        const size_t sent = SentForms().size();
        ASSERT_TRUE(pump.RunUntil([&] { return SentForms().size() > sent; }, 200));
    }
    const std::vector<std::string> forms = SentForms();
    ASSERT_EQ(forms.size(), 3u);
    for (size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(forms[i], "{\n\"action\" : {\n\"authToken\" : \"" +
                                std::string(tokens[i] ? tokens[i] : "") +
                                "\",\n\"name\" : \"coreTestTokenProfile\"\n},\n\"data\" : {\n"
                                "\"userId\" : \"U\"\n}\n}");
    }
}

}  // namespace
}  // namespace town::test

/*
 * Checks how modules turn a call into a posted envelope and how a reply becomes a report to the
 * registered delegates. Outgoing calls run through the real web queue, which the pump advances,
 * into a fake HTTP client whose recorded form fields are compared. Most reply tests skip the queue
 * and hand a state, an error and a text straight to Web_Callback. The modules share static
 * settings such as the address, the encryption and the registered delegates, so the fixture's
 * state object and SetUp have to come before any call. Replies must be scripted before the pump
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/support/BackendPump.h"
#include "backend/support/FakeHttpClient.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/CirrantModule.h"
#include "backend/transport/ZCQueueTools.h"
#include "foundation/Base64.h"

namespace town::test {
namespace {

using Step = FakeHttpClient::Step;
using State = ZCWebQueue::ZCWebQueueState;

// Replies and dictionary entries both travel as CirrantValue, so one helper serves for either.
std::shared_ptr<CirrantValue> Text(std::string text) {
    return std::make_shared<CirrantValue>(std::move(text));
}

// A module with the base envelope under a given name and channel.
class NamedModule : public CirrantModule {
  public:
    explicit NamedModule(std::string name, int32_t channel = ZCWebQueue::Channel_Transport)
        : name_(std::move(name)), channel_(channel) {}
    std::string ModuleName() override { return name_; }
    int32_t ModuleChannel() override { return channel_; }

  private:
    std::string name_;
    int32_t channel_;
};

// The two-part envelope: credentials under "action", the call's fields under "data".
class ProfileModule : public NamedModule {
  public:
    ProfileModule() : NamedModule("retrieveUserProfile", ZCWebQueue::Channel_Core) {}
    // Builds the JSON text by hand because it has two top-level parts: CreateJsonMessage supplies
    // the "action" part with the module name, and the call's own fields are serialised after it.
    // The whole text then goes out as the single form field "data". Here callData is dereferenced,
    // so it must not be null, although other modules in these tests are called with null.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override {
        auto credentials = std::make_shared<CirrantDictionary>();
        // Only the token is copied, so other shared fields such as gameId stay out of this
        // envelope.
        credentials->addValue(data->objectWithKey("authToken"), "authToken");
        std::string text =
            "{\n" +
            *ZCQueueTools::CreateJsonMessage("action", ModuleName(), std::nullopt, credentials) +
            ",\n\"data\" : " + callData->ToJsonString() + "\n}";
        auto posts = std::make_shared<CirrantDictionary>();
        posts->addValue(Text(text), "data");
        PushCorePostDataToQueue(posts, ModuleChannel(), context, true);
    }
};

// Reads its result first and raises its callback last; reading fails on "bad" results.
class ReadingModule : public NamedModule {
  public:
    ReadingModule() : NamedModule("readingModule") {}
    // The pointer is noted before anything can throw, so a failing call is listed too. Only a
    // record with a true state can throw; the failure record that follows passes on to the base
    // class, which makes the report. Without that condition a failure could raise a second one.
    void HandleDelegateCallback(const ModuleDataPtr& record) override {
        records.push_back(record.get());
        if (record->state && record->data && record->data->containsKey("bad"))
            throw std::runtime_error("unreadable result");
        CirrantModule::HandleDelegateCallback(record);
    }
    // Kept only to compare addresses. The records are reused, so their contents must not be read
    // through these pointers later.
    std::vector<const CirrantModuleData*> records;
};

// A flat copy of what a delegate was told. A missing message means there was no error text, which
// differs from an empty one; code 0 stands for no error object, and empty data for no dictionary.
struct Report {
    bool success;
    std::string module;
    std::optional<std::string> message;
    int32_t code;
    std::string data;
};

class Reports : public CirrantDelegate {
  public:
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr&) override {
        // Everything is copied to plain values at once, so later changes to the error or the
        // dictionary cannot alter what a test reads.
        heard.push_back({success, module, error ? error->Error() : std::nullopt,
                         error ? error->ErrorCode() : 0, data ? data->ToJsonString() : ""});
        // Throws after recording, so a failing delegate still shows how often it was called.
        if (throwing) throw std::runtime_error("delegate fault");
    }
    std::vector<Report> heard;
    bool throwing = false;
};
// A separate type with the same recording, so that a delegate of another class can be registered
// beside Reports.
class OtherReports : public Reports {};

class CirrantModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CirrantInternal::WEB_SDK = "https://backend.test/api";
        CirrantInternal::instance()->RegisterDelegate(reports);
        // Goes along with calls that pass this dictionary, which is why gameId turns up in the
        // expected envelopes.
        shared->addValue(Text("G"), "gameId");
    }

    // The form field "data" of the n-th request sent.
    std::string SentData(size_t n = 0) {
        // The index counts from 0, so the pump runs until more than n requests are recorded or the
        // limit is reached.
        pump.RunUntil([&] { return fake.Client().Requests().size() > n; }, 5);
        auto requests = fake.Client().Requests();
        // The bracketed texts cannot equal an envelope, so a failed comparison shows whether the
        // request or just its field was missing.
        if (requests.size() <= n) return "(not sent)";
        for (const auto& [name, value] : requests[n].formFields)
            if (name == "data") return value;
        return "(no data field)";
    }
    // Both halves are needed: the setting makes modules encrypt, and the installed object supplies
    // the key. With the setting alone a call is refused, as a test below shows.
    void UseEncryption() {
        CirrantInternalProperties::SecureCommunication(true);
        auto encryption = std::make_shared<CirrantEncryption>("rc4-128");
        encryption->SetEncryptionKey(CirrantEncryption::Bytes(32, 0x5A));
        CirrantEncryption::SetSID("S");
        CirrantInternal::Encryption(encryption);
    }

    // Declared first because the pump takes its clock while being built, and destroyed last for
    // the same reason.
    BackendTestState state;
    FakeHttpClient::Install fake;
    // The lambda looks up the queue again on each step, so it holds no pointer that could go
    // stale.
    BackendPump pump{state.Clock(),
                     [](double s) { CirrantInternal::instance()->WebQueue()->Update(s); }};
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    std::shared_ptr<CirrantDictionary> shared = std::make_shared<CirrantDictionary>();
};

TEST_F(CirrantModuleTest, TheBaseEnvelopeAndTheTwoPartEnvelopeGoOutAsWritten) {
    fake.Client().Script({Step::Reply(200, "{}"), Step::Reply(200, "{}")});
    auto serverTime = std::make_shared<NamedModule>("retrieveServerTime");
    serverTime->CallModule(shared, std::make_shared<CirrantDictionary>(),
                           std::make_shared<CirrantContext>());
    // The module name comes before the shared fields. A call's own fields would stand in front of
    // the name, as the deciphered envelope in the next test shows with "event".
    EXPECT_EQ(SentData(0),
              "{\n\"action\" : {\n\"name\" : \"retrieveServerTime\",\n\"gameId\" : \"G\"\n}\n}");

    // Added after the first call was made, so the token can appear only in the second envelope.
    shared->addValue(Text("T"), "authToken");
    auto call = std::make_shared<CirrantDictionary>();
    call->addValue(Text("U"), "userId");
    std::make_shared<ProfileModule>()->CallModule(shared, call, nullptr);
    EXPECT_EQ(SentData(1),
              "{\n\"action\" : {\n\"authToken\" : \"T\",\n\"name\" : \"retrieveUserProfile\"\n},"
              "\n\"data\" : {\n\"userId\" : \"U\"\n}\n}");
    EXPECT_EQ(fake.Client().Requests()[1].url, "https://backend.test/api");
    EXPECT_EQ(fake.Client().Requests()[1].headers.Get("cirrant-sdk"), "2.1.0");
}

TEST_F(CirrantModuleTest, AnEncryptingModuleSendsOnlyTheEncipheredForm) {
    UseEncryption();
    fake.Client().Script(Step::Reply(200, "{}"));
    auto fireEvent = std::make_shared<NamedModule>("fireEvent", ZCWebQueue::Channel_Analytics);
    // Checked first so that a wrong setup fails here and not as a puzzling mismatch in the text
    // below.
    ASSERT_TRUE(fireEvent->ShouldEncryptCall());
    auto call = std::make_shared<CirrantDictionary>();
    call->addValue(Text("caf\xC3\xA9 \"quoted\""), "event");
    fireEvent->CallModule(shared, call, nullptr);

    const std::string sent = SentData();
    // The outer envelope is compact JSON and names the module with "UsingEncryption" added; the
    // plain name stands only inside the enciphered value.
    const std::string prefix =
        "{\"action\":{\"name\":\"fireEventUsingEncryption\",\"sid\":\"S\","
        "\"value\":\"";
    ASSERT_EQ(sent.rfind(prefix, 0), 0u) << sent;
    ASSERT_EQ(sent.substr(sent.size() - 3), "\"}}");
    // Takes out what lies between the prefix and the closing quote and two braces, hence the 3.
    // The two checks above must come first, or the cut could fall in the wrong place.
    const std::string value = sent.substr(prefix.size(), sent.size() - prefix.size() - 3);
    auto plain = CirrantInternal::Encryption()->Decrypt(Base64::Decode(value));
    ASSERT_TRUE(plain);
    // The text inside is the ordinary base envelope. The accented letter stays as raw UTF-8, while
    // the quotes are escaped.
    EXPECT_EQ(std::string(plain->begin(), plain->end()),
              "{\n\"action\" : {\n\"event\" : \"caf\xC3\xA9 \\\"quoted\\\"\",\n\"name\" : "
              "\"fireEvent\",\n\"gameId\" : \"G\"\n}\n}");
}

TEST_F(CirrantModuleTest, ACallThatCannotGoOutFailsAtOnceWithTheRefusalText) {
    const std::string refusal = "{ \"error_message\" : \"Failed to generate connection request\"}";
    // Encryption required but no key held.
    CirrantInternalProperties::SecureCommunication(true);
    // Encryption is on but UseEncryption was not called, so there is no key and the call must fail
    // instead of going out in plain form.
    auto encrypting = std::make_shared<NamedModule>("encryptingModule");
    encrypting->CallModule(shared, nullptr, nullptr);
    // The core refuses a request without an address.
    CirrantInternalProperties::SecureCommunication(false);
    CirrantInternal::WEB_SDK = std::nullopt;
    std::make_shared<NamedModule>("plainModule")->CallModule(shared, nullptr, nullptr);

    // Both reports are present before the pump has run at all, so the refusal happens inside
    // CallModule.
    ASSERT_EQ(reports->heard.size(), 2u);
    for (const Report& r : reports->heard) {
        EXPECT_FALSE(r.success);
        // The message is the whole JSON text, not the words taken out of it.
        EXPECT_EQ(r.message, refusal);
        EXPECT_EQ(r.code, -1);
    }
    EXPECT_EQ(reports->heard[0].module, "encryptingModule");
    // Gives a wrongly queued request the chance to be sent before the list is found empty.
    pump.RunFrames(3);
    EXPECT_TRUE(fake.Client().Requests().empty());
}

TEST_F(CirrantModuleTest, RepliesBecomeOneReport) {
    // One row holds the four arguments' varying parts and the expected report. The success flag is
    // used twice, for the return value and for the report.
    struct Case {
        const char* name;
        State state;
        std::shared_ptr<CirrantError> error;
        std::shared_ptr<CirrantObjectBase> data;
        bool success;
        std::optional<std::string> message;
        int32_t code;
        std::string result;
    };
    const auto transport = std::make_shared<CirrantError>("Could not connect to the server.", -7);
    // Only a top-level error makes a reply fail: beside "data" an error_message gives code -1,
    // while inside "data" it is ordinary content. An error_code alone keeps its number, 12, with
    // an empty message. Text that does not parse, including replies cut short, comes back whole as
    // the message, so partial data is not delivered. An empty or absent reply has its own text and
    // code -9.
    const std::vector<Case> cases = {
        {"data", State::Finished, nullptr, Text("{\"data\":{\"a\":1}}"), true, std::nullopt, 0,
         "{\n\"a\" : 1\n}"},
        {"no data", State::Finished, nullptr, Text("{\"ok\":true}"), true, std::nullopt, 0, ""},
        {"error beside data", State::Finished, nullptr,
         Text("{\"data\":{\"a\":1},\"error_message\":\"bad\"}"), false, "bad", -1, ""},
        {"error inside data", State::Finished, nullptr,
         Text("{\"data\":{\"error_message\":\"x\"}}"), true, std::nullopt, 0,
         "{\n\"error_message\" : \"x\"\n}"},
        {"error code only", State::Finished, nullptr, Text("{\"error_code\":12}"), false, "", 12,
         ""},
        {"not JSON", State::Finished, nullptr, Text("not json"), false, "not json", -1, ""},
        {"whole", State::Finished, nullptr, Text("{\"data\":{\"coins\":5}}"), true, std::nullopt, 0,
         "{\n\"coins\" : 5\n}"},
        {"whole string", State::Finished, nullptr, Text("{\"data\":{\"name\":\"ab\"}}"), true,
         std::nullopt, 0, "{\n\"name\" : \"ab\"\n}"},
        {"cut in a message", State::Finished, nullptr,
         Text("{\"data\":{\"coins\":5},\"error_message\":\"ba"), false,
         "{\"data\":{\"coins\":5},\"error_message\":\"ba", -1, ""},
        {"cut before a code", State::Finished, nullptr,
         Text("{\"data\":{\"coins\":5},\"error_code\":"), false,
         "{\"data\":{\"coins\":5},\"error_code\":", -1, ""},
        {"no closing brace", State::Finished, nullptr, Text("{\"data\":{\"a\":1}"), false,
         "{\"data\":{\"a\":1}", -1, ""},
        {"cut in a string", State::Finished, nullptr, Text("{\"data\":{\"name\":\"ab"), false,
         "{\"data\":{\"name\":\"ab", -1, ""},
        {"empty", State::Finished, nullptr, Text(""), false, "Invalid Connection Data.", -9, ""},
        {"nothing", State::Finished, nullptr, nullptr, false, "Invalid Connection Data.", -9, ""},
        {"data not a dictionary", State::Finished, nullptr, Text("{\"data\":5}"), false,
         "The reply's data is not a dictionary.", -1, ""},
        {"transport failure", State::Failed, transport, Text("Could not connect to the server."),
         false, "Could not connect to the server.", -7, ""},
    };
    auto module = std::make_shared<NamedModule>("replyModule");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One module and one delegate serve all rows, so the list is emptied to let each row
        // expect exactly one entry.
        reports->heard.clear();
        EXPECT_EQ(module->Web_Callback(c.state, c.error, nullptr, c.data), c.success);
        ASSERT_EQ(reports->heard.size(), 1u);
        const Report& r = reports->heard[0];
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.module, "replyModule");
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.data, c.result);
    }
    reports->heard.clear();
    // An update is accepted but is no final state, so delegates hear nothing.
    EXPECT_TRUE(module->Web_Callback(State::Updated, nullptr, nullptr, Text("x")));
    EXPECT_TRUE(reports->heard.empty());
}

TEST_F(CirrantModuleTest, ASuccessfulReplyFeedsThePlayerAndTheServerClock) {
    auto module = std::make_shared<NamedModule>("playerModule");
    // Starts the clock at a known value. A timestamp of 0 then leaves the 5 in place, while
    // 1700000000 replaces it.
    CirrantTime::UpdateServerTime(5);
    module->Web_Callback(State::Finished, nullptr, nullptr,
                         Text("{\"data\":{\"serverTime\":{\"timestamp\":0}}}"));
    EXPECT_EQ(CirrantTime::LastServerTime(), 5);
    module->Web_Callback(State::Finished, nullptr, nullptr,
                         Text("{\"data\":{\"serverTime\":{\"timestamp\":1700000000}}}"));
    EXPECT_EQ(CirrantTime::LastServerTime(), 1700000000);

    const auto& player = CirrantInternal::instance()->Player();
    // The same kind of reply through this entry point must leave the player alone, so the token is
    // still empty afterwards.
    module->Web_Callback_NoPlayerUpdate(State::Finished, nullptr, nullptr,
                                        Text("{\"data\":{\"authToken\":\"first\"}}"));
    EXPECT_EQ(player->AuthToken(), "");
    module->Web_Callback(State::Finished, nullptr, nullptr,
                         Text("{\"data\":{\"authToken\":\"second\",\"tag\":\"t\"}}"));
    EXPECT_EQ(player->AuthToken(), "second");
    // The new token has to be visible from the player and from the shared instance alike.
    EXPECT_EQ(CirrantInternal::instance()->AuthorizationToken(), "second");
}

TEST_F(CirrantModuleTest, AnEncryptingModulesReplyIsDecipheredBeforeItsDataIsTaken) {
    UseEncryption();
    auto module = std::make_shared<NamedModule>("secretModule");
    const std::string inner = "{\"data\":{\"k\":\"v\"}}";
    // Uses the installed encryption object, so the module deciphers with the same key. The inner
    // text is a full reply of its own: once "value" is decoded and deciphered, its "data" is what
    // the delegate gets, here k with v.
    auto cipher = CirrantInternal::Encryption()->Encrypt(std::string_view(inner));
    module->Web_Callback(State::Finished, nullptr, nullptr,
                         Text("{\"data\":{\"value\":\"" + Base64::Encode(*cipher) + "\"}}"));
    ASSERT_EQ(reports->heard.size(), 1u);
    EXPECT_TRUE(reports->heard[0].success);
    EXPECT_EQ(reports->heard[0].data, "{\n\"k\" : \"v\"\n}");
}

TEST_F(CirrantModuleTest, AFailingOverrideOrDelegateGivesExactlyOneReport) {
    auto module = std::make_shared<ReadingModule>();
    // The override throws on the success record, so the result turns into a failure carrying the
    // exception's text, and the return value follows it.
    EXPECT_FALSE(
        module->Web_Callback(State::Finished, nullptr, nullptr, Text("{\"data\":{\"bad\":1}}")));
    ASSERT_EQ(reports->heard.size(), 1u);
    EXPECT_FALSE(reports->heard[0].success);
    EXPECT_EQ(reports->heard[0].message, "unreadable result");
    // The override saw the success record and then the failure record, both from the pool.
    ASSERT_EQ(module->records.size(), 2u);
    // Equal addresses mean that the first record was handed back before the failure record was
    // taken, even though an exception left the handler.
    EXPECT_EQ(module->records[0], module->records[1]);

    // A delegate that fails is logged; the other delegates and no second report follow.
    reports->heard.clear();
    auto other = std::make_shared<OtherReports>();
    CirrantInternal::instance()->RegisterDelegate(other);
    reports->throwing = true;
    // Still true: the module handled the reply, and a delegate's exception does not change that
    // result.
    EXPECT_TRUE(module->Web_Callback(State::Finished, nullptr, nullptr, Text("{\"data\":{}}")));
    EXPECT_EQ(reports->heard.size(), 1u);
    EXPECT_EQ(other->heard.size(), 1u);
    EXPECT_TRUE(other->heard[0].success);
    // Two calls in a row reuse the same record.
    EXPECT_EQ(module->records[2], module->records[0]);
}

TEST_F(CirrantModuleTest, AQueuedCallReportsOnceThroughTheQueue) {
    // The first attempt fails and the second succeeds. The queue has to try again without telling
    // the delegate, so the only report is the success with n equal to 2.
    fake.Client().Script({Step::Fail("reset"), Step::Reply(200, "{\"data\":{\"n\":2}}")});
    auto context = std::make_shared<CirrantContext>();
    // The test keeps no pointer to the module, so the queued call itself must keep alive what the
    // reply needs.
    std::make_shared<NamedModule>("queuedModule")->CallModule(shared, nullptr, context);
    ASSERT_TRUE(pump.RunUntil([&] { return !reports->heard.empty(); }, 20));
    // Runs on for a few frames so that a second report, if one were made, would be counted below.
    pump.RunFrames(3);
    ASSERT_EQ(reports->heard.size(), 1u);
    EXPECT_TRUE(reports->heard[0].success);
    EXPECT_EQ(reports->heard[0].data, "{\n\"n\" : 2\n}");
}

}  // namespace
}  // namespace town::test

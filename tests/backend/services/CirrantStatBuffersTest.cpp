// Stat buffers against the action peer: batches, the temporary buffer, restarts, damaged files,
// the request envelopes, the anonymous stash and the device identity file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/SignInFixture.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantSaveStatModule.h"
#include "platform/services/FileSystem.h"

namespace town::test {

using peer::ActionPeer;
namespace {

const ActionPeer::Account kBob{"bob00001", "secret2", "u-bob", "tok-bob", "dev-bob"};

// Public: the table rows below reach the fixture through a reference.
class CirrantStatBuffersTest : public SignInFixture {
  public:
    using SignInFixture::backend;
    using SignInFixture::core;
    using SignInFixture::peer;

    // The buffer size is a static property, so the old value is saved for TearDown. It has to be
    // above zero here, because a size of 0 stores nothing. Both actions are answered with an empty
    // object, which counts as success. Start comes last, once the modules are registered and the
    // static identity has been reset.
    void SetUp() override {
        SignInFixture::SetUp();
        savedSize_ = CirrantInternalProperties::AnalyticsBufferSize;
        CirrantInternalProperties::AnalyticsBufferSize = 1 << 20;
        CirrantInternalProperties::EnableAnalytics(true);
        core.RegisterModule(std::make_shared<CirrantSaveStatModule>());
        core.RegisterModule(std::make_shared<CirrantAnonymousSaveStatModule>());
        for (const char* name : {"saveStat", "saveAnonymousStat"})
            peer.On(name, [](const ActionPeer::Request&) { return ActionPeer::Json::object(); });
        CirrantAnalytics::Reset();
        Start();
    }
    // The buffers are shut down and dropped before the static state is reset and before the base
    // fixture takes away the core's surroundings.
    void TearDown() override {
        if (core.Analytics()) core.Analytics()->Shutdown();
        core.Analytics(nullptr);
        CirrantAnalytics::Reset();
        CirrantInternalProperties::AnalyticsBufferSize = savedSize_;
        SignInFixture::TearDown();
    }
    // A new run of the app: fresh stat buffers reading the files the last run left.
    void Start() {
        // The old buffers must be shut down before new ones are made, as both use the same files
        // and the new run has to read what the old one left.
        if (core.Analytics()) core.Analytics()->Shutdown();
        core.Analytics(std::make_shared<CirrantAnalytics>());
        core.Analytics()->Initialize();
    }
    // As a kill: the buffers are dropped unsaved and the identity forgotten.
    void Kill() {
        // Connections are cleared first so that no reply in flight arrives for buffers that are
        // gone. Setting the analytics to null then makes Start skip its Shutdown, which is what
        // keeps this from being an orderly exit.
        core.WebQueue()->ClearConnections();
        core.Analytics(nullptr);
        CirrantAnalytics::Reset();
        Start();
    }
    // A missing file reads as "(none)" and an empty one as "", so a comparison with "" also proves
    // that the file exists.
    std::string File(const char* name) const {
        return platform::FileSystem::ReadAllText(temp_.Join(std::string("data/Cirrant/") + name))
            .value_or("(none)");
    }
    // Requests before this one are left out of Sent.
    size_t mark_ = 0;
    // The keys of every entry the peer received in action name's requests, a request a line.
    std::vector<std::string> Sent(const std::string& name) const {
        // Each key is followed by a space, so a request with the entries a and b gives "a b ".
        // Keys in one string travelled together, and separate strings are separate requests.
        std::vector<std::string> batches;
        std::vector<ActionPeer::Request> requests = peer.Requests();
        for (size_t i = mark_; i < requests.size(); ++i) {
            const ActionPeer::Request& r = requests[i];
            if (r.name != name) continue;
            std::string keys;
            for (const auto& entry : r.data["entries"])
                keys += entry["key"].get<std::string>() + " ";
            batches.push_back(keys);
        }
        return batches;
    }
    // Ten frames make a second. Adding 0.5 before the cast rounds to the nearest frame instead of
    // cutting off, so 9.5 s gives 95 frames.
    void Frames(double seconds) { statsPump.RunFrames(static_cast<int>(seconds * 10 + 0.5)); }
    // Log 0 holds the standard stats and log 1 the anonymous ones.
    bool Waiting(int32_t log) const { return core.Analytics()->Container(log).mWaitingForResponse; }
    // Runs until action name went out n times in all and no log waits for a reply.
    bool RunUntilSent(const std::string& name, size_t n) {
        // Counting requests alone would stop while the reply is still under way. Waiting for both
        // logs to be idle means that the files and buffers checked afterwards show the state after
        // the reply. The count starts at mark_, not at the peer's first request.
        return statsPump.RunUntil(
            [&] { return Sent(name).size() >= n && !Waiting(0) && !Waiting(1); }, 2000, 30.0);
    }
    // Stops as soon as a batch has been handed over, which gives a test the moment to record a
    // stat or kill the app while the reply is outstanding.
    bool RunUntilWaiting(int32_t log) {
        return statsPump.RunUntil([&] { return Waiting(log); }, 2000, 30.0);
    }

    int32_t savedSize_ = 0;
    BackendPump statsPump{state.Clock(), [this](double seconds) {
                              core.WebQueue()->Update(seconds);
                              core.Update(seconds);
                          }};
};

TEST_F(CirrantStatBuffersTest, ABatchGoesEveryTenSecondsAndEmptiesTheFileWhenTaken) {
    SignedIn(kBob);
    core.SaveStat("a", std::make_shared<CirrantValue>(1));
    core.SaveStat("b", std::make_shared<CirrantValue>("two"));
    // The bar separates entries in the file. With two entries the first and the last bar must be
    // the same one, and none may stand at the front.
    EXPECT_EQ(File("CirrantAnalyticsBuffer.json").find('|'),
              File("CirrantAnalyticsBuffer.json").rfind('|'));
    EXPECT_NE(File("CirrantAnalyticsBuffer.json").front(), '|');
    // Half a second short of the ten-second interval, so nothing may have been sent.
    Frames(9.5);
    EXPECT_TRUE(Sent("saveStat").empty());
    ASSERT_TRUE(RunUntilSent("saveStat", 1));
    EXPECT_EQ(Sent("saveStat"), (std::vector<std::string>{"a b "}));
    EXPECT_EQ(File("CirrantAnalyticsBuffer.json"), "");
    EXPECT_EQ(core.Analytics()->Container(0).mBuffer.Data()->count(), 0);
}

TEST_F(CirrantStatBuffersTest, TheEdgeCasesOfTheLogs) {
    struct Row {
        const char* name;
        // The step gets the fixture as a parameter because the lambdas capture nothing. A failed
        // ASSERT inside one returns from that lambda only, and the comparison of the batches still
        // runs.
        std::function<void(CirrantStatBuffersTest&)> run;
        std::vector<std::string> standard;  // batches of "saveStat"
        std::vector<std::string> anonymous;
    };
    const Row rows[] = {
        {"no buffer size stores nothing",
         [](CirrantStatBuffersTest& t) {
             CirrantInternalProperties::AnalyticsBufferSize = 0;
             t.core.SaveStat("a", nullptr);
             t.core.SaveAnonymousStat("b", nullptr);
             t.Frames(30);
         },
         {},
         {}},
        {"a stat during a send joins the next batch",
         [](CirrantStatBuffersTest& t) {
             t.core.SaveStat("a", nullptr);
             ASSERT_TRUE(t.RunUntilWaiting(0));
             // The first batch is in flight: "b" waits in the temporary buffer.
             t.core.SaveStat("b", nullptr);
             EXPECT_NE(t.File("CirrantAnalyticsBufferTemp.json"), "");
             ASSERT_TRUE(t.RunUntilSent("saveStat", 2));
         },
         {"a ", "b "},
         {}},
        {"a refused batch is sent again with what came meanwhile",
         [](CirrantStatBuffersTest& t) {
             // The first saveStat request is answered with an error. Its entry must not be lost:
             // "a" goes out again, in front of the "b" recorded meanwhile, as one batch "a b ".
             t.peer.Fault("saveStat", 1, ActionPeer::Field::TopLevelError);
             t.core.SaveStat("a", nullptr);
             ASSERT_TRUE(t.RunUntilWaiting(0));
             t.core.SaveStat("b", nullptr);
             ASSERT_TRUE(t.RunUntilSent("saveStat", 2));
         },
         {"a ", "a b "},
         {}},
        {"both files of both logs are read back after a restart",
         [](CirrantStatBuffersTest& t) {
             // Killed right after both batches were handed to the queue.
             t.core.SaveStat("m", nullptr);
             t.core.SaveAnonymousStat("n", nullptr);
             ASSERT_TRUE(t.RunUntilWaiting(0));
             // Checked without running another frame: both logs hand over their batches in the
             // same frame.
             ASSERT_TRUE(t.Waiting(1));
             // Both logs are waiting, so these two go to the temporary buffers. After the kill
             // each log has to join its two files, older entries first, which gives "m t " and "n
             // u ".
             t.core.SaveStat("t", nullptr);
             t.core.SaveAnonymousStat("u", nullptr);
             t.Kill();
             ASSERT_TRUE(t.RunUntilSent("saveStat", 1));
             ASSERT_TRUE(t.RunUntilSent("saveAnonymousStat", 1));
         },
         {"m t "},
         {"n u "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CirrantInternalProperties::AnalyticsBufferSize = 1 << 20;
        // The files are removed before Kill, which does not save the old buffers, so the new run
        // starts empty. The buffer size is put back first because one row sets it to 0.
        std::filesystem::remove_all(temp_.Join("data/Cirrant"));
        peer.ClearFaults();
        Kill();
        // The peer keeps its requests across rows, so the row's own ones begin at this index.
        // mark_ gives Sent the same starting point.
        const size_t before = peer.Requests().size();
        mark_ = before;
        SignedIn(kBob);
        row.run(*this);
        std::vector<ActionPeer::Request> all = peer.Requests();
        std::vector<std::string> standard, anonymous;
        // Every request of the row is sorted into one of the two lists, and anything not named
        // saveStat lands in the anonymous one. An unexpected request therefore fails the
        // comparison instead of going unnoticed.
        for (size_t i = before; i < all.size(); ++i) {
            std::string keys;
            for (const auto& entry : all[i].data["entries"])
                keys += entry["key"].get<std::string>() + " ";
            (all[i].name == "saveStat" ? standard : anonymous).push_back(keys);
        }
        EXPECT_EQ(standard, row.standard);
        EXPECT_EQ(anonymous, row.anonymous);
    }
}

TEST_F(CirrantStatBuffersTest, TheEnvelopesMatchTheGoldens) {
    SignedIn(kBob);
    // An integer, a fraction and, in the anonymous call, a text with a bar in it: the goldens fix
    // how each of them is written in the request.
    auto value = std::make_shared<CirrantDictionary>(R"({"level":3,"ratio":0.5})");
    core.internal_SaveStat("level_up", value, nullptr);
    core.internal_SaveAnonymousStat("anonymous_start", std::make_shared<CirrantValue>("x|y"),
                                    nullptr);
    ASSERT_TRUE(statsPump.RunUntil([&] { return peer.Requests().size() >= 2; }, 300));
    ExpectGolden("saveStat", peer.Texts("saveStat").at(0));
    ExpectGolden("saveAnonymousStat", peer.Texts("saveAnonymousStat").at(0));
}

// No frame is run before the lines are checked, so each refusal has to reach the delegate during
// the call itself. The first call comes while signed out and fails on the user; the other two have
// an empty and a null entry list and fail on the entries.
TEST_F(CirrantStatBuffersTest, RefusalsBeforeAnyRequest) {
    struct Seen : CirrantDelegate {
        void OnSaveStat(bool success, bool anonymous, const ErrorPtr& error,
                        const ContextPtr&) override {
            lines.push_back(std::string(anonymous ? "anonymous " : "standard ") +
                            SignInListener::Outcome(success, error));
        }
        std::vector<std::string> lines;
    };
    auto seen = std::make_shared<Seen>();
    core.RegisterDelegate(seen);
    core.internal_SaveStat("a", nullptr, nullptr);  // signed out
    SignedIn(kBob);
    core.internal_SaveStat(std::make_shared<CirrantArray<CirrantObjectBase>>(), nullptr);
    core.internal_SaveAnonymousStat(nullptr, nullptr);
    EXPECT_EQ(seen->lines, (std::vector<std::string>{"standard fail -2 Invalid User Auth Code.",
                                                     "standard fail -1 Invalid Entries",
                                                     "anonymous fail -1 Invalid Entries"}));
    EXPECT_TRUE(peer.Requests().empty());
}

// While signed out the batch falls due within the 12 s but goes to the stash as one call instead
// of the peer. The log counts as waiting all that time, and only the reply to the replayed call
// ends it. The sign-in has to come before HandleStashedCalls.
TEST_F(CirrantStatBuffersTest, AnAnonymousBatchWaitsInTheStashUntilItIsReplayed) {
    core.SaveAnonymousStat("anonymous_start", nullptr);
    Frames(12);
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(core.StashedCallCount(), 1);
    EXPECT_TRUE(core.Analytics()->Container(1).mWaitingForResponse);
    SignedIn(kBob);
    core.HandleStashedCalls();
    ASSERT_TRUE(RunUntilSent("saveAnonymousStat", 1));
    EXPECT_EQ(Sent("saveAnonymousStat"), (std::vector<std::string>{"anonymous_start "}));
    EXPECT_FALSE(core.Analytics()->Container(1).mWaitingForResponse);
    EXPECT_EQ(File("CirrantAnonymousBuffer.json"), "");
}

// The bar that separates entries must not appear as such inside one. The file therefore must not
// contain "left|", and after the restart there are two entries, not three, with the value
// unchanged.
TEST_F(CirrantStatBuffersTest, AnEntryHoldingABarReadsBackWhole) {
    core.SaveStat("bar", std::make_shared<CirrantValue>("left|right"));
    core.SaveStat("next", nullptr);
    EXPECT_EQ(File("CirrantAnalyticsBuffer.json").find("left|"), std::string::npos);
    Kill();
    const auto& data = core.Analytics()->Container(0).mBuffer.Data();
    ASSERT_EQ(data->count(), 2);
    auto entry = std::dynamic_pointer_cast<CirrantDictionary>(data->objectAtIndex(0));
    EXPECT_EQ(CirrantValue::ToText(entry->cirrantValue("value")), "left|right");
}

TEST_F(CirrantStatBuffersTest, ACutTailIsDroppedAndTheLogGoesOnRecording) {
    core.SaveStat("a", nullptr);
    core.SaveStat("b", nullptr);
    const std::string whole = File("CirrantAnalyticsBuffer.json");
    // Shut down first, so that the running buffers cannot write over the damaged file. The Kill
    // that follows does not save either, and the new run reads the file exactly as it was cut.
    core.Analytics()->Shutdown();
    // Seven characters off the end spoil the entry of "b" and leave "a" whole. Loading drops the
    // damaged entry and also cuts the file back to the text before the bar, so that "c" can be
    // appended cleanly and the next batch is "a c ".
    temp_.Write("data/Cirrant/CirrantAnalyticsBuffer.json", whole.substr(0, whole.size() - 7));
    Kill();
    EXPECT_EQ(core.Analytics()->Container(0).mBuffer.Data()->count(), 1);
    EXPECT_EQ(File("CirrantAnalyticsBuffer.json"), whole.substr(0, whole.find('|')));
    core.SaveStat("c", nullptr);
    SignedIn(kBob);
    ASSERT_TRUE(RunUntilSent("saveStat", 1));
    EXPECT_EQ(Sent("saveStat"), (std::vector<std::string>{"a c "}));
}

TEST_F(CirrantStatBuffersTest, TheDeviceIdentityLastsAndNoSentNumberIsIssuedTwice) {
    const std::string id = CirrantAnalytics::DeviceGUID();
    EXPECT_EQ(CirrantAnalytics::DeviceGUID(), id);
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 0u);
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 1u);
    core.Analytics()->Shutdown();
    CirrantAnalytics::Reset();
    Start();
    EXPECT_EQ(CirrantAnalytics::DeviceGUID(), id);
    // Numbers 0 and 1 were issued before the orderly shutdown, so the new run goes on with 2.
    // Reset cleared the values in memory, which means that both the id and the count came from the
    // file.
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 2u);

    // Numbers stamped into a batch that went out survive a kill.
    SignedIn(kBob);
    // The stamp takes number 3. The kill comes after the batch was sent and saves nothing itself,
    // so the 4 expected afterwards shows that the count was already stored by then.
    auto stamp = CirrantAnalytics::StampDeviceMetadata();
    EXPECT_EQ(stamp->cirrantValue("device_seq_num")->Type(), CirrantObjectBase::IsType::Float);
    EXPECT_EQ(stamp->cirrantValue("event_time")->Type(), CirrantObjectBase::IsType::Float);
    EXPECT_EQ(CirrantValue::ToText(stamp->cirrantValue("device_seq_id")), id);
    core.SaveStat("stamped", stamp);
    ASSERT_TRUE(RunUntilSent("saveStat", 1));
    Kill();
    EXPECT_EQ(CirrantAnalytics::DeviceSequenceID(), 4u);

    // A damaged main copy falls back on the backup.
    core.Analytics()->Shutdown();
    temp_.Write("data/Cirrant/CirrantAnalytic.dat", "\x01");
    // Forgets the identity in memory, so the next call has to read the files and finds the main
    // copy damaged.
    CirrantAnalytics::Reset();
    EXPECT_EQ(CirrantAnalytics::DeviceGUID(), id);
}

// An id is made of the time, a random part and ticks. Two calls in a row can share the time and
// the ticks, so the difference rests on the random part, which moves on with each draw.
TEST_F(CirrantStatBuffersTest, TwoIdsInOneSecondDiffer) {
    EXPECT_NE(CirrantAnalytics::GenerateGUID(), CirrantAnalytics::GenerateGUID());
}

}  // namespace
}  // namespace town::test

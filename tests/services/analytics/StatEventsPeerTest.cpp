// Stat events reach the backend: buffered by the stat log and sent in its "saveStat" batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/core/CirrantInternalProperties.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantSaveStatModule.h"
#include "gamestate/Game.h"
#include "services/analytics/KXJTAnalytics.h"
#include "services/sync/BridgeCallsFixture.h"

namespace town::test {
namespace {

// Puts the stat log between the game's events and the loopback backend, and puts back the
// process-wide settings it changes.
class StatEventsPeerTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        // The buffer size is a static shared with other tests, so the old value is kept for
        // TearDown.
        savedSize_ = CirrantInternalProperties::AnalyticsBufferSize;
        CirrantInternalProperties::AnalyticsBufferSize = 1 << 20;
        CirrantInternalProperties::EnableAnalytics(true);
        core_.RegisterModule(std::make_shared<CirrantSaveStatModule>());
        // The backend's answer to a batch, an empty object, has to be in place before anything is
        // sent. Signing in comes last, when the module and this answer are ready.
        peer_.On("saveStat",
                 [](const peer::ActionPeer::Request&) { return peer::ActionPeer::Json::object(); });
        CirrantAnalytics::Reset();
        SignIn();
    }
    void TearDown() override {
        // The stat log is shut down while the core still holds it, then let go, and the static
        // state is reset before the base fixture takes the connection down.
        if (core_.Analytics()) core_.Analytics()->Shutdown();
        core_.Analytics(nullptr);
        CirrantAnalytics::Reset();
        CirrantInternalProperties::AnalyticsBufferSize = savedSize_;
        BridgeCallsFixture::TearDown();
    }
    int32_t savedSize_ = 0;
};

TEST_F(StatEventsPeerTest, EventsArriveInTheSaveStatBatchInOrder) {
    Game game;
    KXJTAnalytics::LogSessionBegin(game);
    const KXJTAnalytics::ItemObject item("item", "Shed", 12, "buildings");
    // The false argument comes out as "from_inventory":0 together with "from_marketplace":1.
    KXJTAnalytics::LogItemPlacement(game, &item, false, "cancel");
    // The stat log's send step, which the library's frame runs, every tenth of a second.
    ASSERT_TRUE(RunUntil([&] {
        // The stat log may not exist yet, so it is checked on each pass.
        if (core_.Analytics()) core_.Analytics()->Update(0.1f);
        for (const auto& r : peer_.Requests())
            if (r.name == "saveStat") return true;
        return false;
    }));
    // Entries become lines of key, tracking version and data. Reading starts once a first batch
    // has arrived, so both events are expected to have travelled by then.
    std::vector<std::string> sent;
    for (const auto& r : peer_.Requests()) {
        if (r.name != "saveStat") continue;
        for (const auto& entry : r.data["entries"]) {
            const auto& value = entry["value"];
            sent.push_back(entry["key"].get<std::string>() + " " +
                           std::to_string(value["tracking_version"].get<int>()) + " " +
                           value["data"].dump());
        }
    }
    ASSERT_EQ(sent.size(), 2u);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The number
    // after the name is the tracking version: 4 for the session, 5 for the placement.
    EXPECT_EQ(sent[0].rfind("session_begin 4 {\"player\":", 0), 0u) << sent[0];
    EXPECT_NE(sent[1].find(R"("item":{"name":"Shed","id":12,"category":"buildings"},)"
                           R"("from_inventory":0,"from_marketplace":1,"action":"cancel"})"),
              std::string::npos)
        << sent[1];
    EXPECT_EQ(sent[1].rfind("item_placement 5 ", 0), 0u);
}

}  // namespace
}  // namespace town::test

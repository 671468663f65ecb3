// What the moves report as they are accepted: the move and placement hooks of the game's
// analytics, the backend's item placement and the purchase transaction of a store object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "services/analytics/KXAnalytics.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/MoveBuildingFixture.h"
#include "session/modes/MoveBuildingInEdit.h"
#include "session/modes/MoveBuildingInPlacement.h"
#include "support/AnalyticsRecord.h"
#include "support/CatalogSheetRows.h"

namespace town::test {
namespace {

// The move and placement hooks, as text.
class RecordingMoves : public KXAnalytics {
  public:
    // Keeps a reference to the caller's list, which therefore has to outlive this object. The
    // fixture owns the list and drops the session's pointer to the recorder in TearDown.
    explicit RecordingMoves(std::vector<std::string>& log) : events_(log) {}
    // The flags are appended as words, so a plain house for 25 gives "placement House 25" and a
    // decoration for 4 jelly gives "placement House 4 decoration premium".
    void LogPlacement(const std::string& name, int32_t cost, bool decoration, bool premium, int32_t,
                      float) override {
        events_.push_back("placement " + name + " " + std::to_string(cost) +
                          (decoration ? " decoration" : "") + (premium ? " premium" : ""));
    }
    void LogPlacementFromInventory(const std::string& name, int32_t) override {
        events_.push_back("from inventory " + name);
    }
    void LogMoveObject(const std::string& name, float distance, int32_t, float) override {
        // The distance is written with six decimals, so a move of three cells reads "move House
        // 3.000000".
        events_.push_back("move " + name + " " + std::to_string(distance));
    }

  private:
    std::vector<std::string>& events_;
};

// Adds a priced catalogue and a recording analytics object to the small town, so that one accept
// can be checked from two sides: the hooks the game calls, in reports_, and what reaches the
// backend and the event analytics, through Sent.
class MoveBuildingReportsTest : public MoveBuildingFixture {
  protected:
    void SetUp() override {
        MoveBuildingFixture::SetUp();
        session_.Analytics = std::make_shared<RecordingMoves>(reports_);
        // The store's prices: a house for gold, a decoration for jelly.
        ItemRow house{7};
        house.costGold = 25;
        ItemRow decoration{2001};
        decoration.costGold = -1;
        decoration.costJelly = 4;
        AddSheet("ItemCategories", CategoriesText({{"buildings"}}));
        AddSheet("ItemIdentities", ItemsText({house, decoration}));
        // The sheets must be loaded before the catalogue is built from the database; a failed load
        // ends the setup here.
        ASSERT_TRUE(Load());
        game_.catalog = std::make_shared<Catalog>(db_);
    }
    void TearDown() override {
        // Released before the base fixture takes the world down, in reverse of the order of setup.
        game_.catalog.reset();
        session_.Analytics.reset();
        MoveBuildingFixture::TearDown();
    }
    void Accept() { Session::AcceptPlacementControl(nullptr).Click(session_); }
    // The keys of the backend stats and the names of the event-analytics events, in order.
    static std::vector<std::string> Sent(const AnalyticsRecord& record) {
        // Cuts each entry at its first space and keeps the name; an entry without a space is kept
        // whole. Backend stats are listed before events, so the result gives no order between the
        // two kinds.
        std::vector<std::string> sent;
        for (const std::string& stat : record.StatData())
            sent.push_back("backend " + stat.substr(0, stat.find(' ')));
        for (const std::string& event : AnalyticsRecord::Events())
            sent.push_back("events " + event.substr(0, event.find(' ')));
        return sent;
    }

    std::vector<std::string> reports_;
};

TEST_F(MoveBuildingReportsTest, AnAcceptedMoveReportsWhatWasMovedOrPlaced) {
    // In the moved row the finger at (47, 103) takes the house from (20, 20) to (20, 80). That is
    // 60 units over 20-unit tiles, the 3 cells of the report; an unmoved house reports nothing.
    struct Case {
        std::string name;
        std::string from;  // "town" (an edit move), "store" or "inventory" (a placement)
        bool moved;
        int32_t did;  // of the placed object
        std::vector<std::string> reports;
        std::vector<std::string> sent;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"edit move, unmoved",        "town",      false, 7,    {},                                       {}},
        {"edit move, 3 cells",        "town",      true,  7,    {"move House 3.000000"},                  {}},
        {"bought for gold",           "store",     true,  7,    {"placement House 25"},                   {"backend item_placement", "events transaction"}},
        {"a decoration for jelly",    "store",     true,  2001, {"placement House 4 decoration premium"}, {"backend item_placement", "events transaction"}},
        {"from the inventory",        "inventory", true,  7,    {"from inventory House"},                 {"backend item_placement"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports_.clear();
        AnalyticsRecord record;
        if (c.from == "town") {
            Session::MoveBuildingInEdit edit;
            game_.selected = house_;
            edit.OnEnter(session_);
            // The finger is down since the long press that picked the house up.
            if (c.moved) Touch(edit, Type::TOUCH_MOVE, {47, 103});
            Touch(edit, Type::TOUCH_END, house_->PositionCenter());
            Accept();
            edit.OnLeave(session_);
        } else {
            // The placement learns where its object came from by this flag and the FromInventory
            // response, so both are settled before OnEnter. The flag is written on every
            // placement, which also clears it after a store row.
            session_.properties->cameFromMarketplace = c.from == "store";
            if (c.from == "inventory") session_.AddAsyncResponse("FromInventory", Value(true));
            auto print = BuildingPrint(60);
            print->Invariable().SetItem("did", c.did);
            // The row's name makes the identity unique. The spot at y = 160 is clear of the house,
            // which the earlier row left on y 80 to 120, and x stays below 120, where the bought
            // land ends.
            Simulated& placed =
                Add(print, "placed-" + c.name, {c.from == "store" ? 20.0f : 70.0f, 160});
            game_.selected = &placed;
            Session::MoveBuildingInPlacement placement;
            placement.OnEnter(session_);
            Accept();
            placement.OnLeave(session_);
            if (c.from == "store") world_->RemoveSimulated(placed);
        }
        // Empties the queue of mode changes, so this row's requests do not reach the next.
        session_.ProcessStateChanges();
        EXPECT_EQ(reports_, c.reports);
        EXPECT_EQ(Sent(record), c.sent);
        if (c.from != "town") {
            const auto placement = record.LastStat("item_placement");
            ASSERT_TRUE(placement);
            // The two fields are matched as one piece of compact text, so they must stand side by
            // side in this order, with exactly one of them set.
            EXPECT_EQ(AnalyticsRecord::Compact(*placement)
                              .find(c.from == "inventory"
                                        ? R"("from_inventory":1,"from_marketplace":0)"
                                        : R"("from_inventory":0,"from_marketplace":1)") !=
                          std::string::npos,
                      true);
        }
    }
}

}  // namespace
}  // namespace town::test

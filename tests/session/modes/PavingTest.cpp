// The paving mode over the moving modes' small town: what each sequence of taps lays, lifts,
// pays, plays and records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "gamestate/actions/PaveAction.h"
#include "session/modes/MoveBuildingFixture.h"
#include "session/modes/Paving.h"
#include "world/grid/TerrainType.h"

namespace town::test {

namespace {

// The fixture gives the mode a real resource manager and the small town's terrain, but replaces
// the world's hook for state changes. Records therefore land in a list that the tests can inspect.
class PavingTest : public MoveBuildingFixture {
  protected:
    void SetUp() override {
        MoveBuildingFixture::SetUp();
        // Premium (2) and soft (3) currency and the player's level (4).
        AddSheet("Resources", std::string(kResourceColumns) + kJellyRow +
                                  "1,3,-1,Coins,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,"
                                  "soft_currency,n/a,-1,-1\n"
                                  "2,4,-1,Level,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,level,"
                                  "n/a,-1,-1\n");
        // The sheet has to be added before this load, and the resource manager is built from the
        // loaded database after it.
        ASSERT_TRUE(Load());
        game_.resourceManager = std::make_shared<ResourceManager>(&session_, db_);
        // The empty deleter makes this a borrowed pointer: terrain_ remains the owner, and
        // dropping the game's copy frees nothing.
        game_.terrain = std::shared_ptr<Terrain>(terrain_.get(), [](Terrain*) {});
        world_->ModifyGameState = [this](const std::shared_ptr<PersistedTriggerableAction>& a) {
            // An action of another type is stored as null instead of being dropped, so it still
            // counts in the list's size and fails the check on the record.
            paved_.push_back(std::dynamic_pointer_cast<PaveAction>(a));
        };
    }
    // The borrowed terrain and the resource manager are released before the base class tears down
    // what they refer to.
    void TearDown() override {
        game_.terrain.reset();
        game_.resourceManager.reset();
        MoveBuildingFixture::TearDown();
    }

    int32_t Coins() const { return game_.resourceManager->Query(ResourceManager::SOFT_CURRENCY); }
    // A tile with no terrain type counts as not being a path.
    bool IsPath(int32_t row, int32_t col) const {
        const TerrainType* type = terrain_->GetTerrainType(GridPosition(row, col));
        return type && type->IsPath();
    }
    // The tile's centre.
    static Vector2 Tile(int32_t row, int32_t col) { return Vector2(col * 20 + 10, row * 20 + 10); }
    // The soft-currency amount of a record's cost; 0 when it names none.
    static int32_t RecordedCoins(const PaveAction& action) {
        // Key "3" is the soft currency's id from the sheet above. A positive amount is money spent
        // and a negative one money returned.
        const DictPtr cost = action.ToDict()->Get("cost").AsDictionary();
        return cost && cost->ContainsKey("3") ? cost->Get("3").AsInt32() : 0;
    }
    // A cost may have no amount map at all, or a map without this currency; both read as 0.
    static int32_t SoftOf(const CostPtr& cost) {
        const AmountMapPtr& amounts = cost->ResourceAmounts();
        if (!amounts) return 0;
        const auto found = amounts->find(ResourceManager::SOFT_CURRENCY);
        return found == amounts->end() ? 0 : found->second;
    }

    // One mode object serves every case in the table, so each visit must leave nothing behind for
    // the next.
    Session::Paving mode_;
    std::vector<std::shared_ptr<PaveAction>> paved_;
};

// Each row is a whole visit: prepare the ground and the balance, enter, tap, leave, then compare
// balance, sounds, paths and the record.
TEST_F(PavingTest, EachSequenceOfTapsPaysPlaysAndRecordsOnce) {
    struct Tap {
        int32_t row, col;
    };
    struct Case {
        const char* name;
        std::vector<Tap> oldPaths;  // laid before the visit
        std::vector<Tap> debris;
        int32_t coins;
        bool free;
        std::vector<Tap> taps;
        int32_t coinsAfter;
        std::vector<std::string> sounds;
        std::vector<Tap> pathsAfter;
        // One record on leave with that many tiles and that soft-currency total, or none.
        bool recorded;
        size_t recordedTiles;
        int32_t recordedCoins;
        // Read while the visit is still open. Its sign follows spending: 15 after laying three
        // tiles, -10 after lifting two old ones.
        int32_t totalBeforeLeave;
    };
    // A tile costs 5 and lifting one returns 5. Laying three takes 100 to 85, and laying then
    // lifting one tile nets 0 and leaves no record. With 4 coins the tap is refused with "Cancel",
    // while unpurchased ground gives no sound at all. Free placement lays even on debris and still
    // records its two tiles, at no cost.
    const std::vector<Case> cases = {
        {"lay 3",
         {},
         {},
         100,
         false,
         {{4, 0}, {4, 1}, {4, 2}},
         85,
         {"PlacePavement", "PlacePavement", "PlacePavement"},
         {{4, 0}, {4, 1}, {4, 2}},
         true,
         3,
         15,
         15},
        {"lay and lift the same tile",
         {},
         {},
         100,
         false,
         {{4, 0}, {4, 0}},
         100,
         {"PlacePavement", "RemovePavement"},
         {},
         false,
         0,
         0,
         0},
        {"lift 2 old paths",
         {{4, 0}, {4, 1}},
         {},
         0,
         false,
         {{4, 0}, {4, 1}},
         10,
         {"RemovePavement", "RemovePavement"},
         {},
         true,
         2,
         -10,
         -10},
        {"a debris tile", {}, {{4, 0}}, 100, false, {{4, 0}}, 100, {"Cancel"}, {}, false, 0, 0, 0},
        {"short of money", {}, {}, 4, false, {{4, 0}}, 4, {"Cancel"}, {}, false, 0, 0, 0},
        {"unpurchased ground", {}, {}, 100, false, {{7, 7}}, 100, {}, {}, false, 0, 0, 0},
        {"debug free placement",
         {},
         {{4, 1}},
         0,
         true,
         {{4, 0}, {4, 1}},
         0,
         {"PlacePavement", "PlacePavement"},
         {{4, 0}, {4, 1}},
         true,
         2,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ChangePath flips a tile between path and bare ground, so the same call lays the old
        // paths here and clears the ground after the case.
        for (const Tap& t : c.oldPaths)
            ASSERT_TRUE(terrain_->ChangePath(GridPosition(t.row, t.col)));
        std::vector<Simulated*> debris;
        for (const Tap& t : c.debris) {
            auto print = Print(EntityType::DEBRIS, {{"footprint", BoxValue(20, 20)}});
            // Debris is placed by the tile's corner, while taps aim at its centre: for row 4,
            // column 1 that is (20, 80) against (30, 90).
            debris.push_back(&Add(print, "debris", Vector2(t.col * 20.0f, t.row * 20.0f)));
        }
        world_->Scene()->OnUpdate(world_->GetSimulateds());
        // Adding the difference sets the balance exactly, whatever the last case left. After the
        // first case's 85, the second adds 15 to start from 100.
        game_.resourceManager->Add(ResourceManager::SOFT_CURRENCY, c.coins - Coins(), game_);
        FreePlacement(c.free);
        // Both lists are emptied just before entry, so they hold only what this visit plays and
        // records.
        played_.clear();
        paved_.clear();

        mode_.OnEnter(session_);
        for (const Tap& t : c.taps) Touch(mode_, Type::TAP, Tile(t.row, t.col));
        EXPECT_EQ(SoftOf(mode_.totalCost), c.totalBeforeLeave);
        if (c.free) {
            // SoftOf gives 0 for an absent amount and for a stored zero alike. This check is
            // stricter: a free visit must put no entry in the total for any currency.
            const AmountMapPtr& total = mode_.totalCost->ResourceAmounts();
            EXPECT_TRUE(!total || total->empty());
        }
        mode_.OnLeave(session_);

        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(played_, c.sounds);
        for (const Tap& t : c.pathsAfter)
            EXPECT_TRUE(IsPath(t.row, t.col)) << t.row << "," << t.col;
        // The count must stop the test if it is wrong, because the first record is read next.
        ASSERT_EQ(paved_.size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            ASSERT_TRUE(paved_[0]);
            EXPECT_EQ(paved_[0]->Path().size(), c.recordedTiles);
            EXPECT_EQ(RecordedCoins(*paved_[0]), c.recordedCoins);
        }
        // Leaving empties the working list even when the visit produced no record.
        EXPECT_TRUE(mode_.workingList.empty());

        // The next case starts from bare ground.
        for (int32_t row = 0; row < 12; ++row)
            for (int32_t col = 0; col < 12; ++col)
                if (IsPath(row, col)) terrain_->ChangePath(GridPosition(row, col));
        for (Simulated* d : debris) world_->RemoveSimulated(*d);
        // The last case turns free placement on, so it is switched off again here for whatever
        // runs after the loop.
        FreePlacement(false);
    }
}

// The money suffices and the tile is one that a tap can pave, so only the touch type can explain
// why nothing is laid, played or recorded.
TEST_F(PavingTest, OnlyATapCounts) {
    game_.resourceManager->Add(ResourceManager::SOFT_CURRENCY, 100, game_);
    mode_.OnEnter(session_);
    for (Type type : {Type::TOUCH_BEGIN, Type::TOUCH_MOVE, Type::TOUCH_END})
        Touch(mode_, type, Tile(4, 0));
    EXPECT_FALSE(IsPath(4, 0));
    EXPECT_TRUE(played_.empty());
    mode_.OnLeave(session_);
    EXPECT_TRUE(paved_.empty());
}

// A pause or quit saves the game while the visit goes on: what was paid so far is recorded
// first, so the save and the live game agree, and leaving records only what came after.
TEST_F(PavingTest, ASaveMidVisitRecordsWhatWasPaidSoFar) {
    game_.resourceManager->Add(ResourceManager::SOFT_CURRENCY, 100, game_);
    mode_.OnEnter(session_);
    Touch(mode_, Type::TAP, Tile(4, 0));
    Touch(mode_, Type::TAP, Tile(4, 1));
    // The save hands over one record for both tiles, 2 x 5 = 10, and empties the working list
    // while the mode stays entered.
    mode_.BeforeSuspendSave(session_);
    ASSERT_EQ(paved_.size(), 1u);
    EXPECT_EQ(paved_[0]->Path().size(), 2u);
    EXPECT_EQ(RecordedCoins(*paved_[0]), 10);
    EXPECT_TRUE(mode_.workingList.empty());

    // Lifting a tile laid before the save is a change of its own now.
    Touch(mode_, Type::TAP, Tile(4, 0));
    // Had the list kept the first tile, laying and lifting it would have cancelled out. Instead
    // leaving adds a second record with one tile and -5.
    mode_.OnLeave(session_);
    ASSERT_EQ(paved_.size(), 2u);
    EXPECT_EQ(paved_[1]->Path().size(), 1u);
    EXPECT_EQ(RecordedCoins(*paved_[1]), -5);
    // The balance agrees with the two records: 100 - 10 + 5 = 95.
    EXPECT_EQ(Coins(), 95);
}

}  // namespace

}  // namespace town::test

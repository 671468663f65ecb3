// Expansion slots: the slot sheets, offers, prices, signs, outlines, taps and the land grants.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/Game.h"
#include "gamestate/actions/NewExpansionAction.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/LineRenderer.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/Random.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "services/store/Config.h"
#include "support/AnalyticsRecord.h"
#include "support/EntityManagerStateGuard.h"
#include "support/TerrainFixture.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CommandRouter.h"

namespace town {
namespace {

using platform::LogLevel;
using platform::Vector3;

// One row of "TerrainSlots"; "n/a" is an empty text cell.
struct SlotRow {
    // Rows that share this id describe one slot. The sheet gives each row its own "i_id" as well,
    // so a repeated did is legal input.
    int did;
    // Sector indices count from 0, and a row of -1 contributes no sector to the slot.
    int sectorRow;
    int sectorCol;
    // The tier multiplies the list price. It plays no part once jelly or gold gives the slot a
    // price of its own.
    int tier = 1;
    // The sign's place in grid cells of 20 world units: row 2, column 9 stands at x = 180, y = 40.
    int signRow = 0;
    int signCol = 0;
    int boardwalk = 0;
    int jelly = 0;
    int gold = 0;
    // Each corner is "row|column" in sectors of 120 world units, so "1|2" becomes the point (240,
    // 120, 0).
    std::vector<std::string> corners = {"n/a", "n/a", "n/a", "n/a"};
    // Ids of the slots that must be bought first, separated by "|".
    std::string required = "n/a";
};

// One row of "DebrisPlacement" or "LandmarkPlacement".
struct PlacementRow {
    int slot;
    int did;
    std::string label;
    // Column and row of the object's place: x = 280, y = 40 is read back as GridPosition(40, 280),
    // which takes the row first.
    int x;
    int y;
};

// Builds the sheet as CSV text under two heading lines, the typed column names and a line of short
// names. Neither counts as data, so an empty vector gives a sheet that loads as having no rows.
std::string SlotSheet(const std::vector<SlotRow>& rows) {
    std::string text =
        "i_id,i_did,i_sector row,i_sector column,i_cost multiplier,i_row,i_column,"
        "i_is boardwalk,i_cost jelly,i_cost gold,s_outline corner 1,s_outline corner 2,"
        "s_outline corner 3,s_outline corner 4,s_required slots\n"
        "row,slot,sr,sc,tier,r,c,bw,jelly,gold,c1,c2,c3,c4,req\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SlotRow& r = rows[i];
        // The values must follow the order of the heading's columns. Nothing is quoted, so a text
        // cell must hold no comma; lists inside a cell use "|" instead.
        text += std::to_string(i) + "," + std::to_string(r.did) + "," +
                std::to_string(r.sectorRow) + "," + std::to_string(r.sectorCol) + "," +
                std::to_string(r.tier) + "," + std::to_string(r.signRow) + "," +
                std::to_string(r.signCol) + "," + std::to_string(r.boardwalk) + "," +
                std::to_string(r.jelly) + "," + std::to_string(r.gold);
        for (const std::string& corner : r.corners) text += "," + corner;
        text += "," + r.required + "\n";
    }
    return text;
}

// Serves both placement sheets, which differ just in the name of the object id column: "debris
// did" or "landmark did".
std::string PlacementSheet(const std::string& didColumn, const std::vector<PlacementRow>& rows) {
    std::string text = "i_id,i_slot did,i_" + didColumn +
                       ",s_label,i_position x,i_position y\nrow,slot,did,label,x,y\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlacementRow& r = rows[i];
        text += std::to_string(i) + "," + std::to_string(r.slot) + "," + std::to_string(r.did) +
                "," + r.label + "," + std::to_string(r.x) + "," + std::to_string(r.y) + "\n";
    }
    return text;
}

// A world atlas holding the for-sale sign's frame.
std::string SignAtlas() {
    return "{\"frames\": {\"RealtySign.png\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": 32, \"h\": "
           "64}, \"rotated\": false, \"trimmed\": false, \"spriteSize\": {\"x\": 0, \"y\": 0, "
           "\"w\": 32, \"h\": 64}, \"sourceSize\": {\"w\": 32, \"h\": 64}}}, \"meta\": {\"image\": "
           "\"world.png\", \"name\": \"world\", \"premultipliedAlpha\": false, \"scale\": \"1\", "
           "\"size\": {\"w\": 64, \"h\": 64}}}";
}

// A tap along the camera's view straight at a world point.
platform::Ray TapAt(Vector3 point) {
    // The ray starts 1000 units back from the point along the normalized view direction, so it
    // passes exactly through the point whatever the camera's angle is.
    const Vector3 direction = KXCamera::CameraDirectionDefinition().normalized();
    return platform::Ray(point - direction * 1000.0f, direction);
}

// Keeps the order of the input, so a test can check the order as well as the contents.
std::vector<int32_t> Ids(const std::vector<TerrainSlotPtr>& slots) {
    std::vector<int32_t> ids;
    for (const TerrainSlotPtr& slot : slots) ids.push_back(slot->Id());
    return ids;
}

// The soft-currency amount of a cost, none when it lists none.
std::optional<int32_t> Gold(const CostPtr& cost) {
    // Key 3 is the soft currency. Returning an empty optional keeps "not listed" apart from a
    // listed amount of 0.
    auto found = cost->ResourceAmounts()->find(3);
    if (found == cost->ResourceAmounts()->end()) return std::nullopt;
    return found->second;
}

// Builds terrains from slot rows written in the test and gives them a game, a simulation and an
// engine to act on. Several of the things touched are global (textures, random generator, config
// paths, database), so SetUp saves or clears them and TearDown puts them back.
class ExpansionSlotTest : public test::TerrainFixture {
  protected:
    // No test defines a slot 999, so this row makes a placement sheet non-empty without adding an
    // object to a slot.
    static inline const PlacementRow kNowhere{999, 1, "n/a", 0, 0};

    void SetUp() override {
        TerrainFixture::SetUp();
        // The texture table is shared by the whole process. Clearing it first leaves the sign's
        // frame as its one source of entries before the sign prototype is made.
        ZNTextureLibrary::textures.clear();
        atlas_ = Quen::TextureAtlas::LoadJsonAtlas(SignAtlas());
        atlas_->AddAllTextureCoords(ZNTextureLibrary::textures);
        TerrainSlot::MakeRealtySignPrototype(nullptr);
        platform::EventAnalyticsService::Reset();
        // Saved by value, so a test may reseed the shared generator and later tests still get the
        // sequence they would have had.
        savedRandom_ = platform::Random::Shared();
        savedBlueprintPaths_ = Config::BLUEPRINT_DIRECTORY_PATH;
        savedDatabase_ = DatabaseManager::Instance();

        // The smallest game state the tests need: a farm with empty resource and expansion lists,
        // and a play time of zero. Tests that confirm a purchase look for their changes in "farm".
        game_.gameState = Json::Parse(R"({"farm": {"resources": [], "expansions": []},)"
                                      R"( "playtime": {"time_at": 0, "last": 0}})")
                              .AsDictionary();
        simulation_ = std::make_shared<Simulation>();
        // Recorded actions land in records_ instead of a save buffer. The callback captures the
        // fixture, so the simulation must not outlive it.
        simulation_->RecordAction = [this](const auto& action) { records_.push_back(action); };
        game_.simulation = simulation_;
    }
    void TearDown() override {
        // The game and the fixture each hold a reference to the simulation; it is released only
        // when both have let go.
        game_.simulation.reset();
        game_.entities.reset();
        simulation_.reset();
        // The random grant test turns this static switch on, and it would otherwise stay on for
        // the tests that follow.
        CommandRouter::DEBUG_LOG_COMMANDS = false;
        DatabaseManager::Instance() = savedDatabase_;
        Config::BLUEPRINT_DIRECTORY_PATH = savedBlueprintPaths_;
        platform::Random::Shared() = savedRandom_;
        platform::EventAnalyticsService::Reset();
        OrvelGameResources::Reset();
        engine_->Shutdown();
        ZNTextureLibrary::textures.clear();
        TerrainFixture::TearDown();
    }

    // A terrain of 3 x 2 sectors with the list prices, over the three slot sheets. A sheet
    // named in omit is left out of the database. An empty placement sheet fails the slot load,
    // so placements default to one row on a slot that does not exist.
    std::unique_ptr<Terrain> Build(const std::vector<SlotRow>& slots,
                                   const std::vector<PlacementRow>& debris = {kNowhere},
                                   const std::vector<PlacementRow>& landmarks = {kNowhere},
                                   const std::vector<int>& prices = {500, 1500, 4000},
                                   const std::string& omit = "") {
        Layout layout;
        layout.width = 3;
        layout.height = 2;
        layout.prices = prices;
        AddStandardSheets(layout);
        // A value of omit that matches none of the three names, such as "" or "emptyDebris",
        // leaves no sheet out.
        if (omit != "TerrainSlots") AddSheet("TerrainSlots", SlotSheet(slots));
        if (omit != "DebrisPlacement")
            AddSheet("DebrisPlacement", PlacementSheet("debris did", debris));
        if (omit != "LandmarkPlacement")
            AddSheet("LandmarkPlacement", PlacementSheet("landmark did", landmarks));
        auto terrain = MakeTerrain();
        // The game borrows the terrain: the deleter does nothing, so the returned unique_ptr
        // remains the one owner. A test must hold that pointer for as long as it uses game_ with
        // the terrain.
        game_.terrain = std::shared_ptr<Terrain>(terrain.get(), [](Terrain*) {});
        return terrain;
    }

    // The reference points into an object held by the terrain, so it must not be used after the
    // terrain is gone.
    static TerrainSlot& Slot(Terrain& terrain, int32_t id) {
        return *terrain.ExpansionSlots().at(id);
    }

    // The records of the simulation's record callback, as dictionaries.
    std::vector<std::string> RecordedJson() const {
        // Written out as text, a whole record including its key order can be compared in one
        // expectation.
        std::vector<std::string> json;
        for (const auto& record : records_) json.push_back(Json::Write(record->ToDict()));
        return json;
    }

    // Must stay declared before engine_: members are initialized in order of declaration, and the
    // engine is constructed from this clock.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
    std::shared_ptr<Quen::TextureAtlas> atlas_;
    platform::Random savedRandom_;
    // Optional because the configured path list may be unset, and that state has to be restored
    // too.
    std::optional<std::vector<std::string>> savedBlueprintPaths_;
    DatabaseManager savedDatabase_;
    Game game_;
    std::shared_ptr<Simulation> simulation_;
    // Filled by the RecordAction callback in the order the actions are recorded.
    std::vector<std::shared_ptr<PersistedActionBuffer::PersistedAction>> records_;
    BillboardDelegate billboard_ = &KXCamera::BillboardDefinition;
};

TEST_F(ExpansionSlotTest, SheetRowsOfOneIdMakeOneSlotFromItsFirstRow) {
    // The middle entry of the required list is no number and is dropped, and the blank before 3 is
    // tolerated, which leaves 1 and 3.
    SlotRow first{5, 1, 2, 2, 4, 7, 0, 0, 300, {"0|0", "0|2", "1|2", "n/a"}, "1|x| 3"};
    // Differs from the first row in tier, sign place, boardwalk flag, price, corners and required
    // ids, so a value taken from the wrong row would show. Just its sector, (1, 3), is added to
    // the slot.
    SlotRow second{5, 1, 3, 9, 8, 8, 1, 0, 900, {"1|1", "n/a", "n/a", "n/a"}, "2"};
    SlotRow other{3, 0, 0};
    SlotRow sectorless{3, -1, 0};
    auto terrain = Build({first, other, second, sectorless},
                         {{5, 301, "d-1", 280, 40}, {99, 302, "lost", 1, 1}, {5, 302, "n/a", 3, 4}},
                         {{5, 401, "l-1", 300, 120}});

    // Slots keep the order in which their ids first appear in the sheet, here 5 before 3, and are
    // not sorted by id. Tap handling depends on this order.
    std::vector<int32_t> order;
    for (const auto& [id, slot] : terrain->ExpansionSlots()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int32_t>{5, 3}));

    const TerrainSlot& slot = Slot(*terrain, 5);
    EXPECT_EQ(slot.Sectors(), (std::vector<GridPosition>{{1, 2}, {1, 3}}));
    EXPECT_EQ(slot.Tier(), 2);
    EXPECT_EQ(slot.position, GridPosition(4, 7));
    EXPECT_FALSE(slot.IsBoardwalk());
    // The jelly price of 0 is left out of the cost instead of being listed as a zero amount.
    EXPECT_EQ(Json::Write(slot.cost->ToDict()), R"({"3":300})");
    EXPECT_EQ(slot.outlinePoints, (std::vector<Vector3>{{0, 0, 0}, {240, 0, 0}, {240, 120, 0}}));
    EXPECT_EQ(slot.requiredSlots, (std::vector<int32_t>{1, 3}));
    // The row with sector row -1 adds nothing, so slot 3 keeps the single sector of its other row.
    EXPECT_EQ(Slot(*terrain, 3).Sectors(), (std::vector<GridPosition>{{0, 0}}));

    // Debris and landmarks in sheet order; the row of an unknown slot is skipped silently and
    // "n/a" is no label.
    ASSERT_EQ(slot.debris.size(), 2u);
    EXPECT_EQ(slot.debris[0].did, 301);
    // The sheet's x = 280, y = 40 arrives as row 40, column 280.
    EXPECT_EQ(slot.debris[0].position, GridPosition(40, 280));
    EXPECT_EQ(slot.debris[0].id, Identity("d-1"));
    EXPECT_FALSE(slot.debris[1].id.has_value());
    ASSERT_EQ(slot.landmarks.size(), 1u);
    EXPECT_EQ(slot.landmarks[0].position, GridPosition(120, 300));
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(ExpansionSlotTest, MalformedCornersAndRequiredIdsAreSkipped) {
    SlotRow row{1, 0, 0};
    // Three parts, a letter and a single number are each rejected. The last corner is valid:
    // blanks are trimmed and a negative column is allowed, so row 1, column -1 gives x = -120, y =
    // 120.
    row.corners = {"1|2|3", "a|1", "2", " 1 | -1 "};
    // The letter and the two empty parts are dropped, and 4 survives.
    row.required = "x|4||";
    auto terrain = Build({row});
    EXPECT_EQ(Slot(*terrain, 1).outlinePoints, (std::vector<Vector3>{{-120, 120, 0}}));
    EXPECT_EQ(Slot(*terrain, 1).requiredSlots, (std::vector<int32_t>{4}));
}

TEST_F(ExpansionSlotTest, AFailedSheetLeavesTheTerrainWithoutSlots) {
    struct Case {
        // Name of the sheet to leave out, or the marker "emptyDebris", which matches no sheet and
        // instead asks for a debris sheet without rows.
        std::string omit;
        bool emptySlots;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"TerrainSlots", false, {"Cannot find database with sheet name: TerrainSlots"}},
        {"", true, {"No rows in sheet name: TerrainSlots"}},
        {"DebrisPlacement", false, {"Cannot find database with sheet name: DebrisPlacement"}},
        {"LandmarkPlacement", false, {"Cannot find database with sheet name: LandmarkPlacement"}},
        // A failure at "DebrisPlacement" leaves "LandmarkPlacement" unread.
        {"emptyDebris", false, {"No rows in sheet name: DebrisPlacement"}},
    };
    for (const Case& c : cases) {
        // Each pass builds its own set of sheets, so the ones listed by the pass before are
        // dropped first.
        listed_.clear();
        // The errors are compared as a complete list, so lines from the previous case would make
        // the next one fail.
        log_.ClearLines();
        const std::vector<PlacementRow> debris =
            c.omit == "emptyDebris" ? std::vector<PlacementRow>{} : std::vector{kNowhere};
        // The landmark rows are empty in these cases. Where that sheet is present, reading on
        // after an earlier failure would log a second error and break the exact comparison.
        auto terrain =
            Build(c.emptySlots ? std::vector<SlotRow>{} : std::vector<SlotRow>{{1, 0, 0}}, debris,
                  {}, {500}, c.omit);
        // Slots already read from a good "TerrainSlots" sheet are not kept when a placement sheet
        // fails.
        EXPECT_TRUE(terrain->ExpansionSlots().empty()) << c.omit;
        EXPECT_EQ(log_.Texts(LogLevel::Error), c.errors) << c.omit;
    }
}

TEST_F(ExpansionSlotTest, ListPriceFollowsTheBoughtCountAndTheTier) {
    struct Case {
        int tier;
        int bought;
        std::optional<int32_t> gold;
    };
    // With list prices 100, 250 and 500, the bought count is the index and the tier the factor:
    // two bought at tier 2 cost 500 * 2 = 1000, one bought at tier 3 costs 250 * 3 = 750. Seven
    // bought runs past the list and stays at its last price. Tier 0 costs nothing.
    const std::vector<Case> cases = {
        {2, 2, 1000}, {2, 7, 1000}, {1, 0, 100}, {3, 1, 750}, {0, 1, std::nullopt}};
    for (const Case& c : cases) {
        listed_.clear();
        SlotRow row{20, 0, 0};
        row.tier = c.tier;
        auto terrain = Build({row}, {kNowhere}, {kNowhere}, {100, 250, 500});
        // Ids from 100 upwards belong to no slot of the terrain; the price depends on how many ids
        // are in the set, not on which.
        for (int i = 0; i < c.bought; ++i) terrain->purchasedSlots.insert(100 + i);
        CostPtr price = terrain->GetExpansionCost(Slot(*terrain, 20));
        EXPECT_EQ(Gold(price), c.gold) << "tier " << c.tier << " bought " << c.bought;
        // A tier of 0 gives a cost without entries, not one with an amount of 0.
        EXPECT_EQ(price->ResourceAmounts()->size(), c.gold ? 1u : 0u);
    }
}

TEST_F(ExpansionSlotTest, ADescriptionWithoutTierOrSignPlaceIsRefusedNamingTheSlot) {
    for (const char* missing : {"tier", "row", "col"}) {
        // A key that holds null must be refused just like a key that is absent, with the same
        // message.
        for (bool null : {false, true}) {
            SCOPED_TRACE(std::string(missing) + (null ? " null" : " absent"));
            auto data = Json::Parse(R"({"did": 12, "tier": 1, "row": 2, "col": 3, "sectors": []})")
                            .AsDictionary();
            if (null) {
                data->Set(missing, Value());
            } else {
                data->Remove(missing);
            }
            try {
                TerrainSlot slot(data);
                // Reached only if the constructor accepts the description; the expected path
                // leaves through the exception. Reading the tier puts the value it settled on into
                // the failure text.
                ADD_FAILURE() << "the slot was made with tier " << slot.Tier();
            } catch (const FormatException& e) {
                EXPECT_EQ(e.Message(), "Expansion slot 12 has no \"" + std::string(missing) + "\"");
            }
        }
    }
}

TEST_F(ExpansionSlotTest, AnOwnPriceIsPaidAsItIsAndHandedOutAsACopy) {
    SlotRow row{4, 0, 0};
    // A tier other than 1 would show up in the result if it were applied: 300 would become 900.
    row.tier = 3;
    row.gold = 300;
    row.jelly = 7;
    auto terrain = Build({row});
    TerrainSlot& slot = Slot(*terrain, 4);
    // The second pass raises the bought count to 5, which would move a list price but must leave
    // the slot's own price alone.
    for (int bought : {0, 5}) {
        for (int i = 0; i < bought; ++i) terrain->purchasedSlots.insert(100 + i);
        CostPtr price = terrain->GetExpansionCost(slot);
        EXPECT_EQ(Json::Write(price->ToDict()), R"({"2":7,"3":300})") << bought;
        // Changing what was handed out leaves the slot's price alone.
        (*price->ResourceAmounts())[3] = 1;
        // The amount of 1 written into the returned cost must not reach the slot, or one caller
        // could change the price for the next.
        EXPECT_EQ(Json::Write(slot.cost->ToDict()), R"({"2":7,"3":300})");
    }
}

TEST_F(ExpansionSlotTest, WithoutOwnOrListPriceThePriceIsAnArgumentError) {
    // The slot has neither jelly nor gold and the price list is empty, so there is nothing to
    // derive a price from.
    auto terrain = Build({{4, 0, 0}}, {kNowhere}, {kNowhere}, {});
    try {
        terrain->GetExpansionCost(Slot(*terrain, 4));
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "No list price for expansion slot 4");
    }
}

TEST_F(ExpansionSlotTest, ASlotWithAnUnboughtRequiredSlotIsNotOffered) {
    SlotRow open{1, 0, 0};
    open.signRow = 2;
    open.signCol = 2;
    SlotRow locked{2, 0, 1};
    locked.signRow = 2;
    locked.signCol = 9;
    locked.required = "1";
    auto terrain = Build({open, locked});
    EXPECT_TRUE(Slot(*terrain, 1).Available(terrain->purchasedSlots, game_));
    EXPECT_FALSE(Slot(*terrain, 2).Available(terrain->purchasedSlots, game_));
    // Being unpurchased is not the same as being on offer: the locked slot is listed here although
    // Available refuses it.
    EXPECT_EQ(Ids(terrain->UnpurchasedExpansionSlots()), (std::vector<int32_t>{1, 2}));

    // Signs are made by this call and only for slots that are available, so the locked slot has
    // none afterwards.
    terrain->UpdateRealtySigns(nullptr, billboard_, game_);
    ASSERT_NE(Slot(*terrain, 1).sign, nullptr);
    EXPECT_TRUE(Slot(*terrain, 1).sign->Visible());
    // Row 2 and column 2 times the cell size of 20 give (40, 40).
    EXPECT_EQ(Slot(*terrain, 1).sign->Position(), Vector3(40, 40, 0));
    EXPECT_EQ(Slot(*terrain, 2).sign, nullptr);
    // This is where the locked slot's sign would stand, column 9 * 20 = 180 and row 2 * 20 = 40.
    // Without a sign there is nothing to hit.
    EXPECT_EQ(terrain->CheckTap(TapAt({180, 40, 0}), game_), nullptr);
    EXPECT_EQ(terrain->CheckTap(TapAt({40, 40, 0}), game_), terrain->ExpansionSlots().at(1));

    // Buying the first takes its sign away and puts the second on offer.
    terrain->AddExpansionSlot(1);
    EXPECT_EQ(Slot(*terrain, 1).sign, nullptr);
    EXPECT_EQ(Ids(terrain->UnpurchasedExpansionSlots()), (std::vector<int32_t>{2}));
    // The purchase removes the old sign at once, but the newly available slot gets its sign only
    // with the next update.
    terrain->UpdateRealtySigns(nullptr, billboard_, game_);
    EXPECT_NE(Slot(*terrain, 2).sign, nullptr);
    EXPECT_EQ(terrain->CheckTap(TapAt({180, 40, 0}), game_), terrain->ExpansionSlots().at(2));
}

TEST_F(ExpansionSlotTest, BoardwalkSlotsAndSignTapsWaitForTheirFeatures) {
    Shipped("Features/boardwalk.json",
            R"({"type": "unlock", "feature": "purchase_expansions_boardwalk"})");
    Shipped("Features/signs.json", R"({"type": "unlock", "feature": "purchase_expansions"})");
    // The paths have to be in place just while the FeatureManager is constructed. They are put
    // back right here because this fixture's TearDown restores the blueprint paths and not these.
    const auto savedFeatures = Config::FEATURE_DATA_PATH;
    Config::FEATURE_DATA_PATH = std::vector<std::string>{ShippedPath("Features/boardwalk.json"),
                                                         ShippedPath("Features/signs.json")};
    auto features = std::make_shared<FeatureManager>();
    Config::FEATURE_DATA_PATH = savedFeatures;
    game_.featureManager = features;
    SlotRow boardwalk{2, 1, 0};
    boardwalk.boardwalk = 1;
    boardwalk.required = "1";
    boardwalk.signRow = 8;
    boardwalk.signCol = 1;
    auto terrain = Build({{1, 0, 0}, boardwalk});
    TerrainSlot& slot = Slot(*terrain, 2);
    ASSERT_TRUE(slot.IsBoardwalk());
    // With the required slot bought, the boardwalk feature is the one condition still holding slot
    // 2 back.
    terrain->AddExpansionSlot(1);

    EXPECT_FALSE(slot.Available(terrain->purchasedSlots, game_));
    terrain->UpdateRealtySigns(nullptr, billboard_, game_);
    EXPECT_EQ(slot.sign, nullptr);
    features->UnlockFeature("purchase_expansions_boardwalk");
    EXPECT_TRUE(slot.Available(terrain->purchasedSlots, game_));
    terrain->UpdateRealtySigns(nullptr, billboard_, game_);
    ASSERT_NE(slot.sign, nullptr);

    // The sign is hit, but taps are answered only with "purchase_expansions" on.
    const platform::Ray tap = TapAt({20, 160, 0});
    // The slot's own CheckTap is plain geometry against its sign; the terrain's version adds the
    // feature check. Comparing both shows that the tap is refused and not missed.
    EXPECT_TRUE(slot.CheckTap(tap));
    EXPECT_EQ(terrain->CheckTap(tap, game_), nullptr);
    features->UnlockFeature("purchase_expansions");
    EXPECT_EQ(terrain->CheckTap(tap, game_), terrain->ExpansionSlots().at(2));
}

TEST_F(ExpansionSlotTest, TheOutlineClosesTheLoopAndRetracesIt) {
    struct Case {
        std::vector<std::string> corners;
        std::vector<Vector3> line;
    };
    // Corners name the row first but points take x first, so "2|1" is x = 120, y = 240.
    const Vector3 p0(0, 0, 0), p1(120, 0, 0), p2(120, 240, 0);
    // The line visits the corners, returns to the first and then runs the same way back, so n
    // corners give 2n + 1 points: 7 for three and 5 for two. One corner makes no line.
    const std::vector<Case> cases = {
        {{"0|0", "0|1", "2|1", "n/a"}, {p0, p1, p2, p0, p2, p1, p0}},
        {{"0|0", "0|1", "n/a", "n/a"}, {p0, p1, p0, p1, p0}},
        {{"0|0", "n/a", "n/a", "n/a"}, {}},
    };
    for (const Case& c : cases) {
        listed_.clear();
        SlotRow row{1, 0, 0};
        row.corners = c.corners;
        auto terrain = Build({row});
        TerrainSlot& slot = Slot(*terrain, 1);
        slot.DrawOutline();
        if (c.line.empty()) {
            // With too few corners DrawOutline creates no object at all, so the checks below have
            // nothing to look at.
            EXPECT_EQ(slot.outline, nullptr);
            continue;
        }
        ASSERT_NE(slot.outline, nullptr);
        EXPECT_EQ(slot.outline->name(), "TerrainSlotOutline");
        auto line = slot.outline->GetComponent<platform::LineRenderer>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->positions(), c.line);
        EXPECT_EQ(line->startWidth, 1.0f);
        EXPECT_EQ(line->endWidth, 1.0f);
        // Drawn once while shown; cleared, it can be drawn again.
        const platform::SceneObjectPtr shown = slot.outline;
        slot.DrawOutline();
        // The same object must still be there: a second one would leave the first without a
        // reference through which to clear it.
        EXPECT_EQ(slot.outline, shown);
        slot.ClearOutline();
        EXPECT_EQ(slot.outline, nullptr);
        // Clearing drops the slot's reference at once, while the object itself is only marked for
        // destruction. The local pointer keeps it reachable for this check.
        EXPECT_TRUE(shown->IsDestroyPending());
    }
}

TEST_F(ExpansionSlotTest, ATapOnOverlappingSignsSelectsTheFirstInSheetOrder) {
    // Slot 7 comes first in the sheet although its id is higher, which tells sheet order apart
    // from id order.
    SlotRow seven{7, 0, 1};
    SlotRow three{3, 0, 2};
    for (SlotRow* row : {&seven, &three}) {
        // Both signs stand at row 3, column 3, world point (60, 60), so one ray hits both.
        row->signRow = 3;
        row->signCol = 3;
        row->corners = {"0|1", "0|2", "1|2", "n/a"};
    }
    auto terrain = Build({seven, three});
    terrain->UpdateRealtySigns(nullptr, billboard_, game_);
    std::vector<int32_t> clicked;
    // Listeners are passed as shared pointers, and the same pointer is needed later to remove one.
    auto onSeven = std::make_shared<const std::function<void()>>([&] { clicked.push_back(7); });
    auto onThree = std::make_shared<const std::function<void()>>([&] { clicked.push_back(3); });
    Slot(*terrain, 7).AddClickListener(onSeven);
    Slot(*terrain, 3).AddClickListener(onThree);

    const platform::Ray tap = TapAt({60, 60, 0});
    // Nothing stands at this point, so the tap is reported as not handled and no listener runs.
    EXPECT_FALSE(terrain->ProcessTap(TapAt({300, 200, 0}), game_));
    EXPECT_TRUE(terrain->ProcessTap(tap, game_));
    EXPECT_EQ(terrain->SelectedSlot(), terrain->ExpansionSlots().at(7));
    EXPECT_EQ(clicked, std::vector<int32_t>{7});

    // Guided play allowing only slot 3: the tap now passes over slot 7.
    simulation_->WhitelistExpansion(3);
    // Selecting slot 7 by hand first gives it an outline, so the next tap has an earlier selection
    // to replace.
    terrain->HighlightSelection(terrain->ExpansionSlots().at(7));
    ASSERT_NE(Slot(*terrain, 7).outline, nullptr);
    EXPECT_TRUE(terrain->ProcessTap(tap, game_));
    EXPECT_EQ(terrain->SelectedSlot(), terrain->ExpansionSlots().at(3));
    EXPECT_EQ(Slot(*terrain, 7).outline, nullptr);  // the earlier selection was dropped
    EXPECT_EQ(clicked, (std::vector<int32_t>{7, 3}));

    EXPECT_TRUE(Slot(*terrain, 3).RemoveClickListener(onThree));
    // A second removal finds nothing and reports false without failing.
    EXPECT_FALSE(Slot(*terrain, 3).RemoveClickListener(onThree));
    // Taking the last id off the whitelist lifts the restriction altogether: slot 7 is allowed
    // again without ever having been listed.
    simulation_->UnWhitelistExpansion(3);
    EXPECT_TRUE(simulation_->CheckExpansionAllowed(7));
}

TEST_F(ExpansionSlotTest, BuyingASlotClearsItsSignOutlineAndSelection) {
    SlotRow row{1, 0, 0};
    // An outline needs at least two corners; the default "n/a" corners would leave nothing to
    // clear.
    row.corners = {"0|0", "0|1", "1|1", "1|0"};
    auto terrain = Build({row});
    terrain->UpdateRealtySigns(nullptr, billboard_, game_);
    const TerrainSlotPtr slot = terrain->ExpansionSlots().at(1);
    terrain->HighlightSelection(slot);
    ASSERT_NE(slot->sign, nullptr);
    ASSERT_NE(slot->outline, nullptr);
    // Taken before the purchase, because the slot's sign pointer is null afterwards and the scene
    // object could no longer be reached through it.
    const platform::SceneObjectPtr sign = slot->sign->sceneObject;

    terrain->AddExpansionSlot(1);
    EXPECT_EQ(slot->sign, nullptr);
    EXPECT_EQ(slot->outline, nullptr);
    EXPECT_EQ(terrain->SelectedSlot(), nullptr);
    EXPECT_TRUE(sign->IsDestroyPending());
    // Sector (0, 0) covers 0 to 120 on both axes, so (60, 60) is its middle.
    EXPECT_TRUE(terrain->CheckIsPurchasedArea(platform::Vector2(60, 60)));
}

TEST_F(ExpansionSlotTest, ARandomGrantWithNothingOnOfferChangesNothing) {
    // A slot without sectors is not on offer. With slot 1 bought below, the grant has no candidate
    // left.
    SlotRow sectorless{2, -1, -1};
    auto terrain = Build({{1, 0, 0}, sectorless});
    terrain->AddExpansionSlot(1);
    // A copy and not a reference, so it keeps the state from before the grant.
    const std::set<int32_t> before = terrain->purchasedSlots;

    terrain->AddRandomAvailableSlot(game_);
    EXPECT_EQ(terrain->purchasedSlots, before);
    EXPECT_TRUE(records_.empty());
    // The whole state is compared with the one from SetUp, which also catches keys that were added
    // by mistake.
    EXPECT_EQ(Json::Write(game_.gameState),
              Json::Write(Json::Parse(R"({"farm": {"resources": [], "expansions": []},)"
                                      R"( "playtime": {"time_at": 0, "last": 0}})")));
    EXPECT_TRUE(test::AnalyticsRecord::Events().empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Info,
                              "Warning: Add Random Available Slot has no available slot to add"));
}

TEST_F(ExpansionSlotTest, ASeededRandomGrantBuysRecordsAndTellsTheObjects) {
    SlotRow bare{1, 0, 0};
    SlotRow built{2, 0, 1};
    auto terrain = Build({bare, built}, {{2, 301, "d-1", 280, 40}, {2, 302, "d-2", 320, 200}},
                         {{2, 401, "l-1", 300, 120}});
    // The first seed whose draw picks the second candidate, slot 2.
    uint64_t seed = 0;
    while (platform::Random(seed).Next(0, 2) != 1) ++seed;
    // Seeded directly before the grant, since another draw from the shared generator in between
    // could change which slot is picked.
    platform::Random::Shared().Seed(seed);
    MVUtils::LOG_FILTER = 0;
    // The commands are checked through their "Send" log lines, so command logging has to be on
    // before the grant runs.
    CommandRouter::DEBUG_LOG_COMMANDS = true;

    terrain->AddRandomAvailableSlot(game_);

    EXPECT_EQ(terrain->purchasedSlots, std::set<int32_t>{2});
    // Slot 2 is sector (0, 1), x from 120 to 240, and (180, 60) is its middle.
    EXPECT_TRUE(terrain->CheckIsPurchasedArea(platform::Vector2(180, 60)));
    const std::string nil = Identity::kNullText;
    // The cost is empty because a granted slot is free. The positions appear as x and y again,
    // just as the sheets gave them.
    EXPECT_EQ(RecordedJson(), std::vector<std::string>{
                                  R"({"ts":0,"type":"ne","target":")" + nil +
                                  R"(","tag":null,"did":2,"cost":{},)"
                                  R"("debris":[{"did":301,"label":"d-1","x":280,"y":40},)"
                                  R"({"did":302,"label":"d-2","x":320,"y":200}],)"
                                  R"("landmarks":[{"did":401,"label":"l-1","x":300,"y":120}]})"});
    // The grant is also applied to the saved farm: the id joins "expansions", and the landmark is
    // stored under a key the starting state did not have.
    const DictPtr farm = game_.gameState->Get("farm").AsDictionary();
    EXPECT_EQ(Json::Write(farm->Get("expansions")), "[2]");
    EXPECT_EQ(Json::Write(farm->Get("landmarks")),
              R"([{"did":401,"label":"l-1","x":300,"y":120}])");
    EXPECT_TRUE(game_.m_bNeedsLocalSave);

    // PURCHASE from the null identity: the landmark first, then the debris.
    std::vector<std::string> sent;
    for (const std::string& line : log_.Texts(LogLevel::Info))
        if (line.rfind("Send ", 0) == 0) sent.push_back(line);
    EXPECT_EQ(sent, (std::vector<std::string>{"Send Command(" + nil + ",l-1):PURCHASE",
                                              "Send Command(" + nil + ",d-1):PURCHASE",
                                              "Send Command(" + nil + ",d-2):PURCHASE"}));
    // One command per object, one landmark and two pieces of debris, and all three are still
    // waiting in the queue.
    EXPECT_EQ(simulation_->Router().QueuedCount(), 3u);

    const auto events = test::AnalyticsRecord::EventParameters("transaction");
    // Checking the total as well as the "transaction" events shows that no event of another kind
    // was sent.
    ASSERT_EQ(test::AnalyticsRecord::Events().size(), 1u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], R"({"transactionType":"PURCHASE","transactionName":"expansion_2",)"
                         R"("productsSpent":{"items":[]},"productsReceived":{"items":)"
                         R"([{"name":"2","type":"expansion","amount":1}]}})");
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Rewared Random Expansion Slot: 2"));
}

TEST_F(ExpansionSlotTest, AClearGrantDestroysTheSlotsEntitiesAndRecordsOnlyOnce) {
    auto terrain =
        Build({{1, 0, 0}, {2, 0, 1}}, {{2, 301, "d-1", 280, 40}}, {{2, 401, "l-1", 300, 120}});
    // The fixture's database becomes the global one for this test; TearDown puts the saved one
    // back.
    DatabaseManager::Instance() = db_;
    // Entities are created below by type and did joined with "_", so these two blueprints answer
    // to "debris_301" and "landmark_401".
    Shipped("Blueprints/objects.json",
            R"([{"type":"debris","did":301,"name":"Rock","width":1,"height":1,"clear_time":9,)"
            R"("timer_duration":5,"cost":{"3":1},"clearing_reward":{}},)"
            R"({"type":"landmark","did":401,"name":"Well","width":1,"height":1}])");
    Config::BLUEPRINT_DIRECTORY_PATH =
        std::vector<std::string>{ShippedPath("Blueprints/objects.json")};
    // Declared before the entity manager so that it is destroyed after it, as locals go in reverse
    // order.
    test::EntityManagerStateGuard registry;
    auto entities = std::make_shared<EntityManager>();
    ASSERT_TRUE(entities->IterateLoadOfBlueprints());
    game_.entities = entities;
    // The first two identities equal the labels in the placement sheets, which is how the slot
    // finds its entities. The third has the same blueprint as the rock but no placement, so it
    // must survive.
    const Identity rock("d-1"), well("l-1"), other("keep");
    entities->Create("debris_301", &rock, true);
    entities->Create("landmark_401", &well, true);
    entities->Create("debris_301", &other, true);

    terrain->AddAndClearExpansionSlot(game_, 2);
    EXPECT_EQ(terrain->purchasedSlots, std::set<int32_t>{2});
    ASSERT_EQ(records_.size(), 1u);
    auto record = std::dynamic_pointer_cast<NewExpansionAction>(records_[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Did(), 2);
    // Unlike the random grant, this record lists no objects: the slot is handed over already
    // cleared.
    EXPECT_TRUE(record->Debris().empty());
    EXPECT_TRUE(record->Landmarks().empty());
    EXPECT_EQ(entities->GetEntities().size(), 1u);
    EXPECT_EQ(entities->GetEntity(other)->Id(), other);

    // Again on the bought slot: nothing is recorded, but what stands there still goes.
    entities->Create("debris_301", &rock, true);
    terrain->AddAndClearExpansionSlot(game_, 2);
    EXPECT_EQ(records_.size(), 1u);
    EXPECT_EQ(entities->GetEntities().size(), 1u);
    // The one event comes from the first grant; repeating it must not report another transaction.
    EXPECT_EQ(test::AnalyticsRecord::Events().size(), 1u);

    // An unknown id is logged as an error and not thrown, and nothing is recorded.
    terrain->AddAndClearExpansionSlot(game_, 9);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "AddAndClearExpansionSlot | no slot with id: 9"));
    EXPECT_EQ(records_.size(), 1u);
    game_.entities.reset();  // before the registry's class-wide tables are put back
}

TEST_F(ExpansionSlotTest, SlotObjectRecordsRoundTripAndLabelsAreOptional) {
    // The second record has no label. Writing it back must leave the key out and not add a null,
    // or the comparison with the input would fail.
    const ListPtr records = Json::Parse(R"([{"did":301,"label":"a","x":5,"y":6},)"
                                        R"({"did":302,"x":7,"y":8}])")
                                .AsList();
    const std::vector<TerrainSlotObject> objects = TerrainSlot::LoadExpansionObjectData(records);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].position, GridPosition(6, 5));
    EXPECT_EQ(objects[0].id, Identity("a"));
    EXPECT_FALSE(objects[1].id.has_value());
    EXPECT_EQ(Json::Write(TerrainSlot::SerializeExpansionObjectData(objects)),
              Json::Write(records));
    // A null list counts as an empty one.
    EXPECT_TRUE(TerrainSlot::LoadExpansionObjectData(nullptr).empty());
}

TEST_F(ExpansionSlotTest, ANewExpansionRecordConfirmsIntoTheFarm) {
    TerrainSlotObject rock{GridPosition(40, 280), 301, Identity("d-1")};
    TerrainSlotObject well{GridPosition(120, 300), 401, Identity("l-1")};
    auto cost = std::make_shared<Cost>();
    (*cost->ResourceAmounts())[3] = 500;
    // The cost is booked on an existing entry for resource 3, so the farm needs one before the
    // action is confirmed.
    game_.gameState->Get("farm").AsDictionary()->Set(
        "resources",
        Json::Parse(R"([{"did":3,"amount_earned":900,"amount_spent":100,"amount_purchased":0}])"));
    auto action =
        std::make_shared<NewExpansionAction>(4, cost, std::vector{rock}, std::vector{well});

    // The dictionary form reads back as it was written.
    const DictPtr written = action->ToDict();
    EXPECT_EQ(Json::Write(NewExpansionAction::FromDict(written)->ToDict()), Json::Write(written));
    // Landmarks are a required key when a record is read, even though the list itself may be
    // empty.
    written->Remove("landmarks");
    EXPECT_THROW(NewExpansionAction::FromDict(written), KeyNotFoundException);

    // Confirming adds the cost to the amount spent, 100 + 500 = 600, and leaves the amount earned
    // at 900.
    game_.ModifyGameState(action);
    const DictPtr farm = game_.gameState->Get("farm").AsDictionary();
    EXPECT_EQ(Json::Write(farm->Get("expansions")), "[4]");
    EXPECT_EQ(Json::Write(farm->Get("debris")), R"([{"did":301,"label":"d-1","x":280,"y":40}])");
    EXPECT_EQ(Json::Write(farm->Get("resources")),
              R"([{"did":3,"amount_earned":900,"amount_spent":600,"amount_purchased":0}])");
    EXPECT_TRUE(farm->Get("last_action").IsNull());
    EXPECT_EQ(Json::Write(action->CreateTrigger(nullptr)->Data()), R"({"expansion_id":4})");

    // A slot object without identity cannot be saved: nothing is written.
    TerrainSlotObject unnamed{GridPosition(1, 1), 302, std::nullopt};
    // The null cost is not what fails here: the debris has no identity, and a saved object needs
    // one as its label.
    auto broken = std::make_shared<NewExpansionAction>(5, nullptr, std::vector{unnamed},
                                                       std::vector<TerrainSlotObject>{});
    EXPECT_THROW(game_.ModifyGameState(broken), NullReferenceException);
    // The farm dictionary is the live one, so this shows that the failed action did not get as far
    // as adding slot 5.
    EXPECT_EQ(Json::Write(farm->Get("expansions")), "[4]");
}

}  // namespace
}  // namespace town

/*
 * Feeds a five-row Costumes sheet to CostumeManager and checks which costumes come out, which
 * start unlocked, and how unlocking, locking and removing change that. SetUp loads the sheet into
 * db_; the tests build their managers from it, so an unlock made on one manager is not seen by the
 * next. The last test uses databases of its own, one without the sheet and one whose sheet has a
 * renamed column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/costumes/CostumeManager.h"
#include "foundation/Json.h"
#include "support/DatabaseFixture.h"
#include "support/ProductionBuild.h"

namespace town::test {
namespace {

using platform::LogLevel;

// The first line names the 18 columns and the second gives their types in the same order, so a
// column added to one must be added to the other and to each row. The spelling "s_portait"
// matters: the last test shows that another spelling leaves the manager without costumes.
constexpr const char* HEADER =
    "i_id,i_did,i_unit did,i_wishtable did,s_costume name,s_costume prefab,s_texture,s_portait,"
    "s_material,i_unlock criteria level,i_unlock criteria asset did,i_unlock criteria quest 1,"
    "i_unlock criteria quest 2,s_unlock criteria text,s_unlock criteria quest description 1,"
    "s_unlock criteria quest description 2,i_hidden until unlocked,i_default costume\n"
    "i,i,i,i,s,s,s,s,s,i,i,i,i,s,s,s,i,i\n";

// Resident 7 wears 1 (default), 2 (locked) and 3 (locked and hidden until unlocked); 4 belongs to
// resident 8; the last row repeats did 2.
constexpr const char* ROWS =
    "0,1,7,-1,Apron,apron,n/a,PortraitApron.png,n/a,-1,-1,-1,-1,n/a,n/a,n/a,0,1\n"
    "1,2,7,40,Hat,hat,n/a,n/a,n/a,5,-1,1001,-1,n/a,Finish it,n/a,0,0\n"
    "2,3,7,-1,Cape,cape,n/a,n/a,n/a,0,0,0,0,n/a,n/a,n/a,1,0\n"
    "3,4,8,-1,Boots,boots,n/a,n/a,n/a,2,10,3,4,n/a,n/a,n/a,0,0\n"
    "4,2,8,-1,Again,again,n/a,n/a,n/a,-1,-1,-1,-1,n/a,n/a,n/a,0,1\n";

// Keeps the list's order, so comparing the result checks the order of the costumes as well as
// their dids.
std::vector<int32_t> Dids(const std::vector<CostumeManager::CostumePtr>& list) {
    std::vector<int32_t> dids;
    for (const auto& costume : list) dids.push_back(costume->m_nDID);
    return dids;
}

class CostumeManagerTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        AddSheet("Costumes", std::string(HEADER) + ROWS);
        ASSERT_TRUE(Load());
        // Drops what loading logged, so that the exact comparisons of error texts see only lines
        // written afterwards.
        log_.ClearLines();
    }
};

TEST_F(CostumeManagerTest, TheSheetGivesCostumesPerResidentWithDefaultsUnlocked) {
    CostumeManager costumes(db_);
    // Five rows give four costumes, because the last row repeats did 2 and is dropped with an
    // error.
    EXPECT_EQ(costumes.Costumes().size(), 4u);
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{"Costume Collision! DID: 2"});
    // The dropped row marks did 2 as a default costume, yet 2 stays locked: a rejected row must
    // not unlock anything either.
    EXPECT_EQ(costumes.UnlockedCostumes(), std::vector<int32_t>{1});

    const auto hat = costumes.GetCostume(2);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->m_sName, "Hat");  // the first row of the did stays
    EXPECT_EQ(hat->m_nWishTableDID, 40);
    EXPECT_EQ(hat->m_sUnlockQuest1Descript, "Finish it");
    EXPECT_EQ(costumes.GetCostume(1)->m_sPortrait, "PortraitApron.png");
    EXPECT_EQ(costumes.GetCostume(1)->m_sSkeleton, "apron");
    struct Criteria {
        int32_t did, count;
    };
    // Neither -1 nor 0 counts as a criterion. Costume 2 has level 5 and quest 1001, so 2; costume
    // 4 has level 2, asset 10 and quests 3 and 4, so 4; costume 3 has four zeros, so 0.
    for (const Criteria c : {Criteria{2, 2}, Criteria{3, 0}, Criteria{4, 4}, Criteria{1, 0}})
        EXPECT_EQ(costumes.GetCostume(c.did)->m_nCriteriaCount, c.count) << c.did;

    struct Listing {
        bool locked, hidden;
        std::vector<int32_t> dids;
    };
    // Costume 3 is both locked and hidden, so it is listed only when both flags are set; asking
    // for hidden ones alone still gives just costume 1.
    const Listing listings[] = {
        {false, false, {1}}, {true, false, {1, 2}}, {true, true, {1, 2, 3}}, {false, true, {1}}};
    for (const Listing& l : listings)
        EXPECT_EQ(Dids(costumes.GetCostumesForUnit(7, l.locked, l.hidden)), l.dids)
            << l.locked << l.hidden;
    EXPECT_TRUE(costumes.GetCostumesForUnit(99, true, true).empty());
    EXPECT_TRUE(costumes.IsCostumeValidForUnit(7, 2));
    // The dropped row gave did 2 to resident 8, so this also shows that the first row's resident
    // stays.
    EXPECT_FALSE(costumes.IsCostumeValidForUnit(8, 2));
    EXPECT_FALSE(costumes.IsCostumeValidForUnit(7, 99));
}

TEST_F(CostumeManagerTest, UnlocksLocksAndRemovals) {
    CostumeManager costumes(db_);
    costumes.UnlockCostume(2);
    costumes.UnlockCostume(2);
    costumes.UnlockCostume(99);  // not checked against the known costumes
    // The second unlock of 2 adds nothing, and the list keeps the order of unlocking.
    EXPECT_EQ(costumes.UnlockedCostumes(), (std::vector<int32_t>{1, 2, 99}));
    EXPECT_TRUE(costumes.IsCostumeUnlocked(99));

    costumes.LockCostumeInStore(3);
    costumes.LockCostumeInStore(98);  // unknown: nothing
    EXPECT_TRUE(costumes.GetCostume(3)->m_bLockedViaCSpanel);
    costumes.UnLockCostumeInStore(3);
    EXPECT_FALSE(costumes.GetCostume(3)->m_bLockedViaCSpanel);

    // A default removed by a backend reward is locked until the next load.
    costumes.RemoveCostume(1);
    costumes.RemoveCostume(98);
    EXPECT_FALSE(costumes.IsCostumeUnlocked(1));
    EXPECT_TRUE(CostumeManager(db_).IsCostumeUnlocked(1));

    costumes.UnlockAllCostumes();
    // The missing costumes are appended in sheet order after 2 and 99; the removed default 1 comes
    // back behind them.
    EXPECT_EQ(costumes.UnlockedCostumes(), (std::vector<int32_t>{2, 99, 1, 3, 4}));

    for (const char* state : {R"({"farm":{}})", R"({"farm":{"costumes":[3]}})"}) {
        const DictPtr game = Json::Parse(state).AsDictionary();
        // The list is created when the farm has none. Otherwise the saved order is kept and only
        // missing dids are added: [3] becomes [3,1,2,4].
        CostumeManager(db_).UnlockAllCostumesToGamestate(game);
        EXPECT_EQ(Json::Write(game->Get("farm").AsDictionary()->Get("costumes")),
                  std::string(state).find('3') == std::string::npos ? "[1,2,3,4]" : "[3,1,2,4]");
    }
}

// The debug menu's unlock-everything changes nothing in a production build.
TEST_F(CostumeManagerTest, UnlockingAllIsRefusedInProduction) {
    CostumeManager costumes(db_);
    const std::vector<int32_t> before = costumes.UnlockedCostumes();
    DictPtr state = Json::Parse(R"({"farm":{}})").AsDictionary();
    // Stays in scope to the end of the test, so both unlock calls below run as in a production
    // build.
    ProductionBuild production;
    costumes.UnlockAllCostumes();
    costumes.UnlockAllCostumesToGamestate(state);
    EXPECT_EQ(costumes.UnlockedCostumes(), before);
    EXPECT_EQ(Json::Write(Value(state)), R"({"farm":{}})");
}

TEST_F(CostumeManagerTest, NoSheetOrAMissingColumnGivesNoCostumes) {
    EXPECT_TRUE(CostumeManager(DatabaseManager{}).Costumes().empty());
    std::string header = HEADER;
    // The 10 is the length of ",s_portait" with its comma; only the header changes, the rows stay
    // as they are.
    header.replace(header.find(",s_portait"), 10, ",s_portrait");
    Shipped("Spreadsheets/CostumesRenamed.csv", header + ROWS);
    DatabaseManager renamed;
    renamed.Initialize();
    // The lookup table leads the sheet name Costumes to the renamed file.
    Shipped("Spreadsheets/Database_LookUp.csv",
            "s_name,s_file\nname,file\nCostumes,CostumesRenamed.csv\n");
    ASSERT_TRUE(renamed.LoadDatabaseFromCSV("Database_LookUp.csv"));
    log_.ClearLines();
    CostumeManager costumes(renamed);
    EXPECT_TRUE(costumes.Costumes().empty());
    EXPECT_TRUE(costumes.UnlockedCostumes().empty());
    // One error for the whole sheet, not one for each row, naming the column without its type
    // prefix.
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{"Costumes: missing column portait"});
}

}  // namespace
}  // namespace town::test

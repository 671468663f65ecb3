// The kind sheet loaders of the entity registry and the merge of their entries over blueprint
// file entries, against the sheet fixtures in fixtures/kind_sheets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/DatabaseFixture.h"
#include "support/EntityManagerStateGuard.h"

namespace town {
namespace {

using platform::LogLevel;

const std::string kFixtures = std::string(TOWN_SOURCE_DIR) + "/tests/content/fixtures/kind_sheets/";
const char* const kSheets[] = {"Units",       "Annexes",   "CharacterBuildings", "Debris",
                               "Decorations", "Landmarks", "RentOnlyBuildings",  "Shops",
                               "Treasure",    "Trees"};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The golden form of the table: Json::Write's own text with a line break after "{" and after
// each entry, so that removing the line breaks gives Json::Write(table) itself.
std::string GoldenText(const DictPtr& table) {
    std::string text = "{";
    bool first = true;
    for (const auto& [name, entry] : *table) {
        text += first ? "\n" : ",\n";
        first = false;
        text += Json::Write(Value(name)) + ":" + Json::Write(entry);
    }
    return text + "\n}\n";
}

std::string WithoutLineBreaks(std::string text) {
    std::erase(text, '\n');
    return text;
}

class EntityManagerSpreadTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        savedDatabase_ = DatabaseManager::Instance();
        savedProperties_ = CommonUtils::CommonProperties;
        EntityManager::_pBpSpreadData = nullptr;
        SetLowResSwitch("");
    }
    void TearDown() override {
        DatabaseManager::Instance() = savedDatabase_;
        CommonUtils::CommonProperties = savedProperties_;
        EntityManager::_pBpSpreadData = nullptr;
        DatabaseFixture::TearDown();
    }

    // The device property "disable_lr_models"; none leaves it undefined.
    static void SetLowResSwitch(const std::optional<std::string>& value) {
        CommonUtils::CommonProperties = CommonUtils::TextMap{};
        if (value) (*CommonUtils::CommonProperties)["disable_lr_models"] = *value;
    }

    void AddFixture(const std::string& sheet) {
        AddSheet(sheet, ReadFile(kFixtures + sheet + ".csv"));
    }
    // Loads the listed sheets as the game's database and runs the blueprint loading's sheets.
    void LoadTable() {
        ASSERT_TRUE(Load());
        DatabaseManager::Instance() = db_;
        log_.ClearLines();
        EntityManager manager;  // construction runs the sheet loaders
    }
    void LoadAllFixtures() {
        for (const char* sheet : kSheets) AddFixture(sheet);
        LoadTable();
    }
    static DictPtr Entry(const std::string& name) {
        const Value* entry = EntityManager::_pBpSpreadData->Find(name);
        return entry ? entry->AsDictionary() : nullptr;
    }

    DatabaseManager savedDatabase_;
    std::optional<CommonUtils::TextMap> savedProperties_;
    test::EntityManagerStateGuard registry_;  // constructing a registry builds its tables
};

TEST_F(EntityManagerSpreadTest, TenSheetsGiveTheGoldenTable) {
    ASSERT_NO_FATAL_FAILURE(LoadAllFixtures());
    const DictPtr& table = EntityManager::_pBpSpreadData;
    const std::string goldenPath = kFixtures + "spread_data.json";
    if (std::getenv("TOWN_UPDATE_GOLDEN")) std::ofstream(goldenPath) << GoldenText(table);
    EXPECT_EQ(Json::Write(Value(table)), WithoutLineBreaks(ReadFile(goldenPath)));
    // Composed keys put twice keep their first value and say so; nothing else is an error.
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Repeated key 3 in product/resources of CharacterBuildings row 2",
                  "Repeated key 5 in product/resources of CharacterBuildings row 3",
                  "Repeated key 5 in clearing_reward/resources/2 of Debris row 2",
                  "Repeated key 3 in product/resources of RentOnlyBuildings row 4",
                  "Repeated key 3 in product/summary/resources of RentOnlyBuildings row 4",
                  "Repeated key 5 in product/cdf/0/value/resources of Trees row 1",
                  "Repeated key 5 in product/cdf/1/value/resources of Trees row 1",
              }));
}

TEST_F(EntityManagerSpreadTest, LowResModelsOnlyWhenTheDeviceSwitchIsEmpty) {
    struct Case {
        std::optional<std::string> property;  // none: undefined, answered with its own name
        bool lowRes;
    };
    const Case cases[] = {{std::nullopt, false}, {"", true}, {"1", false}};
    AddFixture("Units");
    ASSERT_TRUE(Load());
    DatabaseManager::Instance() = db_;
    for (const Case& c : cases) {
        SetLowResSwitch(c.property);
        EntityManager().LoadBlueprints();
        EXPECT_EQ(Entry("unit_1")->ContainsKey("display_lr"), c.lowRes) << c.property.value_or("-");
        // A low-resolution model type of "n/a" never gives the group.
        EXPECT_FALSE(Entry("unit_2")->ContainsKey("display_lr"));
    }
}

TEST_F(EntityManagerSpreadTest, MissingAndEmptySheetsAreLoggedAndSkipped) {
    AddFixture("Units");
    AddSheet("Debris", "s_key,i_id,i_did,s_type\n-\n");
    ASSERT_NO_FATAL_FAILURE(LoadTable());
    std::vector<std::string> expected;
    for (const char* sheet : kSheets) {
        std::string name = sheet;
        if (name == "Units") continue;
        expected.push_back(name == "Debris" ? "No rows in sheet name: Debris"
                                            : "Cannot find database with sheet name: " + name);
    }
    EXPECT_EQ(log_.Texts(LogLevel::Error), expected);
    EXPECT_EQ(EntityManager::_pBpSpreadData->Keys(),
              (std::vector<std::string>{"unit_1", "unit_2"}));
}

TEST_F(EntityManagerSpreadTest, AMissingNumberCellEndsTheLoading) {
    const char* const header = "s_key,i_id,i_did,s_type,i_height,i_width,s_name,i_is waypoint\n-\n";
    struct Case {
        const char* sheet;
        const char* logged;
    };
    const Case cases[] = {
        // no point-of-interest columns
        {"0,0,1,landmark,1,1,Tower,0\n", "point of interest x"},
        // an id naming no row
        {"0,9,1,landmark,1,1,Tower,0\n", "failed to find row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        listed_.clear();
        AddSheet("Landmarks", std::string(header) + c.sheet);
        ASSERT_TRUE(Load());
        DatabaseManager::Instance() = db_;
        log_.ClearLines();
        EXPECT_THROW(EntityManager().LoadBlueprints(), NullReferenceException);
        std::string errors;
        for (const std::string& line : log_.Texts(LogLevel::Error)) errors += line + "\n";
        EXPECT_NE(errors.find(c.logged), std::string::npos) << errors;
        EXPECT_FALSE(EntityManager::_pBpSpreadData->ContainsKey("landmark_1"));
    }
}

TEST_F(EntityManagerSpreadTest, MergeWritesTheSheetEntryOverTheFileEntry) {
    ASSERT_NO_FATAL_FAILURE(LoadAllFixtures());
    struct Case {
        const char* file;
        std::string merged;
    };
    const Case cases[] = {
        // without a did the name is landmark_-1; file keys keep their places
        {R"({"type":"landmark","name":"file","z":1})",
         R"({"type":"landmark","name":"Nameless","z":1,"did":-1,"height":1,"width":1,)"
         R"("is_waypoint":false,"point_of_interest":{"facing":null,"x":0,"y":0}})"},
        // a did in numeric text
        {R"({"did":"-1","type":"landmark"})",
         R"({"did":-1,"type":"landmark","height":1,"width":1,"name":"Nameless",)"
         R"("is_waypoint":false,"point_of_interest":{"facing":null,"x":0,"y":0}})"},
        // no sheet entry for the name, or no type word: unchanged
        {R"({"did":999,"type":"unit","a":1})", R"({"did":999,"type":"unit","a":1})"},
        {R"({"did":1,"a":{"b":2}})", R"({"did":1,"a":{"b":2}})"},
        {R"({"did":1,"type":"Unit"})", R"({"did":1,"type":"Unit"})"},
    };
    for (const Case& c : cases) {
        DictPtr data = Json::Parse(c.file).AsDictionary();
        EntityManager::OverwriteBlueprintDataWithSpread(data);
        EXPECT_EQ(Json::Write(Value(data)), c.merged) << c.file;
    }

    // Nested values replace the file's whole and are the sheet's own objects.
    DictPtr unit = Json::Parse(R"({"did":1,"type":"unit","keep":true,)"
                               R"("display":{"model_type":"file","extra":1},"rent_time":5})")
                       .AsDictionary();
    EntityManager::OverwriteBlueprintDataWithSpread(unit);
    DictPtr sheetUnit = Entry("unit_1");
    EXPECT_EQ(unit->Get("display").AsDictionary(), sheetUnit->Get("display").AsDictionary());
    EXPECT_FALSE(unit->Get("display").AsDictionary()->ContainsKey("extra"));
    EXPECT_EQ(unit->Get("thought_display"), sheetUnit->Get("thought_display"));
    EXPECT_EQ(unit->Get("keep"), Value(true));
    EXPECT_EQ(unit->Get("rent_time"), Value(int64_t{5}));
    EXPECT_EQ(unit->Count(), sheetUnit->Count() + 2);

    // An overriding null from a "value or null" cell.
    DictPtr annex = Json::Parse(R"({"did":10,"type":"annex","rent_time":120})").AsDictionary();
    EntityManager::OverwriteBlueprintDataWithSpread(annex);
    EXPECT_TRUE(annex->Get("rent_time").IsNull());

    // Nothing for a null entry or before any table is made.
    EntityManager::OverwriteBlueprintDataWithSpread(nullptr);
    EntityManager::_pBpSpreadData = nullptr;
    DictPtr untouched = Json::Parse(R"({"did":10,"type":"annex"})").AsDictionary();
    EntityManager::OverwriteBlueprintDataWithSpread(untouched);
    EXPECT_EQ(untouched->Count(), 2u);
}

}  // namespace
}  // namespace town

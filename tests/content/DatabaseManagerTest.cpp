// Loading the spreadsheet database from its sheet list, file lookup and typed cell reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/Exception.h"
#include "support/DatabaseFixture.h"

namespace town {
namespace {

using platform::LogLevel;

// Loads CSV sheets through a list file and checks lookups by name, key and index, together with
// the lines that are logged. A test first puts its files in place with AddSheet, Shipped or
// Patched and then calls Load, which fills the shared db_; files changed later count from the next
// load. Log checks for exact lines clear the log first, because loading writes lines of its own.
// Failures come in three forms that callers must tell apart: an empty answer, a false result, and
// an exception that leaves the earlier database in place.
class DatabaseManagerTest : public test::DatabaseFixture {};

const char* const kUnits =
    "i_id,s_name,f_Rate,i_Max Paytables,I_x,s_note\n"
    "int,text,float,int,skip,text\n"
    "0,hut,1.5,3,junk,first\n"
    "7,tower,2,4,junk,seven\n"
    "7,again,9,9,junk,dropped\n"
    "2,short,0.5\n";

TEST_F(DatabaseManagerTest, LoadsListedSheetsInListOrder) {
    AddSheet("Units", kUnits);
    AddSheet("Other", "s_k\n-\na\n");
    ASSERT_TRUE(Load());
    EXPECT_TRUE(db_.HasData());
    EXPECT_EQ(db_.SheetCount(), 2);
    EXPECT_EQ(db_.GetSheetIndex("Units"), 0);
    EXPECT_EQ(db_.GetSheetIndex("Other"), 1);
    // Sheet names are matched with their case, unlike column names.
    EXPECT_EQ(db_.GetSheetIndex("units"), -1);
    EXPECT_EQ(db_.GetNumRows("Units"), 3);  // the second row keyed 7 is dropped
    EXPECT_EQ(db_.GetStringCell("Units", "7", "name"), "tower");
    // Dropped rows leave no gap: "2" is on the fourth data line but gets index 2.
    EXPECT_EQ(db_.GetRowIndex(0, "2"), 2);
    // Names are stored without the type prefix and in lower case; spaces inside them stay.
    EXPECT_EQ(db_.GetHeaderRow("Units"),
              (std::vector<std::string>{"id", "name", "rate", "max paytables", "x", "note"}));
    auto keys = db_.GetSheetKeys("Units");
    ASSERT_EQ(keys->count(), 3);
    EXPECT_EQ(keys->objectAtIndex(2), "2");
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "DatabaseManager.LoadSheet - loading Units.csv"));
}

TEST_F(DatabaseManagerTest, ManyRowsAreFoundByKey) {
    // Enough rows for the key index to grow several times; every key is written twice.
    std::string text = "s_key,i_n\n-\n";
    // 7919 shares no factor with 1500, so each pass writes the 1500 keys once in scattered order:
    // k0, k419, k838 and so on. The second pass repeats them with the value 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 1500; ++i)
            text += "k" + std::to_string(i * 7919 % 1500) + "," + std::to_string(pass) + "\n";
    }
    AddSheet("Big", text);
    ASSERT_TRUE(Load());
    ASSERT_EQ(db_.GetNumRows("Big"), 1500);
    auto keys = db_.GetSheetKeys("Big");
    for (int32_t row = 0; row < 1500; ++row) {
        ASSERT_EQ(db_.GetRowIndex(0, keys->objectAtIndex(row)), row);
        // A 1 here would mean that a row of the second pass had replaced the first one with its
        // key.
        ASSERT_EQ(db_.GetIntCell(0, row, 1), 0);  // the first row of each key
    }
    // k1500 is one past the highest key, and "k" is the start of each key but not a key itself, so
    // a match on part of a key would show.
    EXPECT_EQ(db_.GetRowIndex(0, "k1500"), -1);
    EXPECT_FALSE(db_.HasRow("Big", "k"));
}

TEST_F(DatabaseManagerTest, TypedReadsNeverConvert) {
    AddSheet("Units", kUnits);
    ASSERT_TRUE(Load());
    EXPECT_EQ(db_.GetIntCell("Units", "7", "id"), 7);
    EXPECT_EQ(db_.GetFloatCell("Units", "0", "rate"), 1.5f);
    // A read of the wrong type gives 0 and not a rounded value; 1.5 does not become 1.
    EXPECT_EQ(db_.GetIntCell("Units", "0", "rate"), 0);              // a float cell read as int
    EXPECT_EQ(db_.GetFloatCell("Units", "0", "id"), 0.0f);           // an int cell read as float
    EXPECT_EQ(db_.GetStringCell("Units", "0", "id"), std::nullopt);  // a number read as text
    EXPECT_EQ(db_.GetStringCell("Units", "0", "x"), std::nullopt);   // another letter: empty
    EXPECT_EQ(db_.GetIntCell("Units", "0", "x"), 0);
    // The case of a column name does not matter, but the space in it does have to be there.
    for (const char* name : {"max paytables", "Max Paytables", "MAX PAYTABLES", "mAx pAyTaBlEs"}) {
        EXPECT_EQ(db_.GetIntCell("Units", "7", name), 4) << name;
    }
    int32_t sheet = db_.GetSheetIndex("Units");
    int32_t note = db_.GetColumnIndexInSheet(sheet, "Note");
    // The unused column x still takes index 4, so note is at 5, as in the header line.
    EXPECT_EQ(note, 5);
    EXPECT_EQ(db_.GetStringCell(sheet, 1, note), "seven");
    EXPECT_EQ(db_.GetStringCell(sheet, 1, "NOTE"), "seven");
    // Row 1 is the row keyed 7 and column 3 is "max paytables", so this is the same cell as the
    // lookups by name above.
    EXPECT_EQ(db_.GetIntCell(sheet, 1, 3), 4);
    EXPECT_EQ(db_.GetFloatCell(sheet, 1, "rate"), 2.0f);
}

TEST_F(DatabaseManagerTest, AShortRowHasNoTrailingCells) {
    AddSheet("Units", kUnits);
    ASSERT_TRUE(Load());
    // Loading has already written lines, so they are cleared for the empty check below to cover
    // just the three reads.
    log_.ClearLines();
    // The row keyed 2 ends after rate. Text and cell reads past its end give nothing without a log
    // line, though the column exists in the sheet.
    EXPECT_EQ(db_.GetStringCell("Units", "2", "note"), std::nullopt);
    EXPECT_EQ(db_.GetCell("Units", "2", "note", false), nullptr);
    EXPECT_EQ(db_.GetCell(0, 2, 5, false), nullptr);
    EXPECT_TRUE(log_.Lines().empty());
    // Number reads need a cell.
    EXPECT_THROW(db_.GetIntCell("Units", "2", "max paytables"), NullReferenceException);
    // Column 4 is inside the sheet but past the three cells of this row; the failure depends on
    // the row's own length.
    EXPECT_THROW(db_.GetFloatCell(0, 2, 4), NullReferenceException);
}

TEST_F(DatabaseManagerTest, LookupFailuresLogTheirLines) {
    AddSheet("Units", kUnits);
    ASSERT_TRUE(Load());
    using Lookup = std::function<DatabaseManager::Cell(bool)>;
    // Each case holds a lookup that takes the failOk flag and the error lines expected when that
    // flag is false.
    struct Case {
        Lookup lookup;
        std::vector<std::string> errors;
    };
    const std::string row = "DatabaseManager: failed to find row: ";
    const std::string column = "DatabaseManager: failed to find column: ";
    // Unknown names and negative indexes log one error each. The texts are compared whole, so a
    // changed wording or argument order shows up here.
    const Case cases[] = {
        {[&](bool ok) { return db_.GetCell("Units", "99", "id", ok); },
         {row + "99 in sheet: Units"}},
        {[&](bool ok) { return db_.GetCell("Units", "0", "nope", ok); },
         {column + "nope in sheet: Units"}},
        {[&](bool ok) { return db_.GetCell("Units", "99", 1, ok); }, {row + "99 in sheet: Units"}},
        {[&](bool ok) { return db_.GetCell("Units", "0", -1, ok); },
         {column + "-1 for sheet Units"}},
        {[&](bool ok) { return db_.GetCell(0, -1, "name", ok); }, {row + "name in sheet: 0"}},
        {[&](bool ok) { return db_.GetCell(-1, 0, "name", ok); }, {row + "name in sheet: -1"}},
        {[&](bool ok) { return db_.GetCell(0, 0, "nope", ok); }, {column + "nope in sheet: 0"}},
        {[&](bool ok) { return db_.GetCell(0, 0, -2, ok); }, {row + "-2 in sheet: 0"}},
        {[&](bool ok) { return db_.GetCell(0, -1, 3, ok); }, {row + "3 in sheet: 0"}},
        // Past the last sheet, row or column: nothing is logged.
        {[&](bool ok) { return db_.GetCell(5, 0, "name", ok); }, {}},
        {[&](bool ok) { return db_.GetCell(0, 50, "name", ok); }, {}},
        {[&](bool ok) { return db_.GetCell(0, 50, 1, ok); }, {}},
        {[&](bool ok) { return db_.GetCell(0, 0, 50, ok); }, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each lookup runs with both flags. The result is null either way; failOk changes just
        // whether the error is logged.
        for (bool failOk : {false, true}) {
            // Clearing for each round keeps the lines of the previous lookup out of the
            // comparison.
            log_.ClearLines();
            EXPECT_EQ(cases[i].lookup(failOk), nullptr) << i;
            auto expected = failOk ? std::vector<std::string>{} : cases[i].errors;
            EXPECT_EQ(log_.Texts(LogLevel::Error), expected) << i << " failOk " << failOk;
        }
    }
    // An unknown sheet logs its information line whatever failOk is.
    log_.ClearLines();
    EXPECT_EQ(db_.GetCell("Nope", "0", "id", true), nullptr);
    // This line is at the information level, so failOk does not silence it, and no error line goes
    // with it.
    EXPECT_EQ(log_.Texts(LogLevel::Info),
              std::vector<std::string>{"DatabaseManager: failed to fetch data sheet named Nope"});
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(DatabaseManagerTest, AnUnknownSheetHasNothing) {
    AddSheet("Units", kUnits);
    ASSERT_TRUE(Load());
    EXPECT_EQ(db_.GetSheetIndex("Nope"), -1);
    EXPECT_EQ(db_.GetNumRows("Nope"), 0);
    EXPECT_TRUE(db_.GetHeaderRow("Nope").empty());
    // The result is an empty list and not a null pointer, so count() can be called on it directly.
    EXPECT_EQ(db_.GetSheetKeys("Nope")->count(), 0);
    EXPECT_FALSE(db_.HasRow("Nope", "0"));
    // Index 9 lies past the last sheet and -1 is what a failed GetSheetIndex gives; both can be
    // passed on without a check.
    EXPECT_FALSE(db_.HasRow(9, "0"));
    EXPECT_FALSE(db_.HasRow(-1, "0"));
    EXPECT_EQ(db_.GetRowIndex(9, "0"), -1);
    // A missing key matches no row and gives -1, the same answer as an unknown one.
    EXPECT_EQ(db_.GetRowIndex(0, std::nullopt), -1);
    EXPECT_EQ(db_.GetColumnIndexInSheet("Nope", "id"), -1);
    EXPECT_EQ(db_.GetEntireRow("Nope", "0"), nullptr);
    EXPECT_EQ(db_.GetStringCell("Nope", "0", "id"), std::nullopt);
}

TEST_F(DatabaseManagerTest, MissingFilesGiveEmptySheets) {
    AddSheet("Units", kUnits);
    // Adding to listed_ directly names a sheet in the list without writing a file for it.
    listed_.emplace_back("Gone", "gone.csv");
    listed_.emplace_back("Outside", "../outside.csv");
    // This file does exist, one level above the Spreadsheets folder. The sheet must be empty
    // because the path is refused, not because there is nothing to read.
    Shipped("outside.csv", kUnits);
    ASSERT_TRUE(Load());
    for (const char* name : {"Gone", "Outside"}) {
        // The sheet still takes its place in the list, so it has an index even with no rows or
        // header.
        EXPECT_GE(db_.GetSheetIndex(name), 0) << name;
        EXPECT_EQ(db_.GetNumRows(name), 0) << name;
        EXPECT_TRUE(db_.GetHeaderRow(name).empty()) << name;
    }
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "DatabaseManager: Failed to get path to gone.csv"));
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "DatabaseManager: Failed to get path to ../outside.csv"));
    EXPECT_EQ(db_.GetNumRows("Units"), 3);
}

TEST_F(DatabaseManagerTest, AListRowWithoutAFileGivesAnEmptySheet) {
    // Bare is a short row with no file cell at all. The file column is text here, so the 5 in the
    // next row names a file called "5".
    Shipped("Spreadsheets/list.csv", "s_name,s_file\n-\nBare\nNumber,5\n");
    Shipped("Spreadsheets/5", "s_k\n-\na\n");
    // The same row with an int file column: the 5 is now a number, a text read of it gives
    // nothing, and so no file is named.
    Shipped("Spreadsheets/list2.csv", "s_name,i_file\n-\nNumber,5\n");
    ASSERT_TRUE(db_.LoadDatabaseFromCSV("list.csv"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "DatabaseManager: no file named for sheet Bare"));
    EXPECT_EQ(db_.GetNumRows("Bare"), 0);
    EXPECT_EQ(db_.GetNumRows("Number"), 1);  // a text column holds "5"
    // A sheet without a file does not fail the load. The result is true even though the one sheet
    // listed is empty.
    ASSERT_TRUE(db_.LoadDatabaseFromCSV("list2.csv"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "DatabaseManager: no file named for sheet Number"));
    EXPECT_EQ(db_.GetNumRows("Number"), 0);
}

TEST_F(DatabaseManagerTest, AMissingOrEmptyListLoadsNothing) {
    AddSheet("Units", kUnits);
    ASSERT_TRUE(Load());
    // The list is looked up before anything else can succeed, and a missing one returns false
    // without an exception.
    EXPECT_FALSE(db_.LoadDatabaseFromCSV("Missing.csv"));
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "DatabaseManager: Failed to get path to Missing.csv"));
    // Unlike a load that throws, this one drops the database that was there before.
    EXPECT_FALSE(db_.HasData());
    EXPECT_EQ(db_.SheetCount(), 0);
    Shipped("Spreadsheets/Empty.csv", "s_name,s_file\n-\n");
    // The list file is found and has its header, but it names no sheets, which also counts as
    // nothing loaded.
    EXPECT_FALSE(db_.LoadDatabaseFromCSV("Empty.csv"));
}

TEST_F(DatabaseManagerTest, AFailedLoadKeepsTheEarlierDatabase) {
    AddSheet("Units", kUnits);
    ASSERT_TRUE(Load());
    // The first row converts and the second does not, so the failure comes when part of the new
    // sheet has been read.
    Shipped("Spreadsheets/Units.csv", "i_id,s_name\n-\n0,a\nabc,b\n");
    log_.ClearLines();
    EXPECT_THROW(Load(), FormatException);
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{"CSVReader failed to convert: abc. string length: 3"});
    // The old three rows are still there, so the new sheets take over just after the whole load
    // has succeeded.
    EXPECT_EQ(db_.GetNumRows("Units"), 3);
    EXPECT_EQ(db_.GetStringCell("Units", "7", "name"), "tower");
    // A bad type line fails the same way.
    Shipped("Spreadsheets/Units.csv", "i_id,\n-\n");
    // The second column on this type line is empty and so has no type letter. The sheet fails
    // although it has no rows to convert.
    EXPECT_THROW(Load(), FormatException);
    EXPECT_EQ(db_.GetStringCell("Units", "7", "name"), "tower");
}

TEST_F(DatabaseManagerTest, APatchedSheetWinsUnlessItIsEmpty) {
    AddSheet("Units", kUnits);
    // With both copies present the patched one is read, so the name is "patched" and not "hut".
    Patched("Spreadsheets/Units.csv", "i_id,s_name\n-\n0,patched\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(db_.GetStringCell("Units", "0", "name"), "patched");
    // An empty patched file is passed over and the shipped copy is read again. Without that, a
    // blank patch would leave the sheet with no rows.
    Patched("Spreadsheets/Units.csv", "");
    ASSERT_TRUE(Load());
    EXPECT_EQ(db_.GetStringCell("Units", "0", "name"), "hut");
}

TEST_F(DatabaseManagerTest, AByteOrderMarkAndCarriageReturnsChangeNothing) {
    std::string lf = "i_id,s_name\n-\n0,a\n1,\"b,c\"\n\n2,d\n";
    // This is the same content with a byte order mark in front and a mix of line ends: pairs,
    // single carriage returns and a blank line. A mark left in place would become part of the
    // first column's name, which the header comparison would show.
    std::string crlf =
        "\xEF\xBB\xBF"
        "i_id,s_name\r\n-\r\n0,a\r1,\"b,c\"\r\n\r\n2,d\r";
    AddSheet("Lf", lf);
    AddSheet("Cr", crlf);
    ASSERT_TRUE(Load());
    EXPECT_EQ(db_.GetHeaderRow("Cr"), db_.GetHeaderRow("Lf"));
    ASSERT_EQ(db_.GetNumRows("Cr"), 3);
    ASSERT_EQ(db_.GetNumRows("Lf"), 3);
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(db_.GetSheetKeys("Cr")->objectAtIndex(row),
                  db_.GetSheetKeys("Lf")->objectAtIndex(row));
        // Sheet 0 is Lf and sheet 1 is Cr, in the order they were added.
        EXPECT_EQ(db_.GetIntCell(0, row, 0), db_.GetIntCell(1, row, 0));
        EXPECT_EQ(db_.GetStringCell(0, row, 1), db_.GetStringCell(1, row, 1));
    }
}

TEST_F(DatabaseManagerTest, ALoadedSheetIsNotRegisteredOnItsOwn) {
    AddSheet("Units", kUnits);
    // LoadDataSheet hands the parsed sheet to the caller and does not file it, so the count of
    // sheets stays 0 and lookups by name will not find it.
    auto sheet = db_.LoadDataSheet("Units.csv", 0);
    EXPECT_EQ(sheet->count(), 3);
    EXPECT_EQ(db_.SheetCount(), 0);
    DatabaseManager fresh;
    // Asking for the count before Initialize is allowed and gives 0.
    EXPECT_EQ(fresh.SheetCount(), 0);  // not initialised
}

}  // namespace
}  // namespace town

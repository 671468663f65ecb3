// A test whose spreadsheet database is loaded from sheets written into temp content folders.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/DatabaseManager.h"
#include "services/sync/KXSettings.h"
#include "support/ContentFolders.h"

namespace town::test {

// Sheets are written as shipped files under "Spreadsheets/" and listed, in the order added,
// in "Database_LookUp.csv". db_ is a database of this test's own, initialised. Information
// lines reach the captured log.
class DatabaseFixture : public ContentFoldersTest {
  protected:
    void SetUp() override {
        ContentFoldersTest::SetUp();
        KXSettings::ConsoleLoggingEnabled = true;  // information lines are checked too
        db_.Initialize();
    }

    // Adds a sheet to the list and writes its file.
    void AddSheet(const std::string& name, const std::string& text) {
        AddSheetFile(name, name + ".csv", text);
    }
    void AddSheetFile(const std::string& name, const std::string& file, const std::string& text) {
        listed_.emplace_back(name, file);
        Shipped("Spreadsheets/" + file, text);
    }
    // Writes the list and loads it.
    bool Load() {
        std::string list = "s_name,s_file\nname,file\n";
        for (const auto& [name, file] : listed_) list += name + "," + file + "\n";
        Shipped("Spreadsheets/Database_LookUp.csv", list);
        return db_.LoadDatabaseFromCSV("Database_LookUp.csv");
    }

    DatabaseManager db_;
    std::vector<std::pair<std::string, std::string>> listed_;
};

}  // namespace town::test

/*
 * Prepares a small known sheet on disk and checks databases against it. LoadKnown writes the files
 * and loads them; a harness can then try a load that should be refused and call CheckStillKnown to
 * see that nothing changed. CheckBinaryRoundTrip stands apart and takes a loaded database, saving
 * and reloading it under fixed file names that each call reuses.
 */
#include "support/SheetFuzzing.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/FuzzSupport.h"

namespace town::fuzz {

namespace {

// A view, not a copy: the text has to outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A file that cannot be opened reads as empty.
std::vector<uint8_t> ReadData(const std::string& name) {
    std::ifstream in(std::filesystem::path(Setup()) / "data" / name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

}  // namespace

void SheetFuzzing::WriteKnownSheets() {
    // The static's initializer runs on the first call alone; later calls find the files written.
    static const bool written = [] {
        const std::string folder = "content/StreamingAssets/Spreadsheets/";
        // Of the three lines, the last alone counts as a row, and column "i_v" is asked for as
        // "v".
        WriteScratch(folder + "Known.csv", Bytes("s_key,i_v\n-\na,7\n"));
        WriteScratch(folder + "Known_LookUp.csv",
                     Bytes("s_name,s_file\nname,file\nKnown,Known.csv\n"));
        WriteScratch(folder + "Fuzz_LookUp.csv",
                     Bytes("s_name,s_file\nname,file\nKnown,Known.csv\nFuzz,Fuzz.csv\n"));
        return true;
    }();
    (void)written;
}

void SheetFuzzing::LoadKnown(DatabaseManager& db) {
    WriteKnownSheets();
    db.Initialize();
    Check(db.LoadDatabaseFromCSV("Known_LookUp.csv"), "the known sheet does not load");
    CheckStillKnown(db);
}

void SheetFuzzing::CheckStillKnown(const DatabaseManager& db) {
    Check(db.SheetCount() == 1, "a refused load changed the sheet count");
    Check(db.GetNumRows("Known") == 1 && db.GetIntCell("Known", "a", "v") == 7,
          "a refused load changed the known sheet");
}

void SheetFuzzing::CheckBinaryRoundTrip(const DatabaseManager& db) {
    db.SaveBinaryInstruction("first.ins");
    db.SaveBinaryData("first.dat");
    DatabaseManager copy;
    copy.Initialize();
    Check(copy.LoadDatabaseFromInstruction("first.ins", "first.dat"),
          "a saved database does not load");
    Check(copy.SheetCount() == db.SheetCount(), "the saved database has another sheet count");
    copy.SaveBinaryInstruction("second.ins");
    copy.SaveBinaryData("second.dat");
    // Equal bytes stand in for a cell by cell comparison of the two databases.
    Check(ReadData("first.ins") == ReadData("second.ins"), "the instruction files differ");
    Check(ReadData("first.dat") == ReadData("second.dat"), "the data files differ");
}

}  // namespace town::fuzz

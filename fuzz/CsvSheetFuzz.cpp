// Typed CSV sheets: the input is a second sheet listed after a known one. The load either
// raises a FormatException and leaves the database as it was, or succeeds; a loaded database
// saves in binary, loads from that and saves the same bytes again.
#include <cstdint>

#include "content/DatabaseManager.h"
#include "foundation/Exception.h"
#include "support/FuzzSupport.h"
#include "support/SheetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::SheetFuzzing;
    town::DatabaseManager db;
    SheetFuzzing::LoadKnown(db);
    town::fuzz::WriteScratch("content/StreamingAssets/Spreadsheets/Fuzz.csv", {data, size});
    bool loaded = false;
    try {
        loaded = db.LoadDatabaseFromCSV("Fuzz_LookUp.csv");
    } catch (const town::FormatException&) {
        SheetFuzzing::CheckStillKnown(db);
        return 0;
    }
    town::fuzz::Check(loaded, "a sheet list naming two sheets loaded none");
    town::fuzz::Check(db.GetIntCell("Known", "a", "v") == 7, "the known sheet changed");
    SheetFuzzing::CheckBinaryRoundTrip(db);
    return 0;
}

// The binary form of the database. Input: a 32-bit little-endian length n, then n bytes of the
// instruction file and the rest as the data file. A refused load leaves the database as it was;
// a loaded database saves, loads from that and saves the same bytes again.
#include <algorithm>
#include <cstdint>

#include "content/DatabaseManager.h"
#include "support/FuzzSupport.h"
#include "support/SheetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::SheetFuzzing;
    if (size < 4) return 0;
    size_t split = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                   static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24;
    split = std::min(split, size - 4);
    town::DatabaseManager db;
    SheetFuzzing::LoadKnown(db);
    town::fuzz::WriteScratch("data/fuzz.ins", {data + 4, split});
    town::fuzz::WriteScratch("data/fuzz.dat", {data + 4 + split, size - 4 - split});
    if (!db.LoadDatabaseFromInstruction("fuzz.ins", "fuzz.dat")) {
        SheetFuzzing::CheckStillKnown(db);
        return 0;
    }
    SheetFuzzing::CheckBinaryRoundTrip(db);
    return 0;
}

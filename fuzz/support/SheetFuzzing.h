// What the two sheet harnesses share: a database loaded from one known sheet, checks that it
// still answers as loaded, and the binary round trip of a loaded database.
#pragma once

#include <string>

#include "content/DatabaseManager.h"

namespace town::fuzz {

class SheetFuzzing {
  public:
    // Writes, once, the sheet "Known" (row "a" with the int 7 in column "v") with its list
    // "Known_LookUp.csv", and the list "Fuzz_LookUp.csv" of "Known" and "Fuzz" ("Fuzz.csv").
    static void WriteKnownSheets();
    // A database holding just the known sheet.
    static void LoadKnown(DatabaseManager& db);
    // Checks that the database holds just the known sheet (a refused load took nothing).
    static void CheckStillKnown(const DatabaseManager& db);
    // Saves the database in binary, loads the files into a second database, saves that one and
    // checks that both saves are the same bytes.
    static void CheckBinaryRoundTrip(const DatabaseManager& db);
};

}  // namespace town::fuzz

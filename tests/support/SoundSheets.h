// A spreadsheet list of one other sheet and, when given, the sound sheet "Sound", written into a
// test's content folder for the sound and music tables to be read from.
#pragma once

#include <string>

#include "support/TempFolder.h"

namespace town::test {

// The list file to load is "Database_LookUp.csv".
inline void WriteSoundSheets(const TempFolder& temp, const char* soundSheet) {
    std::string list = "s_name,s_file\nname,file\nOther,Other.csv\n";
    temp.Write("content/StreamingAssets/Spreadsheets/Other.csv", "i_id\ncolumns\n0\n");
    if (soundSheet) {
        list += "Sound,Sound.csv\n";
        temp.Write("content/StreamingAssets/Spreadsheets/Sound.csv", soundSheet);
    }
    temp.Write("content/StreamingAssets/Spreadsheets/Database_LookUp.csv", list);
}

}  // namespace town::test

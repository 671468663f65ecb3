// Large kind sheets made from the kind-sheet fixtures: each fixture's rows repeated to a row count,
// with their own keys and dids. Header-only so that benchmarks can include it too.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace town::test {

// The ten kind sheets of the fixtures folder, in load order.
inline const char* const kKindSheetNames[] = {
    "Units",       "Annexes",   "CharacterBuildings", "Debris",
    "Decorations", "Landmarks", "RentOnlyBuildings",  "Shops",
    "Treasure",    "Trees"};

// tests/content/fixtures/kind_sheets, found beside this header.
inline std::filesystem::path KindSheetFixtures() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() /
           "content/fixtures/kind_sheets";
}

// The lines of a text file, without their ends.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fixture sheet's rows (after its two header lines) repeated to rows rows, each with its own
// key, id and did (the first three columns); dids count up from firstDid.
inline std::string RepeatSheetRows(const std::vector<std::string>& fixture, int rows,
                                   int firstDid) {
    std::string text = fixture[0] + "\n" + fixture[1] + "\n";
    const size_t templates = fixture.size() - 2;
    for (int r = 0; r < rows; ++r) {
        const std::string& row = fixture[2 + r % templates];
        const size_t rest = row.find(',', row.find(',', row.find(',') + 1) + 1);
        const std::string n = std::to_string(r);
        text += n + "," + n + "," + std::to_string(firstDid + r) + row.substr(rest) + "\n";
    }
    return text;
}

// Writes every kind sheet at rows rows into folder, the dids of sheet i starting at i * didStep,
// so that every row of every sheet files an entry. Gives the look-up list rows ("Name,Name.csv")
// of the sheets written.
inline std::string WriteKindSheetCopies(const std::filesystem::path& folder, int rows,
                                        int didStep) {
    std::string list;
    int firstDid = 0;
    for (const char* sheet : kKindSheetNames) {
        const std::string file = std::string(sheet) + ".csv";
        std::ofstream(folder / file, std::ios::binary)
            << RepeatSheetRows(ReadLines(KindSheetFixtures() / file), rows, firstDid);
        firstDid += didStep;
        list += std::string(sheet) + "," + file + "\n";
    }
    return list;
}

}  // namespace town::test

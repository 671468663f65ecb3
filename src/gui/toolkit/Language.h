// Localised texts: "!!" keys looked up in the current language's first sheet.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace town {

class Language {
  public:
    using SheetEntries = std::unordered_map<std::string, std::string>;

    // A key that does not begin with "!!" comes back unchanged; a "!!" key gives its text, or
    // "MISSING LANG:" + key when the sheet has no such entry. The key is looked up whole.
    static std::string Get(std::string_view key);
    // Replaces the current sheet's entries (empty until the language loader fills them).
    static void SetCurrentSheet(SheetEntries entries);
};

}  // namespace town

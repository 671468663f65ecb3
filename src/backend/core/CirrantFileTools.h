// Writes backend dictionaries to files as JSON text.
#pragma once

#include <memory>
#include <string>

namespace town {

class CirrantDictionary;

class CirrantFileTools {
  public:
    // Replaces the file at path with the dictionary's JSON text (UTF-8), creating the folder
    // when missing; the old content stays until the new one is complete. False, doing nothing,
    // for null data or an empty path. A file-system failure is an IOException.
    static bool WriteJsonToFile(const std::string& path,
                                const std::shared_ptr<CirrantDictionary>& data);
};

}  // namespace town

// Writes backend dictionaries to files as JSON text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace town {

class CirrantDictionary;
class CirrantObjectBase;
template <typename T>
class CirrantArray;

class CirrantFileTools {
  public:
    // Replaces the file at path with the dictionary's JSON text (UTF-8), creating the folder
    // when missing; the text goes to a temporary file that is then renamed over the old one,
    // so a failure keeps the old file. False, doing nothing, for null data or an empty path.
    // A file-system failure is an IOException.
    static bool WriteJsonToFile(const std::string& path,
                                const std::shared_ptr<CirrantDictionary>& data);

    // The pieces of the text, appended to writer: a dictionary's entries in order, a list's
    // elements in order, one value's JSON text; nothing for null. Objects other than data
    // (wrapped game objects, modules, the core) are written as the text "Error:" + their kind.
    static void WriteDictionary(const std::shared_ptr<CirrantDictionary>& data,
                                std::string& writer);
    static void WriteArray(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& list,
                           std::string& writer);
    static void WriteValue(const std::shared_ptr<CirrantObjectBase>& value, std::string& writer);
    static void _WriteRawString(std::string_view text, std::string& writer);
};

}  // namespace town

/*
 * Turns a dictionary tree into JSON text and saves it to a file. WriteJsonToFile builds the whole
 * text in memory first and then writes it in one step. WriteDictionary and WriteArray call
 * WriteValue for their entries, which calls them again for nested containers, so the tree must not
 * contain itself. The writer parameter is the output string, and text is appended to it.
 */
#include "backend/core/CirrantFileTools.h"

#include <filesystem>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "foundation/Exception.h"
#include "platform/services/FileSystem.h"

namespace town {

namespace {

const char* KindName(CirrantObjectBase::IsType kind) {
    switch (kind) {
        case CirrantObjectBase::IsType::Module:
            return "Module";
        case CirrantObjectBase::IsType::Management:
            return "Management";
        default:
            return "Object";
    }
}

}  // namespace

bool CirrantFileTools::WriteJsonToFile(const std::string& path,
                                       const std::shared_ptr<CirrantDictionary>& data) {
    // Missing input returns false, while a folder or file that cannot be written throws
    // IOException, so callers have two kinds of failure to handle.
    if (!data || path.empty()) return false;
    std::string folder = std::filesystem::path(path).parent_path().string();
    CirrantDebug::Log(folder);
    // A bare file name such as "a.json" has no parent folder, so there is nothing to create.
    if (!folder.empty() && !platform::FileSystem::CreateDirectory(folder))
        throw IOException("Could not create the folder " + folder);
    std::string text;
    WriteDictionary(data, text);
    if (!platform::FileSystem::WriteFileAtomic(path, text))
        throw IOException("Could not write " + path);
    return true;
}

void CirrantFileTools::WriteDictionary(const std::shared_ptr<CirrantDictionary>& data,
                                       std::string& writer) {
    if (!data) return;
    _WriteRawString("{\n", writer);
    const int32_t count = data->count();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) _WriteRawString(",\n", writer);
        // Keys and values are paired by index, so allKeys and objectAtIndex must use the same
        // order.
        CirrantJSON::AppendString(writer, data->allKeys()[static_cast<size_t>(i)]);
        _WriteRawString(" : ", writer);
        WriteValue(data->objectAtIndex(i), writer);
    }
    _WriteRawString("\n}", writer);
}

void CirrantFileTools::WriteArray(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& list,
                                  std::string& writer) {
    if (!list) return;
    _WriteRawString("[\n", writer);
    const int32_t count = list->count();
    for (int32_t i = 0; i < count; ++i) {
        // The separator goes before each element but the first, so no comma trails the last one.
        // An empty list gives just the brackets with two line breaks between them.
        if (i > 0) _WriteRawString(",\n", writer);
        const auto& element = list->objectAtIndex(i);
        // WriteValue adds nothing for a null pointer, which would leave a gap between the commas,
        // so null is written here.
        if (element)
            WriteValue(element, writer);
        else
            _WriteRawString("null", writer);
    }
    _WriteRawString("\n]", writer);
}

void CirrantFileTools::WriteValue(const std::shared_ptr<CirrantObjectBase>& value,
                                  std::string& writer) {
    if (!value) return;
    switch (value->Type()) {
        case CirrantObjectBase::IsType::Dictionary:
            // The cast can fail although the type matches, as for a list with another element
            // type; the break then leads to AppendJson below.
            if (auto dictionary = std::dynamic_pointer_cast<CirrantDictionary>(value)) {
                WriteDictionary(dictionary, writer);
                return;
            }
            break;
        case CirrantObjectBase::IsType::Array:
            if (auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(value)) {
                WriteArray(list, writer);
                return;
            }
            break;
        case CirrantObjectBase::IsType::Object:
        case CirrantObjectBase::IsType::Module:
        case CirrantObjectBase::IsType::Management:
            // These kinds are not saved as data; a text such as "Error:Module" takes their place
            // and the rest of the tree is still written.
            CirrantJSON::AppendString(writer, std::string("Error:") + KindName(value->Type()));
            return;
        default:
            break;
    }
    // Scalars, null and typed lists write their own JSON text.
    value->AppendJson(writer);
}

void CirrantFileTools::_WriteRawString(std::string_view text, std::string& writer) {
    writer.append(text);
}

}  // namespace town

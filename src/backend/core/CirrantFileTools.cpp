#include "backend/core/CirrantFileTools.h"

#include <filesystem>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/Exception.h"
#include "platform/services/FileSystem.h"

namespace town {

bool CirrantFileTools::WriteJsonToFile(const std::string& path,
                                       const std::shared_ptr<CirrantDictionary>& data) {
    if (!data || path.empty()) return false;
    std::string folder = std::filesystem::path(path).parent_path().string();
    CirrantDebug::Log(folder);
    if (!folder.empty() && !platform::FileSystem::CreateDirectory(folder))
        throw IOException("Could not create the folder " + folder);
    if (!platform::FileSystem::WriteFileAtomic(path, data->ToJsonString()))
        throw IOException("Could not write " + path);
    return true;
}

}  // namespace town

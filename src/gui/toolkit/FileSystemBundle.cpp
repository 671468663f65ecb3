// Template fields of the bundle component.
#include "gui/toolkit/FileSystemBundle.h"

#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void FileSystemBundle::RegisterComponentType() {
    using platform::ComponentRegistry;
    // A repeated call ends here, so callers can register before each load.
    if (ComponentRegistry::Find("FileSystemBundle")) return;
    // Templates refer to the fields by these strings, so they must match the template data.
    ComponentRegistry::Register<FileSystemBundle>("FileSystemBundle")
        .Field("fileObjects", &FileSystemBundle::fileObjects)
        .Field("filePaths", &FileSystemBundle::filePaths);
}

}  // namespace town

/*
 * Walks the shared objects loaded in the process and reopens each whose path contains "_dri.so"
 * with flags that forbid unloading it.
 */
#include "platform/render/GlDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace town::platform {

namespace {

int PinDriver(struct dl_phdr_info* info, size_t, void*) {
    const char* path = info->dlpi_name;
    if (path && std::strstr(path, "_dri.so")) dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void KeepGlDriversLoaded() { dl_iterate_phdr(PinDriver, nullptr); }

}  // namespace town::platform

// The game host: sets the data folders, starts the utilities, loads the content and runs frames.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/town/HostOptions.h"
#include "app/town/HostRun.h"
#include "app/town/StartUp.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"

namespace {

std::string Absolute(const std::string& path) {
    std::error_code ec;
    auto absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : absolute.string();
}

}  // namespace

// Leak checking in sanitized builds: the desktop message bus library that SDL opens for a window
// keeps state for the process that it never frees.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    town::HostOptions options;
    if (!options.Parse(argc, argv)) {
        std::fprintf(stderr, "town: %s\n%s", options.Error().c_str(),
                     town::HostOptions::Usage("town").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", town::HostOptions::Usage("town").c_str());
        return 0;
    }
    const std::string content = Absolute(options.contentFolder);
    const std::string data = Absolute(options.dataFolder);
    if (!town::platform::FileSystem::DirectoryExists(content)) {
        std::fprintf(stderr, "town: no content folder at %s\n", content.c_str());
        return 1;
    }
    if (!town::platform::FileSystem::CreateDirectory(data)) {
        std::fprintf(stderr, "town: cannot create the data folder %s\n", data.c_str());
        return 1;
    }
    town::platform::Folders::SetContentFolder(content);
    town::platform::Folders::SetPersistentDataPath(data);
    town::MVUtils::Init();

    std::printf("content: %s\ndata: %s\n", content.c_str(), data.c_str());
    if (!town::RunStartUp()) return 1;
    return town::RunHost(options);
}

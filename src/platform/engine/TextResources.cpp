/*
 * Turns a resource path into a file under the resources root by trying the extensions in order,
 * and reads that file whole. Both loaders go through Find, which logs refusals and misses, so they
 * add a warning just for a file that was found but could not be read.
 */
#include "platform/engine/TextResources.h"

#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace town::platform {

std::optional<std::string> TextResources::Find(const std::string& path) {
    auto base = FileSystem::JoinInside(Folders::ResourcesRoot(), path);
    if (!base || path.empty()) {
        LogSink::Warning("Refused resource path outside the resources: " + path);
        return std::nullopt;
    }
    for (const char* extension : kExtensions) {
        // The extension is appended, not swapped: "a.b" is tried as "a.b.txt" first.
        std::string candidate = *base + extension;
        if (FileSystem::FileExists(candidate)) return candidate;
    }
    LogSink::Info("Resource not found: " + path);
    return std::nullopt;
}

bool TextResources::Exists(const std::string& path) {
    auto base = FileSystem::JoinInside(Folders::ResourcesRoot(), path);
    // Must accept the same paths as Find, or a name reported here could not be loaded.
    if (!base || path.empty()) return false;
    for (const char* extension : kExtensions) {
        if (FileSystem::FileExists(*base + extension)) return true;
    }
    return false;
}

std::optional<std::string> TextResources::LoadText(const std::string& path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    auto text = FileSystem::ReadAllText(*file);
    if (!text) LogSink::Warning("Could not read resource " + *file);
    return text;
}

std::optional<std::vector<uint8_t>> TextResources::LoadBytes(const std::string& path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    auto bytes = FileSystem::ReadAllBytes(*file);
    if (!bytes) LogSink::Warning("Could not read resource " + *file);
    return bytes;
}

}  // namespace town::platform

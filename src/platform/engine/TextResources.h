// Built-in text and byte resources by path, from the resources root: "<root>/<path>.<ext>".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace town::platform {

// A path is given without its extension; the first of .txt, .bytes, .json, .csv and .xml that
// exists is taken. A path that would leave the root is refused and logged; a missing one is logged
// too.
class TextResources {
  public:
    static constexpr const char* kExtensions[] = {".txt", ".bytes", ".json", ".csv", ".xml"};

    // The file a path names, none when refused or missing.
    static std::optional<std::string> Find(const std::string& path);
    // Whether the path names a resource, without logging (existence checks over many names).
    static bool Exists(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
};

}  // namespace town::platform

// Stand-in for the phone's expansion-file downloader: the expansion folder, the main file in it
// and the fetch that starts the downloader's own screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace town::platform {

// The folder is a setting of the stand-in: none means the device has no external storage. What a
// fetch does is scripted; by default it only counts.
class ExpansionFiles {
  public:
    // The main expansion file's name within the folder.
    static constexpr const char* kMainFileName = "main.obb";

    // The expansion folder; none when external storage is not available.
    static std::optional<std::string> ExpansionFolder();
    // The main expansion file's path within folder; none while the file is missing.
    static std::optional<std::string> MainFile(const std::string& folder);
    // Starts the download of the expansion files into the folder.
    static void Fetch();

    // --- For tests and the host ------------------------------------------------------------
    static void SetExpansionFolder(std::optional<std::string> folder);
    // Runs in each fetch with the folder (for example, writing the main file).
    static void ScriptFetch(std::function<void(const std::string& folder)> fetch);
    static int Fetches();
    // No folder, no script, no fetches.
    static void Reset();
};

}  // namespace town::platform

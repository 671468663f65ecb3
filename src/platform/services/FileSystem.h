// File and folder operations for the game; every failure is returned, never thrown.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace town::platform {

class FileSystem {
  public:
    static bool Exists(const std::string& path);  // a file or a folder
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    // The whole file; none when it cannot be read.
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
    // A text also has at least kReadRoom bytes allocated after its end, so a parser that
    // reads a little past the end can read it where it lies.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static constexpr size_t kReadRoom = 64;

    // Replaces the file's content (creating it). The parent folder must exist.
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Writes a temporary file beside path, flushes it to the disk and renames it over path, so
    // that a reader sees the old or the new content, never a part.
    static bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
    static bool WriteFileAtomic(const std::string& path, std::string_view text);

    // Creates the file empty, truncating an existing one.
    static bool CreateFile(const std::string& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool DeleteFile(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Deletes the folder with everything in it; true when it is gone afterwards.
    static bool DeleteDirectory(const std::string& path);
    // Moves a file or folder; fails when the destination exists.
    static bool Move(const std::string& from, const std::string& to);

    // Full paths of the files under root whose names match pattern ('*' and '?' wildcards), in
    // every folder below it when recursive; sorted by path. Empty when root is not a folder.
    static std::vector<std::string> ListFiles(const std::string& root, const std::string& pattern,
                                              bool recursive = true);

    // root + "/" + relative when relative stays inside root: none when relative holds a ".."
    // part, starts with '/', or holds a backslash, a NUL or "://".
    static std::optional<std::string> JoinInside(std::string_view root, std::string_view relative);
    static bool IsSafeRelativePath(std::string_view relative);
};

}  // namespace town::platform

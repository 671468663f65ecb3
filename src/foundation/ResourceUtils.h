// Finds and reads a file in the persistent data folder, the shipped files or the built-in
// resources, in that order.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/mtools/MBinaryReader.h"

namespace town {

// A relative name (offset folder + file name) that would leave its folder is refused: no
// source answers it. A source whose folder is not known yet is skipped.
class ResourceUtils {
  public:
    ResourceUtils() = default;

    // Read sources, as bits.
    static constexpr int32_t FileSys_Persistant = 1;
    static constexpr int32_t FileSys_Resources = 2;
    static constexpr int32_t FileSys_Streamed = 4;
    // Accepted and ignored.
    static constexpr int32_t FileSys_Editor = 8;
    // Nothing found.
    static constexpr int32_t FileSys_Invalid = 128;
    static constexpr int32_t FileSys_All = 255;

    static int32_t DefaultReadFileOptions;
    static int32_t DefaultWriteFileOptions;

    // The first source of fileOptions that has the file, tried as persistent, streamed,
    // resources whatever the order of the bits; without checkValidPath the first source asked
    // answers untested. A resource answers its path without extension, untested. Null (and
    // return_file_type 128) when nothing answers or the name is refused.
    static std::optional<std::string> GetFilePath(const std::string& fileName,
                                                  const std::optional<std::string>& offsetPath,
                                                  int32_t fileOptions, bool checkValidPath,
                                                  int32_t& return_file_type);
    static std::optional<std::string> GetFilePath(const std::string& fileName,
                                                  const std::optional<std::string>& offsetPath,
                                                  int32_t fileOptions, bool checkValidPath);
    static std::optional<std::string> GetFilePath(const std::string& fileName,
                                                  const std::optional<std::string>& offsetPath,
                                                  bool checkValidPath);
    // Persistent data folder + "/" + (cropped offsetPath + "/") + fileName; nothing is created.
    // Null when the name is refused.
    static std::optional<std::string> GetWritePath(const std::string& fileName,
                                                   const std::optional<std::string>& offsetPath,
                                                   int32_t option);

    // An open reader on the file found, or null.
    static std::unique_ptr<MBinaryReader> GetFileStream(const std::optional<std::string>& filename,
                                                        const std::optional<std::string>& directory,
                                                        const std::optional<std::string>& ext,
                                                        int32_t options);
    static std::unique_ptr<MBinaryReader> GetFileStream(const std::optional<std::string>& filename);
    static std::unique_ptr<MBinaryReader> GetFileStream(const std::optional<std::string>& filename,
                                                        const std::optional<std::string>& directory,
                                                        const std::optional<std::string>& ext);
    // A read-only byte stream on the file found; null when nothing is found or it is empty.
    static std::unique_ptr<std::istream> GetRawFileStream(
        const std::optional<std::string>& filename, const std::optional<std::string>& directory,
        const std::optional<std::string>& ext, int32_t options);
    static std::unique_ptr<std::istream> GetRawFileStream(
        const std::optional<std::string>& filename);
    static std::unique_ptr<std::istream> GetRawFileStream(
        const std::optional<std::string>& filename, const std::optional<std::string>& directory,
        const std::optional<std::string>& ext);
    // The whole file found, or null.
    static std::optional<std::vector<uint8_t>> GetFileBytes(
        const std::optional<std::string>& filename, const std::optional<std::string>& directory,
        const std::optional<std::string>& ext, int32_t file_type);
    static std::optional<std::vector<uint8_t>> GetVersionedFileBytes(
        const std::optional<std::string>& filename);
    static std::optional<std::vector<uint8_t>> GetVersionedFileBytes(
        const std::optional<std::string>& filename, const std::optional<std::string>& ext);
    static std::optional<std::vector<uint8_t>> GetVersionedFileBytes(
        const std::optional<std::string>& filename, const std::optional<std::string>& directory,
        const std::optional<std::string>& ext);

    // One leading and one trailing '/' removed; null and empty come back as they are.
    static std::optional<std::string> CropOffsetPath(const std::optional<std::string>& offset);
    // False for an empty path, else whether the file exists.
    static bool FileExists(const std::string& path);
    // The text before the last '.', or all of it.
    static std::string FileNameWithoutExtension(const std::string& fileExt);
    // The text after the last '/', or all of it.
    static std::string FileNameWithoutPath(const std::string& fileExt);
    static std::string _PersistantPath();
    static std::string _PersistantPathEditor();
    // True when every bit of check_option's lowest 8 is set in key.
    static bool _CheckKey(int32_t key, int32_t check_option);
    // Moves the side file path + ".meta" along with a renamed file.
    static void CopyMeta(const std::string& filePathNew, const std::string& filePathOld,
                         bool deleteOldMeta);

  private:
    // The path found and its source for a name with its optional extension.
    static std::optional<std::string> Locate(const std::optional<std::string>& filename,
                                             const std::optional<std::string>& directory,
                                             const std::optional<std::string>& ext, int32_t options,
                                             int32_t& source);
};

}  // namespace town

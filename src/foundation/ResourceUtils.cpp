/*
 * Turns a file name, an optional folder and a mask of source flags into a path, then opens or
 * reads what is there. GetFilePath tries the persistent folder, the streamed folder and the
 * built-in resources in that order and reports which one answered. Locate adds the extension and
 * asks for existence checks; the stream and byte readers go through it and use the reported source
 * to choose between TextResources and a disk file. GetWritePath builds paths under the persistent
 * folder alone. The folder roots come from MVUtils, and a source whose root is still empty is
 * skipped.
 */
#include "foundation/ResourceUtils.h"

#include <fstream>
#include <sstream>

#include "foundation/MVUtils.h"
#include "platform/engine/TextResources.h"
#include "platform/services/FileSystem.h"

namespace town {

using platform::FileSystem;

// The mask used by the overloads that take no options. It is a mutable static, so changing it
// affects all later calls of those overloads.
int32_t ResourceUtils::DefaultReadFileOptions = 7;
int32_t ResourceUtils::DefaultWriteFileOptions = 1;

namespace {

// root + "/" + relative, none when the root is unknown (so nothing is looked up relative to
// the working folder or the file-system root).
std::optional<std::string> UnderRoot(const std::string& root, const std::string& relative) {
    if (root.empty()) return std::nullopt;
    return root + "/" + relative;
}

// The bytes are copied into the stream, so it stays valid after the caller's vector is gone.
std::unique_ptr<std::istream> BytesStream(const std::vector<uint8_t>& bytes) {
    return std::make_unique<std::istringstream>(
        std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        std::ios::in | std::ios::binary);
}

}  // namespace

std::optional<std::string> ResourceUtils::GetFilePath(const std::string& fileName,
                                                      const std::optional<std::string>& offsetPath,
                                                      int32_t fileOptions, bool checkValidPath,
                                                      int32_t& return_file_type) {
    // Set before any test, so each refusal or miss below leaves the caller with the invalid
    // source.
    return_file_type = FileSys_Invalid;
    std::string relative = fileName;
    if (offsetPath && !offsetPath->empty()) {
        std::string cropped = *CropOffsetPath(offsetPath);
        // An offset of "/" crops to nothing, and the file name then stands alone without a leading
        // slash. Otherwise "/maps/" and "a.txt" give "maps/a.txt".
        if (!cropped.empty()) relative = cropped + "/" + fileName;
    }
    // The test runs on the joined text, so the folder part is covered too, and it comes before any
    // root is put in front.
    if (!FileSystem::IsSafeRelativePath(relative) || relative.empty()) {
        MVUtils::ErrorLog("Refused content path: " + relative);
        return std::nullopt;
    }
    // Tried first, so a file in the persistent folder hides a shipped one of the same relative
    // path. Without checkValidPath, the first flagged source with a known root wins and the disk
    // is not consulted.
    if (fileOptions & FileSys_Persistant) {
        auto candidate = UnderRoot(MVUtils::ApplicationPersistentDataPath, relative);
        if (candidate && (!checkValidPath || FileExists(*candidate))) {
            MVUtils::DebugLog("ResourceUtils.Persistant: " + *candidate + " Name: " + fileName);
            return_file_type = FileSys_Persistant;
            return candidate;
        }
    }
    if (fileOptions & FileSys_Streamed) {
        // Shipped files are plain files here, never inside an app package.
        auto candidate = UnderRoot(MVUtils::ApplicationDataPath, "StreamingAssets/" + relative);
        if (candidate && (!checkValidPath || FileExists(*candidate))) {
            return_file_type = FileSys_Streamed;
            return candidate;
        }
    }
    // The last choice is accepted without an existence check, even when checkValidPath is set; a
    // missing resource shows up only on loading. Resource names carry no extension, so
    // "maps/a.txt" becomes "maps/a".
    if (fileOptions & FileSys_Resources) {
        return_file_type = FileSys_Resources;
        return FileNameWithoutExtension(relative);
    }
    return std::nullopt;
}

std::optional<std::string> ResourceUtils::GetFilePath(const std::string& fileName,
                                                      const std::optional<std::string>& offsetPath,
                                                      int32_t fileOptions, bool checkValidPath) {
    int32_t source = FileSys_Invalid;
    return GetFilePath(fileName, offsetPath, fileOptions, checkValidPath, source);
}

std::optional<std::string> ResourceUtils::GetFilePath(const std::string& fileName,
                                                      const std::optional<std::string>& offsetPath,
                                                      bool checkValidPath) {
    return GetFilePath(fileName, offsetPath, DefaultReadFileOptions, checkValidPath);
}

std::optional<std::string> ResourceUtils::GetWritePath(const std::string& fileName,
                                                       const std::optional<std::string>& offsetPath,
                                                       int32_t option) {
    (void)option;
    // The dereference relies on CropOffsetPath giving a present result for a present offset.
    std::string cropped = offsetPath ? *CropOffsetPath(offsetPath) : std::string();
    std::string checked = cropped.empty() ? fileName : cropped + "/" + fileName;
    if (!FileSystem::IsSafeRelativePath(checked) || fileName.empty()) {
        MVUtils::ErrorLog("Refused content path: " + checked);
        return std::nullopt;
    }
    // Unknown folder: never a path relative to the file-system root.
    if (MVUtils::ApplicationPersistentDataPath.empty()) return std::nullopt;
    // With root "/data", offset "/saves/" and name "a.dat" this gives "/data/saves/a.dat". It is
    // text only: no folder is created and nothing is checked on disk.
    return _PersistantPath() + (offsetPath ? cropped + "/" : std::string()) + fileName;
}

std::optional<std::string> ResourceUtils::Locate(const std::optional<std::string>& filename,
                                                 const std::optional<std::string>& directory,
                                                 const std::optional<std::string>& ext,
                                                 int32_t options, int32_t& source) {
    source = FileSys_Invalid;
    if (!filename) return std::nullopt;
    // A null extension leaves the name as it is. "a" with "bytes" becomes "a.bytes" for the disk
    // folders, and GetFilePath cuts it back to "a" if the resources answer.
    std::string name = ext ? *filename + "." + *ext : *filename;
    return GetFilePath(name, directory, options, true, source);
}

std::unique_ptr<MBinaryReader> ResourceUtils::GetFileStream(
    const std::optional<std::string>& filename, const std::optional<std::string>& directory,
    const std::optional<std::string>& ext, int32_t options) {
    int32_t source = FileSys_Invalid;
    auto path = Locate(filename, directory, ext, options, source);
    if (!path) return nullptr;
    auto reader = std::make_unique<MBinaryReader>();
    // The source decides what path means: a resource name to load into memory, or a disk path for
    // the reader to open.
    if (source == FileSys_Resources) {
        auto bytes = platform::TextResources::LoadBytes(*path);
        if (!bytes) {
            MVUtils::DebugLog("ResourceUtils.Failed");
            return nullptr;
        }
        reader->Open(std::move(*bytes));
    } else {
        reader->Open(*path);
    }
    // A reader that failed to open is dropped here, so callers need to test only for null.
    return reader->IsOpen() ? std::move(reader) : nullptr;
}

std::unique_ptr<MBinaryReader> ResourceUtils::GetFileStream(
    const std::optional<std::string>& filename) {
    return GetFileStream(filename, std::nullopt, std::nullopt, DefaultReadFileOptions);
}

std::unique_ptr<MBinaryReader> ResourceUtils::GetFileStream(
    const std::optional<std::string>& filename, const std::optional<std::string>& directory,
    const std::optional<std::string>& ext) {
    return GetFileStream(filename, directory, ext, DefaultReadFileOptions);
}

std::unique_ptr<std::istream> ResourceUtils::GetRawFileStream(
    const std::optional<std::string>& filename, const std::optional<std::string>& directory,
    const std::optional<std::string>& ext, int32_t options) {
    int32_t source = FileSys_Invalid;
    auto path = Locate(filename, directory, ext, options, source);
    if (!path) return nullptr;
    std::unique_ptr<std::istream> stream;
    if (source == FileSys_Resources) {
        auto bytes = platform::TextResources::LoadBytes(*path);
        if (!bytes) return nullptr;
        stream = BytesStream(*bytes);
    } else {
        // The streams below are opened in binary mode, so that no line-end translation changes the
        // content or the measured length.
        if (!FileExists(*path)) return nullptr;
        auto file = std::make_unique<std::ifstream>(*path, std::ios::in | std::ios::binary);
        if (!file->is_open()) return nullptr;
        stream = std::move(file);
    }
    // The length is found by seeking to the end, and the stream is then rewound so the caller
    // reads from the first byte. An empty file gives 0 and a failed tellg gives -1; both come back
    // as null.
    stream->seekg(0, std::ios::end);
    std::streamoff length = stream->tellg();
    stream->seekg(0, std::ios::beg);
    return length > 0 ? std::move(stream) : nullptr;
}

std::unique_ptr<std::istream> ResourceUtils::GetRawFileStream(
    const std::optional<std::string>& filename) {
    return GetRawFileStream(filename, std::nullopt, std::nullopt, DefaultReadFileOptions);
}

std::unique_ptr<std::istream> ResourceUtils::GetRawFileStream(
    const std::optional<std::string>& filename, const std::optional<std::string>& directory,
    const std::optional<std::string>& ext) {
    return GetRawFileStream(filename, directory, ext, DefaultReadFileOptions);
}

std::optional<std::vector<uint8_t>> ResourceUtils::GetFileBytes(
    const std::optional<std::string>& filename, const std::optional<std::string>& directory,
    const std::optional<std::string>& ext, int32_t file_type) {
    int32_t source = FileSys_Invalid;
    auto path = Locate(filename, directory, ext, file_type, source);
    if (!path) return std::nullopt;
    // Resource bytes are passed on as loaded, so a resource that is not there surfaces here, since
    // Locate does not look for it.
    if (source == FileSys_Resources) return platform::TextResources::LoadBytes(*path);
    MBinaryReader reader(*path);
    auto bytes = reader.ReadAllBytes();
    reader.Close();
    return bytes;
}

std::optional<std::vector<uint8_t>> ResourceUtils::GetVersionedFileBytes(
    const std::optional<std::string>& filename) {
    return GetFileBytes(filename, std::nullopt, std::nullopt, DefaultReadFileOptions);
}

std::optional<std::vector<uint8_t>> ResourceUtils::GetVersionedFileBytes(
    const std::optional<std::string>& filename, const std::optional<std::string>& ext) {
    return GetFileBytes(filename, std::nullopt, ext, DefaultReadFileOptions);
}

std::optional<std::vector<uint8_t>> ResourceUtils::GetVersionedFileBytes(
    const std::optional<std::string>& filename, const std::optional<std::string>& directory,
    const std::optional<std::string>& ext) {
    return GetFileBytes(filename, directory, ext, DefaultReadFileOptions);
}

// Takes at most one slash off each end: "/maps/" gives "maps", "//maps" gives "/maps". Null and
// empty offsets come back unchanged, so a present offset never turns into an absent one.
std::optional<std::string> ResourceUtils::CropOffsetPath(const std::optional<std::string>& offset) {
    if (!offset || offset->empty()) return offset;
    std::string_view text = *offset;
    if (text.front() == '/') text.remove_prefix(1);
    // The text is tested again because "/" is already empty after the first cut, and back() on an
    // empty view is undefined.
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return std::string(text);
}

bool ResourceUtils::FileExists(const std::string& path) {
    return !path.empty() && FileSystem::FileExists(path);
}

std::string ResourceUtils::FileNameWithoutExtension(const std::string& fileExt) {
    // Only the last dot counts: "a.b.txt" gives "a.b".
    size_t dot = fileExt.rfind('.');
    return dot == std::string::npos ? fileExt : fileExt.substr(0, dot);
}

// Keeps what follows the last forward slash, so "maps/a.txt" gives "a.txt" and a text ending in a
// slash gives an empty name.
std::string ResourceUtils::FileNameWithoutPath(const std::string& fileExt) {
    size_t slash = fileExt.rfind('/');
    return slash == std::string::npos ? fileExt : fileExt.substr(slash + 1);
}

// An empty root would give just "/", which is why GetWritePath tests the root before it calls
// this.
std::string ResourceUtils::_PersistantPath() {
    return MVUtils::ApplicationPersistentDataPath + "/";
}

std::string ResourceUtils::_PersistantPathEditor() { return MVUtils::ApplicationDataPath + "/"; }

// True when key has all of the option's low eight bits; higher option bits are ignored. For option
// 3, key 7 passes (7 & 3 is 3) and key 5 fails (5 & 3 is 1). An option with no low bits set passes
// for any key.
bool ResourceUtils::_CheckKey(int32_t key, int32_t check_option) {
    int32_t bits = check_option & 0xFF;
    return (key & bits) == bits;
}

void ResourceUtils::CopyMeta(const std::string& filePathNew, const std::string& filePathOld,
                             bool deleteOldMeta) {
    const std::string newMeta = filePathNew + ".meta";
    const std::string oldMeta = filePathOld + ".meta";
    // Runs before the test for the old meta file, so a stale meta file does not stay beside the
    // new path even when there is nothing to copy.
    if (FileSystem::FileExists(newMeta)) FileSystem::DeleteFile(newMeta);
    if (!FileSystem::FileExists(oldMeta)) return;
    if (auto bytes = FileSystem::ReadAllBytes(oldMeta)) {
        // The order of the conditions matters: the old meta file is deleted only after the new one
        // was written, so a failed write leaves the old one in place.
        if (FileSystem::WriteAllBytes(newMeta, *bytes) && deleteOldMeta)
            FileSystem::DeleteFile(oldMeta);
    }
}

}  // namespace town

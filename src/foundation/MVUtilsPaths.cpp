// Content locations: patched and shipped files, the content manifest and file access.
#include <algorithm>
#include <array>
#include <filesystem>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/Utf16.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "services/store/Config.h"

namespace town {

using platform::FileSystem;

namespace {

// Starts the refusal text in both ways this code turns a path down: JoinOrThrow throws it, while
// SplitNames, UpdateSAFilePathRefs and DeletePersistantFile log it and carry on.
constexpr const char* kRefused = "Refused content path: ";

// root + "/" + relative, or an ArgumentException when relative would leave root.
std::string JoinOrThrow(const std::string& root, std::string_view relative) {
    auto joined = FileSystem::JoinInside(root, relative);
    if (!joined) throw ArgumentException(kRefused + std::string(relative));
    return *joined;
}

// The value 0 to 15 of a hex digit, or -1 for any other character, which makes LocalPath keep the
// '%' as plain text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local file a path or a file:// address names; none for any other scheme.
std::optional<std::string> LocalPath(std::string_view path) {
    // Text without "://" is already a path and is returned undecoded, so a '%' in an ordinary file
    // name stays as it is.
    size_t mark = path.find("://");
    if (mark == std::string_view::npos) return std::string(path);
    std::string scheme(path.substr(0, mark));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "file") return std::nullopt;
    std::string_view rest = path.substr(mark + 3);
    // Nine characters cover "localhost" but not the slash after it, so the rest still begins with
    // '/' and passes the next test.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;  // another host
    std::string local;
    for (size_t i = 0; i < rest.size(); ++i) {
        int hi = 0, lo = 0;
        if (rest[i] == '%' && i + 2 < rest.size() && (hi = HexDigit(rest[i + 1])) >= 0 &&
            (lo = HexDigit(rest[i + 2])) >= 0) {
            local.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            local.push_back(rest[i]);
        }
    }
    // "%00" decodes to a zero byte, at which a C-string file call would stop and so open a
    // different, shorter path.
    if (local.find('\0') != std::string::npos) return std::nullopt;
    return local;
}

// Returns the file as UTF-8, with the encoding chosen by the byte order mark alone. Without a mark
// the bytes pass through unchanged and unchecked. A missing file and an unreadable one both raise
// IOException, with different messages.
std::string ReadLocalText(const std::string& path) {
    if (!FileSystem::FileExists(path)) throw IOException("Could not find file '" + path + "'.");
    auto bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) throw IOException("Could not read file '" + path + "'.");
    const std::vector<uint8_t>& b = *bytes;
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return std::string(b.begin() + 3, b.end());
    if (b.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        const bool little = b[0] == 0xFF;
        std::u16string units;
        // Joins two bytes per unit after the mark: FF FE 41 00 is little-endian and gives 0x0041,
        // "A". An odd last byte has no partner and is dropped.
        for (size_t i = 2; i + 1 < b.size(); i += 2)
            units.push_back(little ? static_cast<char16_t>(b[i] | (b[i + 1] << 8))
                                   : static_cast<char16_t>((b[i] << 8) | b[i + 1]));
        return Utf16::ToUtf8(units);
    }
    return std::string(b.begin(), b.end());
}

// The index just past the UTF-8 character starting at i.
size_t NextChar(std::string_view s, size_t i) {
    // The first byte is stepped over unconditionally, so the index always advances; then bytes of
    // the form 10xxxxxx are skipped. For "é" (C3 A9) the index goes from 0 to 2.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// '*' matches any run of characters (none too), '?' exactly one; all else matches itself.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the pattern position after the star and the name position where its run
            // begins. The star first takes nothing and grows only on a later mismatch; a newer
            // star replaces the older one.
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            n = NextChar(name, n);
            ++p;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            // Lets the last star swallow one more character and retries from there. With
            // "a.b.json" against "*.json", the first '.' matches but 'b' fails against 'j', so the
            // star grows until it holds "a.b" and ".json" fits.
            starN = NextChar(name, starN);
            n = starN;
            p = starP;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here and trailing stars may match nothing; any other pattern character
    // left over means no match.
    return p == pattern.size();
}

// Files below root whose names match, by full path in byte order.
std::vector<std::string> ListMatching(const std::string& root, std::string_view pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    // A failed start or increment sets ec and ends the loop, and the check after it turns that
    // into an exception, so a partial list is never returned.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        // An entry whose status cannot be read counts as not regular and is skipped; its separate
        // error code keeps it from ending the walk.
        if (!it->is_regular_file(fileEc)) continue;
        if (MatchesPattern(it->path().filename().string(), pattern))
            found.push_back(it->path().string());
    }
    if (ec) throw IOException("Could not list '" + root + "': " + ec.message());
    // Directory iteration has no defined order, so sorting is what makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Ties a category to the list it fills. The name serves both as the key in the manifest and as the
// folder below the content roots, and the list pointer refers to Config's own variable, so writing
// through it changes Config.
struct Category {
    const char* name;
    std::optional<std::vector<std::string>>* list;
};

// The twelve categories in their fixed order of resolution.
const std::array<Category, 12>& Categories() {
    static const std::array<Category, 12> table = {{
        {Config::CRAFTING_PATH_SA, &Config::CRAFTING_PATH},
        {Config::DIALOG_PACKAGES_PATH_SA, &Config::DIALOG_PACKAGES_PATH},
        {Config::FEATURE_DATA_PATH_SA, &Config::FEATURE_DATA_PATH},
        {Config::MOVIE_PATH_SA, &Config::MOVIE_PATH},
        {Config::NOTIFICATIONS_PATH_SA, &Config::NOTIFICATIONS_PATH},
        {Config::QUESTS_PATH_SA, &Config::QUESTS_PATH},
        {Config::BONUS_PAYTABLES_SA, &Config::BONUS_PAYTABLES},
        {Config::TASKS_PATH_SA, &Config::TASKS_PATH},
        {Config::TREASURE_PATH_SA, &Config::TREASURE_PATH},
        {Config::VENDING_PATH_SA, &Config::VENDING_PATH},
        {Config::BLUEPRINT_DIRECTORY_PATH_SA, &Config::BLUEPRINT_DIRECTORY_PATH},
        {Config::TERRAIN_PATH_SA, &Config::TERRAIN_PATH},
    }};
    return table;
}

// What a refresh remembers of a category: its file names, and the list it last wrote, so that
// a list set from outside since then is taken as names rather than resolved twice.
struct Remembered {
    std::optional<std::vector<std::string>> names;
    std::optional<std::vector<std::string>> written;
};

// Kept for the life of the process and indexed in parallel with Categories(), so both arrays must
// keep the same size and order. No lock guards it, so calls of RefreshSAFiles must not overlap.
std::array<Remembered, 12>& Memory() {
    static std::array<Remembered, 12> memory;
    return memory;
}

// The manifest text split at every ',', names that would leave the folder dropped.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // For the last name no comma is found and the count is npos, which takes the rest of the
        // text. Spaces are kept: "a.json, b.json" gives "a.json" and " b.json".
        std::string name = text.substr(start, comma == std::string::npos ? comma : comma - start);
        if (FileSystem::IsSafeRelativePath(name))
            names.push_back(std::move(name));
        else
            MVUtils::ErrorLog(kRefused + name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

}  // namespace

// With an empty ApplicationPersistentDataPath this would name a folder directly below the
// file-system root, so code that uses the result must test for the empty path first, as the
// methods here do.
std::string MVUtils::GetPersistentAssetsPath() {
    return ApplicationPersistentDataPath + "/" + kPatchFolderName;
}

std::string MVUtils::GetStreamingAssetsPath() { return platform::Folders::StreamingAssetsPath(); }

std::string MVUtils::GetStreamingAssetsSubfolder(std::string_view path) {
    return JoinOrThrow(GetStreamingAssetsPath(), path);
}

// A patched copy wins over the shipped file. The shipped path is returned without checking that it
// exists, so a missing file shows up only when the caller opens it.
std::string MVUtils::GetStreamingAssetsFile(std::string_view fileName) {
    std::string patched = JoinOrThrow(GetPersistentAssetsPath(), fileName);
    if (!ApplicationPersistentDataPath.empty() && FileIsExists(patched)) return patched;
    return JoinOrThrow(GetStreamingAssetsPath(), fileName);
}

std::string MVUtils::GetStreamingAssetsFileInDirectory(std::string_view path,
                                                       std::string_view filename) {
    // The check against leaving the root is applied to the joined name, not to each part.
    return GetStreamingAssetsFile(std::string(path) + "/" + std::string(filename));
}

std::string MVUtils::GetStreamingAssetsFile_IgnorePersistant(std::string_view fileName) {
    return JoinOrThrow(GetStreamingAssetsPath(), fileName);
}

// Overlays the patch folder on the shipped one. If shipped holds a and b and the patch holds b and
// c, the result is shipped a, patched b, patched c. The shipped folder must exist even when the
// patch has one; a missing patch folder is normal.
std::vector<std::string> MVUtils::GetFilesInPath(std::string_view path,
                                                 std::string_view searchPattern) {
    const std::string shippedRoot = GetStreamingAssetsPath();
    const std::string shipped = JoinOrThrow(shippedRoot, path);
    if (!FileSystem::DirectoryExists(shipped))
        throw IOException("Could not find a part of the path '" + shipped + "'.");
    // Keys are paths relative to each root, so a patched file meets its shipped counterpart under
    // the same key. The map keeps insertion order: a replaced file holds its place and files found
    // only in the patch follow at the end.
    tsl::ordered_map<std::string, std::string> files;
    for (std::string& full : ListMatching(shipped, searchPattern))
        files.emplace(full.substr(shippedRoot.size()), std::move(full));
    if (!ApplicationPersistentDataPath.empty()) {
        const std::string patchRoot = GetPersistentAssetsPath();
        const std::string patched = JoinOrThrow(patchRoot, path);
        if (FileSystem::DirectoryExists(patched)) {
            for (std::string& full : ListMatching(patched, searchPattern))
                files[full.substr(patchRoot.size())] = std::move(full);
        }
    }
    std::vector<std::string> result;
    result.reserve(files.size());
    for (const auto& [relative, full] : files) result.push_back(full);
    return result;
}

// Re-reads the manifest and rebuilds the category lists in Config as full paths. A patched
// manifest is used instead of the shipped one, not merged with it; with neither present, the lists
// stay as they are.
void MVUtils::RefreshSAFiles() {
    const std::string shipped = GetStreamingAssetsPath() + "/" + kManifestFileName;
    const std::string patched = GetPersistentAssetsPath() + "/" + kManifestFileName;
    std::string chosen;
    if (!ApplicationPersistentDataPath.empty() && FileIsExists(patched))
        chosen = patched;
    else if (FileIsExists(shipped))
        chosen = shipped;
    else
        return;

    Value parsed = Json::Parse(ReadAllText(chosen));
    if (!parsed.IsDictionary())
        throw InvalidCastException(std::string(kManifestFileName) + " is not a JSON object");
    DictPtr manifest = parsed.AsDictionary();
    // Every value is checked before any list changes.
    for (std::string_view category : Config::SA_FILES) {
        // An absent category is allowed and keeps its earlier names; a value of another kind stops
        // the refresh while the lists are still untouched.
        const Value* value = manifest->Find(category);
        if (value && !value->IsString())
            throw InvalidCastException(std::string(kManifestFileName) + ": the value of \"" +
                                       std::string(category) + "\" is not text");
    }

    const auto& categories = Categories();
    auto& memory = Memory();
    for (size_t i = 0; i < categories.size(); ++i) {
        // A list equal to what was last written holds full paths, so the remembered bare names
        // stay in use. Without this test a second refresh would treat those paths as names. A list
        // that differs was set elsewhere and supplies new names.
        if (*categories[i].list != memory[i].written) memory[i].names = *categories[i].list;
    }
    // Runs after the step above so that names from the manifest override those taken from the
    // lists.
    for (std::string_view category : Config::SA_FILES) {
        const Value* value = manifest->Find(category);
        if (!value) continue;
        for (size_t i = 0; i < categories.size(); ++i)
            if (category == categories[i].name) memory[i].names = SplitNames(value->AsString());
    }
    for (size_t i = 0; i < categories.size(); ++i) {
        // Works on a copy, so the memory keeps bare names and the next refresh can choose again
        // between patched and shipped files.
        std::optional<std::vector<std::string>> resolved = memory[i].names;
        UpdateSAFilePathRefs(resolved, categories[i].name);
        *categories[i].list = resolved;
        // The list was assigned just before, so resolved may now be moved from; both hold equal
        // values for the next comparison.
        memory[i].written = std::move(resolved);
    }
}

// Replaces bare names by full paths in place, in the same order, choosing patched or shipped for
// each file separately. Refused names are logged and left out, so the list can get shorter. An
// absent list, an empty directory or a refused directory leaves files unchanged.
void MVUtils::UpdateSAFilePathRefs(std::optional<std::vector<std::string>>& files,
                                   std::string_view directory) {
    if (!files || directory.empty()) return;
    auto patchDir = FileSystem::JoinInside(GetPersistentAssetsPath(), directory);
    auto shippedDir = FileSystem::JoinInside(GetStreamingAssetsPath(), directory);
    if (!patchDir || !shippedDir) {
        ErrorLog(kRefused + std::string(directory));
        return;
    }
    const bool patchKnown = !ApplicationPersistentDataPath.empty();
    std::vector<std::string> resolved;
    resolved.reserve(files->size());
    for (const std::string& name : *files) {
        if (!FileSystem::IsSafeRelativePath(name)) {
            ErrorLog(kRefused + name);
            continue;
        }
        std::string patched = *patchDir + "/" + name;
        if (patchKnown && FileSystem::FileExists(patched))
            resolved.push_back(std::move(patched));
        else
            resolved.push_back(*shippedDir + "/" + name);
    }
    *files = std::move(resolved);
}

std::string MVUtils::ReadAllText(const std::string& filePath) {
    if (filePath.find("://") != std::string::npos) return LoadWebText(filePath);
    return ReadLocalText(filePath);
}

// Returns null for malformed JSON and for a JSON null, so callers must test the result. A file
// that cannot be read, or JSON of another kind such as an array, throws instead.
DictPtr MVUtils::DeserializeJsonFile(const std::string& filePath) {
    Value parsed;
    if (!Json::TryParse(ReadAllText(filePath), parsed)) return nullptr;
    if (parsed.IsNull()) return nullptr;
    if (!parsed.IsDictionary())
        throw InvalidCastException("The JSON of '" + filePath + "' is not an object");
    return parsed.AsDictionary();
}

std::string MVUtils::LoadWebText(const std::string& filePath) {
    auto local = LocalPath(filePath);
    if (!local) throw IOException("Refused address (only file:// is read): " + filePath);
    return ReadLocalText(*local);
}

// An address that LocalPath turns down counts as a missing file here, whereas LoadWebText throws
// for it.
bool MVUtils::WebFileExists(const std::string& filePath) {
    auto local = LocalPath(filePath);
    return local && FileSystem::FileExists(*local);
}

bool MVUtils::FileIsExists(const std::string& filePath) {
    DebugLog("judge_filePath " + filePath);
    if (filePath.find("://") != std::string::npos) return WebFileExists(filePath);
    return FileSystem::FileExists(filePath);
}

void MVUtils::DeleteFile(const std::string& filePath) {
    if (!FileIsExists(filePath)) return;
    // The optional has a value here: FileIsExists has returned true, which for an address requires
    // a local path, and a plain path always yields one.
    std::string local = *LocalPath(filePath);
    if (!FileSystem::DeleteFile(local)) throw IOException("Could not delete '" + local + "'.");
}

// Leaves an empty file whether or not one existed, by deleting and creating anew. If creation
// fails, the old content is already gone.
void MVUtils::TruncateFile(const std::string& filePath) {
    DeleteFile(filePath);
    auto local = LocalPath(filePath);
    // DeleteFile returns quietly for a refused address because it counts as missing, so the
    // refusal has to be raised here.
    if (!local) throw IOException("Refused address (only file:// is written): " + filePath);
    if (!FileSystem::CreateFile(*local)) throw IOException("Could not create '" + *local + "'.");
}

void MVUtils::DeletePersistantFile(std::string_view fileName) {
    try {
        if (ApplicationPersistentDataPath.empty()) return;
        auto path = FileSystem::JoinInside(GetPersistentAssetsPath(), fileName);
        if (!path) {
            ErrorLog(kRefused + std::string(fileName));
            return;
        }
        // The result of the deletion is ignored, in keeping with the best-effort handling below.
        if (FileIsExists(*path)) FileSystem::DeleteFile(*path);
    } catch (...) {
        // A patched copy that cannot be deleted is left; the caller goes on regardless.
    }
}

// Removes the whole patch folder, so later lookups fall back to shipped files. Lists already
// resolved in Config keep their old paths until RefreshSAFiles runs again.
void MVUtils::DeleteExistingGameData() {
    // Never a folder relative to the file-system root.
    if (ApplicationPersistentDataPath.empty()) return;
    const std::string patch = GetPersistentAssetsPath();
    if (!FileSystem::DirectoryExists(patch)) return;
    if (!FileSystem::DeleteDirectory(patch)) throw IOException("Could not delete '" + patch + "'.");
}

}  // namespace town

/*
 * Wraps POSIX calls and std::filesystem so that failures come back as false, an empty optional or
 * a shorter list. The methods share no state except a counter that names temporary files. Text and
 * byte writers meet in the span versions, and the path checks at the top guard most of the other
 * operations. Plain writes truncate the target in place, whereas the atomic write prepares a
 * second file and swaps it in.
 */
#include "platform/services/FileSystem.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace town::platform {

namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than asked, so the loop advances and retries: 10 bytes of which 4 are
// taken leaves 6 for the next pass. A signal that interrupts the call before anything is written
// (EINTR) is no failure. Size 0 succeeds without a call.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    // The overload with an error code reports trouble, such as a folder that may not be searched,
    // as false instead of throwing.
    return !path.empty() && fs::exists(path, ec);
}

// Symbolic links are followed, so a link to a regular file counts; folders, pipes and devices do
// not.
bool FileSystem::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileSystem::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // The size is a hint: a file that changes while it is read is read to its end anyway.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The room is reserved even when the size is unknown, so an empty text has it too.
    text.reserve((ec ? 0 : static_cast<size_t>(size)) + kReadRoom);
    char chunk[16384];
    // The last read usually comes up short and sets the fail state; gcount still tells how many
    // bytes arrived, and without that test the tail would be lost.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const size_t n = static_cast<size_t>(in.gcount());
        // Grows before appending so that kReadRoom bytes stay free after the text. With a size
        // hint of 0, the first full chunk needs 16384 + 64 and reserves 2 * 16384 + 64 = 32832,
        // which is just enough for a second full chunk.
        if (text.capacity() < text.size() + n + kReadRoom)
            text.reserve(2 * (text.size() + n) + kReadRoom);
        text.append(chunk, n);
    }
    if (in.bad()) return std::nullopt;
    return text;
}

bool FileSystem::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // close runs first so the descriptor is released even after a failed write, and its own error
    // also makes the result false.
    return ::close(fd) == 0 && ok;
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, AsBytes(text));
}

bool FileSystem::WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty() || DirectoryExists(path)) return false;
    // Process id and counter together give concurrent writers, in this process or another,
    // different temporary names.
    static std::atomic<uint64_t> counter{0};
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    // O_EXCL refuses a name that already exists instead of writing into that file. The temporary
    // sits in the target's folder because rename cannot cross file systems.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The content must reach the disk before the rename; otherwise a power loss could leave the
    // new name on an incomplete file.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    // A path without a folder part lives in the current folder, hence ".". The result of this last
    // sync does not alter the return value, as the new content is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileSystem::WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, AsBytes(text));
}

bool FileSystem::CreateFile(const std::string& path) { return WriteAllBytes(path, {}); }

bool FileSystem::DeleteFile(const std::string& path) {
    if (path.empty() || DirectoryExists(path)) return false;
    std::error_code ec;
    fs::remove(path, ec);
    // Removing a missing file sets no error, so it counts as success.
    return !ec;
}

bool FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome: create_directories returns false for a folder that already exists.
    return DirectoryExists(path);
}

bool FileSystem::DeleteDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (!Exists(path)) return true;
    if (!DirectoryExists(path)) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !Exists(path);
}

bool FileSystem::Move(const std::string& from, const std::string& to) {
    // rename would replace an existing destination file, so the destination is checked first.
    if (from.empty() || to.empty() || !Exists(from) || Exists(to)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& root, const std::string& pattern,
                                               bool recursive) {
    std::vector<std::string> found;
    if (!DirectoryExists(root)) return found;
    auto consider = [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (!entry.is_regular_file(ec)) return;
        std::string name = entry.path().filename().string();
        // FNM_PERIOD makes a leading dot match only a literal dot: "*" skips ".hidden", while ".*"
        // finds it.
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) {
            found.push_back(entry.path().string());
        }
    };
    std::error_code ec;
    if (recursive) {
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec);
        // An error while stepping ends the loop, and the files found so far are still returned.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) consider(*it);
    } else {
        fs::directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) consider(*it);
    }
    // Directory order is unspecified; sorting gives callers a repeatable result.
    std::sort(found.begin(), found.end());
    return found;
}

bool FileSystem::IsSafeRelativePath(std::string_view relative) {
    if (!relative.empty() && relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos) return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    if (relative.find("://") != std::string_view::npos) return false;
    size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. For "a/" the start reaches 2, the size, and the empty last part is accepted before
    // the loop ends.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        if (relative.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FileSystem::JoinInside(std::string_view root,
                                                  std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    std::string joined(root);
    // An empty relative path means the root itself, returned with no slash added.
    if (relative.empty()) return joined;
    // Both "data" and "data/" joined with "x" give "data/x"; an empty root adds no slash, so the
    // result stays relative.
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined.append(relative);
    return joined;
}

}  // namespace town::platform

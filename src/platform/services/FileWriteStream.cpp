/*
 * Writes through a POSIX descriptor while keeping the position in the object instead of the
 * kernel's file offset. Open sets the starting position, Write and Seek move it, and a negative
 * descriptor marks the stream as closed for every later call.
 */
#include "platform/services/FileWriteStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace town::platform {

std::unique_ptr<FileWriteStream> FileWriteStream::Open(const std::string& path, Mode mode) {
    if (path.empty()) return nullptr;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    if (mode == Mode::Truncate) flags |= O_TRUNC;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    // Append only chooses the starting position; O_APPEND is not set, so Seek can still go back
    // and overwrite.
    off_t position = mode == Mode::Append ? ::lseek(fd, 0, SEEK_END) : 0;
    if (position < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileWriteStream>(new FileWriteStream(fd, position));
}

FileWriteStream::~FileWriteStream() { Close(); }

bool FileWriteStream::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return false;
    const uint8_t* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::pwrite(fd_, data, left, position_);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
        // Advanced after each partial write, so after a failure the position shows how far the
        // data got.
        position_ += n;
    }
    return true;
}

// Positions past the end are accepted; a later write there leaves a gap that reads as zeros.
bool FileWriteStream::Seek(int64_t position) {
    if (fd_ < 0 || position < 0) return false;
    position_ = position;
    return true;
}

int64_t FileWriteStream::Length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool FileWriteStream::SetLength(int64_t length) {
    return fd_ >= 0 && length >= 0 && ::ftruncate(fd_, length) == 0;
}

bool FileWriteStream::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool FileWriteStream::Close() {
    if (fd_ < 0) return false;
    int rc = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a descriptor number that has
    // since been reused.
    fd_ = -1;
    return rc == 0;
}

}  // namespace town::platform

// A writable file stream; opening an existing file keeps its content unless told to truncate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace town::platform {

class FileWriteStream {
  public:
    enum class Mode {
        OpenOrCreate,  // position 0, existing bytes kept until overwritten
        Append,        // position at the end
        Truncate,      // emptied (created when missing)
    };

    // None when the file cannot be opened (missing folder, no permission, a folder of that name).
    static std::unique_ptr<FileWriteStream> Open(const std::string& path,
                                                 Mode mode = Mode::OpenOrCreate);
    ~FileWriteStream();
    FileWriteStream(const FileWriteStream&) = delete;
    FileWriteStream& operator=(const FileWriteStream&) = delete;

    bool Write(std::span<const uint8_t> bytes);
    bool Seek(int64_t position);
    int64_t Position() const { return position_; }
    int64_t Length() const;
    // Cuts or extends the file to length bytes; the position is kept.
    bool SetLength(int64_t length);
    // Pushes the written bytes to the disk.
    bool Flush();
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }

  private:
    FileWriteStream(int fd, int64_t position) : fd_(fd), position_(position) {}

    int fd_;
    int64_t position_;
};

}  // namespace town::platform

/*
 * Writes values to a file as bytes through one std::fstream that exists only between a successful
 * Open and Close. The shorter Open overloads lead to the one with four parameters, which prepares
 * the path and then sets stream, FilePath and mIsOpen together. The Write overloads turn their
 * value into bytes, and those bytes reach the file through Put, where the open state and the
 * stream's result are checked. Seek and Pos work on the same stream, so a write lands wherever the
 * last Seek or write left the position.
 */
#include "foundation/mtools/MBinaryWriter.h"

#include <filesystem>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/Utf16.h"
#include "foundation/mtools/LittleEndian.h"

namespace town {

namespace fs = std::filesystem;

namespace {

// The error_code overloads make a failed query count as "no file" instead of throwing. A directory
// of that name gives false, so Open does not rename or delete it.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

}  // namespace

// The result of Open is dropped here, so a caller learns of a failure only from IsOpen or from the
// first write that throws.
MBinaryWriter::MBinaryWriter(const std::string& filename) { Open(filename, false); }

MBinaryWriter::~MBinaryWriter() { MBinaryWriter::Close(); }

bool MBinaryWriter::Open(const std::string& filename) { return Open(filename, false, false); }

bool MBinaryWriter::Open(const std::string& filename, bool deleteExisting) {
    return Open(filename, deleteExisting, false);
}

bool MBinaryWriter::Open(const std::string& filename, bool deleteExisting, bool createDirectory) {
    return Open(filename, deleteExisting, createDirectory, std::nullopt);
}

bool MBinaryWriter::Open(const std::string& filename, bool deleteExisting, bool createDirectory,
                         const std::optional<std::string>& backupExt) {
    // The filename is not compared: while a file is open, a call with another path gives true and
    // writes still go to the first file.
    if (mIsOpen) return true;
    try {
        // The backup has to come before the deletion, or there would be nothing left to move. With
        // "a.bin" and "bak" the old content ends up in "a.bin.bak", and the deletion below then
        // finds no file.
        if (backupExt && !backupExt->empty()) {
            std::string backup = filename + "." + *backupExt;
            if (IsFile(backup)) fs::remove(backup);
            if (IsFile(filename)) fs::rename(filename, backup);
        }
        if (deleteExisting && IsFile(filename)) fs::remove(filename);
        if (createDirectory) {
            fs::path folder = fs::path(filename).parent_path();
            // A bare name such as "a.bin" has an empty parent path, for which there is no folder
            // to create.
            if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
        }
        // The stream is opened in a local first, so a failure leaves the members as they were.
        auto file = std::make_unique<std::fstream>();
        if (IsFile(filename)) {
            // In and out together keep the existing bytes: nothing is cut.
            file->open(filename, std::ios::in | std::ios::out | std::ios::binary);
        } else {
            // Opening for output alone creates the missing file, which the in and out mode above
            // would refuse to do.
            file->open(filename, std::ios::out | std::ios::binary);
        }
        if (!file->is_open()) throw IOException("Could not open the file " + filename + ".");
        stream = std::move(file);
        FilePath = filename;
        mIsOpen = true;
        return true;
    } catch (const Exception& e) {
        MVUtils::DebugLog(e.Message() + "\n" + e.StackTrace());
    } catch (const std::exception& e) {
        MVUtils::DebugLog(std::string(e.what()) + "\n");
    }
    // Reached after a logged failure. A rename, deletion or new folder from the steps above is not
    // undone.
    return false;
}

void MBinaryWriter::Close() {
    if (!mIsOpen) return;
    stream->flush();
    // Taken before close so that a failed flush is told apart from the closing itself; both lead
    // to the same log line. FilePath is kept after closing.
    bool flushed = !stream->fail();
    stream->close();
    // The handle is gone either way, so the writer counts as closed; the loss is reported.
    if (!flushed || stream->fail()) {
        MVUtils::DebugLog("Could not write and close the file " + FilePath.value_or("") + ".");
    }
    stream.reset();
    mIsOpen = false;
}

void MBinaryWriter::Put(const void* bytes, size_t count) {
    if (!mIsOpen) throw InvalidOperationException("The writer is not open.");
    stream->write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    // The error state is cleared before throwing, since a set failbit would make the stream refuse
    // all later writes. As the stream buffers, bytes accepted here can still fail in a later
    // write, in Flush or in Close.
    if (stream->fail()) {
        stream->clear();
        throw IOException("Could not write to the file " + FilePath.value_or("") + ".");
    }
}

// The type of the value fixes the width: a uint16_t of 0x1234 goes out as 34 12, an int64_t takes
// eight bytes.
template <class T>
void MBinaryWriter::PutLittleEndian(T value) {
    uint8_t bytes[sizeof(T)];
    LittleEndian::Encode(value, bytes);
    Put(bytes, sizeof(T));
}

void MBinaryWriter::Write(uint8_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(uint16_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(int16_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(uint32_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(int32_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(uint64_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(int64_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(int8_t value) { PutLittleEndian(value); }
void MBinaryWriter::Write(float value) { PutLittleEndian(value); }
void MBinaryWriter::Write(double value) { PutLittleEndian(value); }

// Text, not a number: U+00E9 becomes C3 A9, while the same value as uint16_t gives E9 00. Each
// call encodes its unit alone, so the two halves of a surrogate pair written by two calls become
// two U+FFFD.
void MBinaryWriter::Write(char16_t value) {
    std::string bytes;
    Utf16::AppendUtf8(bytes, value);
    Put(bytes.data(), bytes.size());
}

void MBinaryWriter::Write(std::u16string_view chars) {
    std::string bytes = Utf16::ToUtf8(chars);
    Put(bytes.data(), bytes.size());
}

void MBinaryWriter::Write(std::u16string_view chars, int32_t length) {
    Write(CharArrayPrefix(chars, length));
}

void MBinaryWriter::Write(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }

// A failed flush raises nothing here. The stream keeps its error state, so the next Put throws or
// Close logs the loss.
void MBinaryWriter::Flush() {
    if (mIsOpen) stream->flush();
}

void MBinaryWriter::WriteCharArrayAsString(const std::optional<std::string>& str) {
    std::u16string units = str ? Utf16::FromUtf8(*str) : std::u16string();
    // The limit is checked on UTF-16 units, not on the UTF-8 bytes of str, because the units are
    // what the count holds.
    if (units.size() > kMaxStringLength) {
        throw ArgumentException("A text of " + std::to_string(units.size()) +
                                " characters does not fit the 16-bit count of a binary file "
                                "string (at most 65535).");
    }
    // Count and text go out in one Put: "AB" gives 02 00 41 42. A unit above 0xFF loses its high
    // byte, so U+0141 is stored as 41.
    std::vector<uint8_t> bytes = CountedLowBytes(units, 2);
    Put(bytes.data(), bytes.size());
}

void MBinaryWriter::WriteRawString(const std::optional<std::string>& str) {
    if (!str) return;
    std::vector<uint8_t> bytes = CountedLowBytes(Utf16::FromUtf8(*str), 0);
    Put(bytes.data(), bytes.size());
}

void MBinaryWriter::Seek(int64_t offset) {
    // The open check comes first, so on a closed writer even a negative offset is ignored without
    // an exception.
    if (!mIsOpen) return;
    if (offset < 0) {
        throw IOException("An attempt was made to move the position before the beginning.");
    }
    stream->seekp(static_cast<std::streamoff>(offset), std::ios::beg);
}

int32_t MBinaryWriter::Pos() {
    if (!mIsOpen) return 0;
    return static_cast<int32_t>(stream->tellp());
}

}  // namespace town

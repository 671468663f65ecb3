/*
 * Builds and checks additive checksums. Files are summed piece by piece through MBinaryReader and
 * texts by their UTF-16 units, and both write their sums as Base64 of little-endian bytes.
 * Validation creates the hash afresh and compares text with text; an empty hash stands for failure
 * and matches nothing.
 */
#include "foundation/mtools/MCommon.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/Base64.h"
#include "foundation/Utf16.h"
#include "foundation/mtools/MBinaryReader.h"

namespace town {

namespace {

template <class T>
std::string LittleEndianBase64(T value) {
    uint8_t bytes[sizeof(T)];
    // Shifting fixes the byte order whatever the machine: a 32-bit 0x0102 gives 02 01 00 00.
    for (size_t k = 0; k < sizeof(T); ++k) bytes[k] = static_cast<uint8_t>(value >> (8 * k));
    return Base64::Encode(bytes);
}

// From the last ":" (kept) to the end; the whole text when it has none.
std::string_view SumsPart(std::string_view hash) {
    // Base64 text holds no colon, so the last one ends the length: "5:AAAA" gives ":AAAA".
    size_t colon = hash.rfind(':');
    return colon == std::string_view::npos ? hash : hash.substr(colon);
}

}  // namespace

std::string MCommon::CreateFileHash(const std::string& filePath) {
    MBinaryReader reader;
    if (!reader.Open(filePath)) return "";
    int64_t length = reader.FileLengthLong();
    std::string hash = std::to_string(length) + ":";
    std::vector<uint8_t> piece;
    for (int64_t remaining = length; remaining > 0;) {
        auto size = static_cast<int32_t>(std::min(remaining, kFileHashPiece));
        int32_t got = reader.ReadBytes(size, piece);
        // A read that gives nothing leaves remaining unchanged, so without this exit the loop
        // would not end.
        if (got <= 0) break;
        int64_t sum = 0;
        for (int32_t i = 0; i < got; ++i) sum += piece[static_cast<size_t>(i)];
        hash += LittleEndianBase64(static_cast<uint64_t>(sum));
        remaining -= got;
    }
    reader.Close();
    return hash;
}

std::string MCommon::CreateStringHash(const std::optional<std::string>& message) {
    if (!message || message->empty()) return "";
    std::u16string units = Utf16::FromUtf8(*message);
    uint32_t sum = 0;
    for (char16_t u : units) sum += u;
    // "ab" sums to 97 + 98 = 195, bytes C3 00 00 00, and gives "2:wwAAAA==".
    return std::to_string(units.size()) + ":" + LittleEndianBase64(sum);
}

bool MCommon::ValidateFileHash(const std::string& filePath,
                               const std::optional<std::string>& hash) {
    if (!hash || hash->empty()) return false;
    std::string created = CreateFileHash(filePath);
    if (created.empty()) return false;
    // A created hash has a colon, so a stored text without one cannot match.
    return SumsPart(*hash) == SumsPart(created);
}

bool MCommon::ValidateStringHash(const std::optional<std::string>& message,
                                 const std::optional<std::string>& existing_hash) {
    if (!existing_hash || existing_hash->empty() || !message || message->empty()) return false;
    return CreateStringHash(message) == *existing_hash;
}

}  // namespace town

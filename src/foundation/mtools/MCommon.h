// Simple additive checksums of files and strings: the length in decimal, ":" and Base64 text of
// the sums.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace town {

class MCommon {
  public:
    // The bytes of a file are summed in pieces of this many.
    static constexpr int64_t kFileHashPiece = 16777210;

    // "" when the file cannot be read; else its length, ":" and per piece the Base64 text of
    // the 64-bit little-endian sum of the piece's bytes.
    static std::string CreateFileHash(const std::string& filePath);
    // "" for a null or empty text; else its UTF-16 length, ":" and the Base64 text of the
    // wrapping 32-bit little-endian sum of its UTF-16 units.
    static std::string CreateStringHash(const std::optional<std::string>& message);
    // Compares only what follows the last ":" of each hash: the lengths are not compared.
    static bool ValidateFileHash(const std::string& filePath,
                                 const std::optional<std::string>& hash);
    static bool ValidateStringHash(const std::optional<std::string>& message,
                                   const std::optional<std::string>& existing_hash);
};

}  // namespace town

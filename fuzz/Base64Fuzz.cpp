// Base64: any bytes encode and decode back; a text is either refused with a FormatException or
// decodes to bytes whose encoding decodes to the same bytes.
#include <cstdint>
#include <vector>

#include "foundation/Base64.h"
#include "foundation/Exception.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::Base64;
    using town::fuzz::Check;
    std::span<const uint8_t> bytes(data, size);
    std::string encoded = Base64::Encode(bytes);
    Check(encoded.size() % 4 == 0, "an encoding is not padded to whole groups");
    Check(Base64::Decode(encoded) == std::vector<uint8_t>(bytes.begin(), bytes.end()),
          "bytes do not survive encoding");
    std::vector<uint8_t> decoded;
    try {
        decoded = Base64::Decode(town::fuzz::Text(data, size));
    } catch (const town::FormatException&) {
        return 0;
    }
    Check(decoded.size() <= size / 4 * 3, "more bytes decoded than the text can hold");
    Check(Base64::Decode(Base64::Encode(decoded)) == decoded, "decoded bytes do not re-encode");
    return 0;
}

// Gzip in memory: any bytes zip and unzip back; bytes to unzip are either refused with a
// FormatException or give data that zips and unzips to itself.
#include <cstdint>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::MVUtils;
    using town::fuzz::Check;
    std::span<const uint8_t> bytes(data, size);
    std::vector<uint8_t> original(bytes.begin(), bytes.end());
    Check(MVUtils::UnzipToBytes(MVUtils::Zip(bytes)) == original, "bytes do not survive zipping");
    std::vector<uint8_t> unzipped;
    try {
        unzipped = MVUtils::UnzipToBytes(bytes);
    } catch (const town::FormatException&) {
        return 0;
    }
    Check(MVUtils::UnzipToBytes(MVUtils::Zip(unzipped)) == unzipped,
          "unzipped data does not survive zipping again");
    return 0;
}

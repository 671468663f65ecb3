// A stat buffer file as a crash may leave it: it opens or is refused, never throws, and once
// opened the file holds exactly the records that were kept, so it opens again to as many entries.
#include <cstdint>
#include <span>
#include <string>

#include "backend/core/CirrantInternalProperties.h"
#include "backend/services/CirrantAnalytics.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace town;
    static const std::string root = fuzz::Setup();
    const std::string path = root + "/data/Cirrant/buffer.json";
    fuzz::WriteScratch("data/Cirrant/buffer.json", std::span(data, size));
    CirrantInternalProperties::AnalyticsBufferSize = 1 << 20;
    CirrantAnalytics::Buffer buffer;
    if (!buffer.Open(path)) return 0;
    const int32_t kept = buffer.Data()->count();
    buffer.Close();
    CirrantAnalytics::Buffer again;
    fuzz::Check(again.Open(path), "a kept file does not open again");
    fuzz::Check(again.Data()->count() == kept, "a kept file reads to another entry count");
    return 0;
}

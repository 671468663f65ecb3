// The backend's lenient JSON reader: any text reads or gives null, never an exception; what is
// read writes a text that reads again to as many entries and writes the same text again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::CirrantJSON;
    using town::fuzz::Check;
    std::optional<std::string_view> text = town::fuzz::Text(data, size);
    auto read = CirrantJSON::jsonDecode(text, nullptr);
    if (!read) return 0;
    std::string written = CirrantJSON::Write(*read);
    auto again = CirrantJSON::jsonDecode(std::optional<std::string_view>(written), nullptr);
    Check(again != nullptr, "the written text is refused");
    Check(again->count() == read->count(), "the written text reads to another entry count");
    Check(CirrantJSON::Write(*again) == written, "the second write differs from the first");
    return 0;
}

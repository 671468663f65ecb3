// The age gate's stored lock-out end as the preference file may hold it: a text is either no
// lock-out or an end of at most 62 bits of ticks, and an end written reads back the same.
#include <cstdint>
#include <optional>
#include <string>

#include "session/modes/AgeGate.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::Session;
    using town::fuzz::Check;
    const std::string text(town::fuzz::Text(data, size));
    const std::optional<int64_t> end = Session::AgeGate::LockoutEnd(text);
    if (!end) return 0;
    Check(*end >= 0 && *end < (int64_t{1} << 62), "an end outside the ticks a date can have");
    Check(Session::AgeGate::LockoutEnd(Session::AgeGate::LockoutText(*end)) == end,
          "an end written does not read back");
    return 0;
}

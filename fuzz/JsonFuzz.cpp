// JSON text to Value and back: text is either refused with a FormatException (and TryParse
// agrees) or read; what is read writes, reads again to the same values and writes the same
// text again. Non-finite doubles are written as null.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "support/FuzzSupport.h"

namespace {

using town::Value;
using town::ValueKind;

// The value `written` that Write and Parse make of `read`.
bool SameAfterWriting(const Value& read, const Value& written) {
    if (read.IsFloatingPoint() && !std::isfinite(read.AsDouble())) return written.IsNull();
    if (read.Kind() != written.Kind()) return false;
    if (read.IsDictionary()) {
        const auto& a = *read.AsDictionary();
        const auto& b = *written.AsDictionary();
        if (a.Count() != b.Count()) return false;
        auto other = b.begin();
        for (const auto& [key, value] : a) {
            if (other->first != key || !SameAfterWriting(value, other->second)) return false;
            ++other;
        }
        return true;
    }
    if (read.IsList()) {
        const auto& a = read.AsList()->Items();
        const auto& b = written.AsList()->Items();
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameAfterWriting(a[i], b[i])) return false;
        }
        return true;
    }
    return read == written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    town::fuzz::Setup();
    std::string_view text = town::fuzz::Text(data, size);
    // The same text held with room after its end, the room full of closing brackets: read in
    // place, it must read exactly as the view does.
    std::string held;
    held.reserve(text.size() + 128);
    held.assign(text);
    held.append(96, '}');
    held.resize(text.size());
    Value heldRead;
    const bool heldOk = town::Json::TryParse(held, heldRead);
    Value read;
    try {
        read = town::Json::Parse(text);
    } catch (const town::FormatException&) {
        Value ignored;
        Check(!town::Json::TryParse(text, ignored), "TryParse reads what Parse refuses");
        Check(!heldOk, "a held text reads where its view is refused");
        return 0;
    }
    Value tried;
    Check(town::Json::TryParse(text, tried), "TryParse refuses what Parse reads");
    std::string written = town::Json::Write(read);
    Check(heldOk && town::Json::Write(heldRead) == written, "a held text reads otherwise");
    Value again;
    try {
        again = town::Json::Parse(written);
    } catch (const town::FormatException& e) {
        town::fuzz::Fail(std::string("written text is refused: ") + e.what());
    }
    Check(SameAfterWriting(read, again), "written text reads back to other values");
    Check(town::Json::Write(again) == written, "the second write differs from the first");
    return 0;
}

/*
 * Makes, reads and writes identities around one optional text. An absent text and an empty one
 * stay distinct in equality and in serialization, and only Describe and ToString show both as "".
 * Unserialize replaces the text, which changes the hash, so it must not run on an identity used as
 * a table key.
 */
#include "gamestate/Identity.h"

#include "foundation/Reader.h"
#include "foundation/Writer.h"
#include "platform/services/Random.h"

namespace town {

namespace {

std::string NewGuidText() {
    platform::Random& random = platform::Random::Shared();
    uint64_t high = random.NextUInt64();
    uint64_t low = random.NextUInt64();
    // Version 4 in the high nibble of byte 6, the RFC 4122 variant (10xx) in byte 8.
    high = (high & ~0x000000000000F000ULL) | 0x0000000000004000ULL;
    low = (low & ~0xC000000000000000ULL) | 0x8000000000000000ULL;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        uint64_t word = i < 16 ? high : low;
        // Takes hex digits from the top down: i = 12 gives shift 12, the version digit 4, and i =
        // 16 starts the low word at shift 60, a digit from 8 to b.
        int shift = 60 - 4 * (i % 16);
        text += kHex[(word >> shift) & 0xF];
    }
    return text;
}

// Static, because Describe returns a reference that must outlive the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Identity::Identity() : value_(NewGuidText()) {}

Identity::Identity(std::string value) : value_(std::move(value)) {}

Identity::Identity(std::optional<std::string> value) : value_(std::move(value)) {}

Identity::Identity(Reader& reader) { Unserialize(reader); }

Identity Identity::Null() { return Identity(std::string(kNullText)); }

const std::string& Identity::Describe() const { return value_ ? *value_ : EmptyText(); }

std::string Identity::ToString() const { return "Identity(guid=" + Describe() + ")"; }

void Identity::Serialize(Writer& writer) const { writer.WriteNullable(value_); }

void Identity::Unserialize(Reader& reader) { value_ = reader.ReadNullable(); }

size_t Identity::GetHashCode() const {
    // A fixed hash for the textless identity keeps it apart from every text's bucket pattern.
    return value_ ? std::hash<std::string>{}(*value_) : static_cast<size_t>(0x9e3779b97f4a7c15ULL);
}

}  // namespace town

// The name of one instance in the game: a text, as a rule a random GUID, compared by text.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace town {

class Reader;
class Writer;

class Identity {
  public:
    // A new random (version 4) GUID from the game's shared random source.
    Identity();
    // Exactly that text, unvalidated.
    explicit Identity(std::string value);
    explicit Identity(const char* value) : Identity(std::string(value)) {}
    // An identity without a text (a missing label): it equals only other identities without a
    // text and never one that has a text, even an empty one.
    explicit Identity(std::optional<std::string> value);
    // Reads one nullable string through the binary reader: a textless identity stays textless.
    explicit Identity(Reader& reader);

    // A new identity whose text is the nil GUID; compare it with ==.
    static Identity Null();

    // The text as saved data writes it ("" for an identity without a text).
    const std::string& Describe() const;
    bool HasText() const { return value_.has_value(); }
    // "Identity(guid=" + text + ")", for log lines.
    std::string ToString() const;

    void Serialize(Writer& writer) const;
    void Unserialize(Reader& reader);

    // Ordinal, case-sensitive text equality.
    bool Equals(const Identity& other) const { return value_ == other.value_; }
    // Null and objects that are not identities never equal one.
    bool Equals(const Identity* other) const { return other != nullptr && Equals(*other); }
    friend bool operator==(const Identity& a, const Identity& b) { return a.Equals(b); }
    size_t GetHashCode() const;

    // The comparer for tables keyed by identity: serves as both hash and key equality.
    struct Equality {
        bool operator()(const Identity& lhs, const Identity& rhs) const { return lhs.Equals(rhs); }
        size_t operator()(const Identity& id) const { return id.GetHashCode(); }
        bool operator()(const std::shared_ptr<const Identity>& lhs,
                        const std::shared_ptr<const Identity>& rhs) const {
            if (!lhs || !rhs) return lhs == rhs;
            return lhs->Equals(*rhs);
        }
        size_t operator()(const std::shared_ptr<const Identity>& id) const {
            return id ? id->GetHashCode() : 0;
        }
    };

    static constexpr const char* kNullText = "00000000-0000-0000-0000-000000000000";

  private:
    std::optional<std::string> value_;
};

}  // namespace town

template <>
struct std::hash<town::Identity> {
    size_t operator()(const town::Identity& id) const { return id.GetHashCode(); }
};

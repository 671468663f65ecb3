// The backend's insertion-ordered map from text keys to data-model nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantValue;

// Values are shared, never copied; null keys and null values are ignored. Lookup is linear
// from the first entry; removal moves the last entry into the freed place.
class CirrantDictionary : public CirrantObjectBase {
  public:
    // A key argument; nullopt stands for a null key.
    using Key = std::optional<std::string_view>;

    // The entry slot that the writing indexer gives: assigning behaves as addValue.
    class KeyedSlot {
      public:
        KeyedSlot(CirrantDictionary& owner, Key key) : owner_(owner), key_(key) {}
        KeyedSlot& operator=(std::shared_ptr<CirrantObjectBase> value) {
            owner_.addValue(std::move(value), key_);
            return *this;
        }
        operator std::shared_ptr<CirrantObjectBase>() const { return owner_.objectWithKey(key_); }

      private:
        CirrantDictionary& owner_;
        Key key_;
    };

    // Empty, room for 2 entries.
    CirrantDictionary();
    // Empty, room for capacity entries (at least 1).
    explicit CirrantDictionary(int32_t capacity);
    // Room for 2 entries, then ReadJson.
    explicit CirrantDictionary(std::string_view json);
    explicit CirrantDictionary(std::span<const uint8_t> json);

    // Nothing for null; else clears and parses the JSON object into this dictionary. Entries
    // parsed before a syntax error stay.
    void ReadJson(std::optional<std::string_view> text);
    void ReadJson(std::optional<std::span<const uint8_t>> bytes);

    int32_t count() const { return mSize; }
    // The key storage: its length is the capacity; only the first count() slots are entries.
    const std::vector<std::string>& allKeys() const { return mKeys; }
    // The value storage, under the same rule.
    const std::vector<std::shared_ptr<CirrantObjectBase>>& allValues() const {
        return mValues.array();
    }

    // Appends the entry unless value or key is null or the key is present (which keeps its
    // value).
    void addValue(std::shared_ptr<CirrantObjectBase> value, Key key);
    // Replaces the value of a present key in place, else appends; nothing for null.
    void setValue(std::shared_ptr<CirrantObjectBase> value, Key key);
    // Appends without looking for the key; nothing for null.
    void addValue_unsafe(std::shared_ptr<CirrantObjectBase> value, Key key);

    std::shared_ptr<CirrantObjectBase> operator[](Key key) const { return objectWithKey(key); }
    KeyedSlot operator[](Key key) { return KeyedSlot(*this, key); }

    // The value, or null when absent (also for a null key).
    std::shared_ptr<CirrantObjectBase> objectWithKey(Key key) const;
    // The first value whose key is equal, ignoring the case of ASCII letters when asked.
    std::shared_ptr<CirrantObjectBase> objectWithKey(Key key, bool ignoreCase) const;
    // The value as a scalar; null when absent. A value of another class raises an
    // InvalidCastException.
    std::shared_ptr<CirrantValue> cirrantValue(Key key) const;
    // The first value of that kind, in entry order, or null.
    std::shared_ptr<CirrantObjectBase> objectWithType(IsType kind) const;
    bool containsKey(Key key) const { return indexOfObjectWithKey(key) != -1; }
    // The entry's position, or -1.
    int32_t indexOfObjectWithKey(Key key) const;
    // The value at position i; null when i is not a position.
    std::shared_ptr<CirrantObjectBase> objectAtIndex(int32_t i) const;

    // The last entry moves into the removed one's position; nothing when absent.
    void removeObjectWithKey(Key key);
    void removeObjectAtIndex(int32_t i);
    // No entries; the capacity stays.
    void clear();
    // A new dictionary with the same capacity and the same entries in order (values shared).
    std::shared_ptr<CirrantDictionary> makeCopy() const;
    // Clears, then appends every entry of other in order without a key check (values shared).
    void CopyExisting(const std::shared_ptr<CirrantDictionary>& other);

    std::string ToString() const override { return "CirrantDictionary"; }
    std::string ToJsonString() const final;
    // "{", a line feed, the entries as "key" : value separated by a comma and a line feed, a
    // line feed and "}".
    void AppendJson(std::string& out) const override;

  private:
    void Append(std::shared_ptr<CirrantObjectBase> value, std::string_view key);

    std::vector<std::string> mKeys;
    int32_t mCapacity;
    int32_t mSize = 0;
    CirrantArray<> mValues;
};

}  // namespace town

// A string-keyed map in insertion order, held as two aligned MArrays of keys and values. Lookups
// scan in order; removal moves the last pair into the freed place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MArray.h"

namespace town {

template <class V>
class MDictionary {
  public:
    using Keys = MArray<std::string>;
    using Values = MArray<V>;
    using KeysPtr = std::shared_ptr<Keys>;
    using ValuesPtr = std::shared_ptr<Values>;
    // A value as stored; a value-held V (numbers, text) has no null and reads as V{} when absent.
    using Slot = MRef<V>;

    MDictionary() : mKeys(std::make_shared<Keys>()), mValues(std::make_shared<Values>()) {}
    explicit MDictionary(int32_t capacity)
        : mKeys(std::make_shared<Keys>(capacity)), mValues(std::make_shared<Values>(capacity)) {}
    // Uses the given arrays themselves; a null one is replaced by a new array. Arrays whose
    // counts differ do not pair up and are an ArgumentException.
    MDictionary(KeysPtr keys, ValuesPtr values)
        : mKeys(keys ? std::move(keys) : std::make_shared<Keys>()),
          mValues(values ? std::move(values) : std::make_shared<Values>()) {
        CheckAligned();
    }
    // A new key array of the texts' length as capacity holding the non-null texts in order.
    MDictionary(const std::vector<std::optional<std::string>>& keys, ValuesPtr values)
        : mKeys(std::make_shared<Keys>(static_cast<int32_t>(keys.size()))),
          mValues(values ? std::move(values) : std::make_shared<Values>()) {
        for (const auto& key : keys) {
            if (key) mKeys->addObject(*key);
        }
        CheckAligned();
    }
    MDictionary(const MDictionary&) = delete;
    MDictionary& operator=(const MDictionary&) = delete;
    // Destroying a dictionary clears both arrays, also for whoever still holds them.
    ~MDictionary() {
        if (mValues) mValues->clear();
        if (mKeys) mKeys->clear();
    }

    // A dictionary of texts from a flat list of key, value, key, value, ...; a null or odd-length
    // list gives an empty dictionary. Pairs with a null part are skipped, a repeated key keeps
    // its first value.
    static std::shared_ptr<MDictionary> Create(const std::vector<std::optional<std::string>>*
                                                   values) requires std::is_same_v<V, std::string> {
        auto dictionary = std::make_shared<MDictionary>();
        if (values == nullptr || values->size() % 2 != 0) return dictionary;
        for (size_t i = 0; i < values->size(); i += 2) {
            const auto& key = (*values)[i];
            const auto& value = (*values)[i + 1];
            if (value) dictionary->addValue(*value, key);
        }
        return dictionary;
    }

    int32_t count() const { return mKeys->count(); }
    // The arrays themselves, not copies.
    const KeysPtr& allKeys() const { return mKeys; }
    const ValuesPtr& allValues() const { return mValues; }

    // Appends the pair unless val or key is null or the key is present (the first value stays).
    void addValue(Slot val, const std::optional<std::string>& key) {
        if (MIsNull<V>(val) || !key || indexOfObjectWithKey(*key) >= 0) return;
        Append(std::move(val), *key);
    }
    // Appends without looking for the key: equal keys can occur and lookups find the first.
    void addValue_unsafe(Slot val, const std::optional<std::string>& key) {
        if (MIsNull<V>(val) || !key) return;
        Append(std::move(val), *key);
    }
    // Replaces the value of a present key in place, else appends the pair.
    void setValue(Slot val, const std::optional<std::string>& key) {
        if (MIsNull<V>(val) || !key) return;
        int32_t index = indexOfObjectWithKey(*key);
        if (index >= 0) {
            mValues->setObjectAtIndex(std::move(val), index);
        } else {
            Append(std::move(val), *key);
        }
    }

    int32_t indexOfObjectWithKey(std::string_view key) const {
        for (int32_t i = 0; i < mKeys->count(); ++i) {
            if (mKeys->objectAtIndex(i) == key) return i;
        }
        return -1;
    }
    Slot objectWithKey(std::string_view key) const {
        int32_t index = indexOfObjectWithKey(key);
        return index < 0 ? Slot{} : mValues->objectAtIndex(index);
    }
    bool containsKey(std::string_view key) const { return indexOfObjectWithKey(key) >= 0; }

    // Removes the first pair with that key; the last pair moves into its place.
    void removeObjectWithKey(std::string_view key) {
        int32_t index = indexOfObjectWithKey(key);
        if (index < 0) return;
        mValues->removeObjectAtIndex(index);
        mKeys->removeObjectAtIndex(index);
    }

    // The value at index; null outside 0 to count - 1.
    Slot objectAtIndex(int32_t index) const {
        if (index < 0 || index >= count()) return Slot{};
        return mValues->objectAtIndex(index);
    }

    void clear() {
        mValues->clear();
        mKeys->clear();
    }

  private:
    void Append(Slot val, const std::string& key) {
        mKeys->addObject(key);
        mValues->addObject(std::move(val));
    }

    void CheckAligned() const {
        if (mKeys->count() != mValues->count()) {
            throw ArgumentException("A dictionary needs as many values (" +
                                    std::to_string(mValues->count()) + ") as keys (" +
                                    std::to_string(mKeys->count()) + ").");
        }
    }

    KeysPtr mKeys;
    ValuesPtr mValues;
};

}  // namespace town

// A map keyed by a 32-bit hash of a text: keys themselves are not kept, so two keys with the same
// hash are the same key.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MStringHashSoft.h"

namespace town {

template <class V>
class MStringHash {
  public:
    using MStringHashDelegate = std::function<int32_t(std::string_view)>;
    using Slot = MRef<V>;

    MStringHash(MStringHashDelegate hash, int32_t cap) { setHashArray(std::move(hash), cap); }
    explicit MStringHash(MStringHashDelegate hash) : MStringHash(std::move(hash), 2) {}
    explicit MStringHash(int32_t cap) : MStringHash(nullptr, cap) {}
    MStringHash() : MStringHash(nullptr, 2) {}

    static int32_t _SoftHash(std::string_view key) { return MStringHashSoft::Hash(key); }

    // Keeps the hash function (the soft hash when none is given) and starts new, empty arrays
    // of capacity cap (2 when cap is below 1).
    void setHashArray(MStringHashDelegate hash, int32_t cap) {
        mKeyHash = hash ? std::move(hash) : MStringHashDelegate(&MStringHash::_SoftHash);
        if (cap < 1) cap = 2;
        mKeys = MArray<int32_t>(cap);
        mValues = MArray<V>(cap);
    }

    // Stores obj for hash(key), replacing a value stored for the same hash. A null obj is
    // ignored.
    void addObjectWithKey(Slot obj, std::string_view key) {
        if (MIsNull<V>(obj)) return;
        int32_t hash = mKeyHash(key);
        int32_t index = indexOfObjectWithKey(hash);
        if (index >= 0) {
            mValues.setObjectAtIndex(std::move(obj), index);
            return;
        }
        mValues.addObject(std::move(obj));
        mKeys.addObject(hash);
    }
    void setObjectWithKey(Slot obj, std::string_view key) { addObjectWithKey(std::move(obj), key); }

    Slot objectWithKey(std::string_view key) const {
        int32_t index = indexOfObjectWithKey(key);
        return index < 0 ? Slot{} : mValues.objectAtIndex(index);
    }

    void removeObjectWithKey(std::string_view key) {
        int32_t index = indexOfObjectWithKey(key);
        if (index < 0) return;
        mValues.removeObjectAtIndex(index);
        mKeys.removeObjectAtIndex(index);
    }

    int32_t indexOfObjectWithKey(std::string_view key) const {
        return indexOfObjectWithKey(mKeyHash(key));
    }
    int32_t indexOfObjectWithKey(int32_t hash) const {
        for (int32_t i = 0; i < mKeys.count(); ++i) {
            if (mKeys.objectAtIndex(i) == hash) return i;
        }
        return -1;
    }

    void clear() {
        mKeys.clear();
        mValues.clear();
    }

  private:
    MArray<int32_t> mKeys;
    MArray<V> mValues;
    MStringHashDelegate mKeyHash;
};

}  // namespace town

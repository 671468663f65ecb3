// A growable array with its count and capacity in view: reference arrays of shared handles
// (nulls refused, identity lookups) and typed value arrays of numbers or text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MRef.h"
#include "platform/services/Random.h"

namespace town {

template <class T>
class MArray {
  public:
    using Slot = MRef<T>;
    // Whether the slots hold shared handles (the untyped form) rather than values.
    static constexpr bool kHoldsReferences = !MHeldByValue<T>;

    MArray() { reset(); }
    explicit MArray(int32_t cap) : mArray(static_cast<size_t>(cap < 1 ? 1 : cap)) {
        mCapacity = cap < 1 ? 1 : cap;
    }
    // A copy of arr with its own storage holding the same references in the same slots; a null
    // arr gives a new empty array.
    explicit MArray(const MArray* arr) requires kHoldsReferences {
        if (arr == nullptr) {
            reset();
        } else {
            *this = *arr;
        }
    }
    MArray(const MArray&) = default;
    MArray& operator=(const MArray&) = default;
    // A moved-from array is left empty with capacity 2.
    MArray(MArray&& other) noexcept
        : mArray(std::move(other.mArray)), mCapacity(other.mCapacity), mSize(other.mSize) {
        other.reset();
    }
    MArray& operator=(MArray&& other) noexcept {
        if (this != &other) {
            mArray = std::move(other.mArray);
            mCapacity = other.mCapacity;
            mSize = other.mSize;
            other.reset();
        }
        return *this;
    }
    ~MArray() = default;

    // Capacity 2, count 0, new storage.
    void reset() {
        mArray = std::vector<Slot>(2);
        mCapacity = 2;
        mSize = 0;
    }

    int32_t count() const { return mSize; }
    int32_t capacity() const { return mCapacity; }

    // Appends obj, doubling the storage when full; a null reference is ignored.
    void addObject(Slot obj) {
        if (MIsNull<T>(obj)) return;
        if (mSize == mCapacity) {
            std::vector<Slot> grown(static_cast<size_t>(mCapacity) * 2);
            for (int32_t i = 0; i < mSize; ++i) grown[i] = std::move(mArray[i]);
            mArray = std::move(grown);
            mCapacity *= 2;
        }
        mArray[mSize++] = std::move(obj);
    }

    // Count 0; the slots keep what they hold.
    void fastClear() requires kHoldsReferences { mSize = 0; }

    // Count 0. A reference array also drops the references it held.
    void clear() {
        if constexpr (kHoldsReferences) {
            for (int32_t i = 0; i < mSize; ++i) mArray[i] = nullptr;
        }
        mSize = 0;
    }

    // Every slot of the capacity emptied, count 0.
    void fullClear() requires kHoldsReferences {
        for (auto& slot : mArray) slot = nullptr;
        mSize = 0;
    }

    // Moves the last element into slot idx and empties the last slot; the order is not kept.
    // idx must name an element: anything else is an ArgumentException.
    void removeObjectAtIndex(int32_t idx) {
        if (idx < 0 || idx >= mSize) {
            throw ArgumentException("Index " + std::to_string(idx) +
                                    " is not an element of an array of count " +
                                    std::to_string(mSize) + ".");
        }
        int32_t last = mSize - 1;
        if (idx != last) mArray[idx] = std::move(mArray[last]);
        mArray[last] = Slot{};
        mSize = last;
    }

    // Removes the first element that is the same reference as obj; nothing when absent.
    void removeObject(const Slot& obj) requires kHoldsReferences {
        int32_t idx = indexOfObject(obj);
        if (idx >= 0) removeObjectAtIndex(idx);
    }

    // First index holding the same reference as obj, else -1.
    int32_t indexOfObject(const Slot& obj) const requires kHoldsReferences {
        for (int32_t i = 0; i < mSize; ++i) {
            if (mArray[i] == obj) return i;
        }
        return -1;
    }

    // First index whose element obj's equality calls equal, else -1 (also for a null obj).
    int32_t indexOfEquivelentObject(const Slot& obj) const requires kHoldsReferences
        && std::equality_comparable<T> {
        if (obj == nullptr) return -1;
        for (int32_t i = 0; i < mSize; ++i) {
            if (mArray[i] != nullptr && *obj == *mArray[i]) return i;
        }
        return -1;
    }

    bool containsObject(const Slot& obj) const requires kHoldsReferences {
        return indexOfObject(obj) != -1;
    }

    // The storage itself (its length is the capacity), not a copy.
    std::vector<Slot>& array() { return mArray; }
    const std::vector<Slot>& array() const { return mArray; }

    // A new array of exactly the elements.
    std::vector<Slot> resizedArray() const {
        return std::vector<Slot>(mArray.begin(), mArray.begin() + mSize);
    }

    // Direct slot access: any slot below the capacity, whatever the count; beyond it an
    // ArgumentException.
    void setObjectAtIndex(Slot obj, int32_t index) { mArray[CheckSlot(index)] = std::move(obj); }
    const Slot& objectAtIndex(int32_t index) const { return mArray[CheckSlot(index)]; }
    Slot& operator[](int32_t index) { return mArray[CheckSlot(index)]; }
    const Slot& operator[](int32_t index) const { return mArray[CheckSlot(index)]; }

    void swapObjects(int32_t swap, int32_t with) {
        std::swap(mArray[CheckSlot(swap)], mArray[CheckSlot(with)]);
    }

    // Cyclic shuffle: each slot i from the last down to 1 swaps with a slot below it (never
    // itself), so every element moves.
    void randomize(platform::Random& random = platform::Random::Shared()) {
        for (int32_t i = mSize - 1; i >= 1; --i) swapObjects(i, random.Next(0, i));
    }

    // Allocation reports are not kept.
    static void SaveArrayReport() requires kHoldsReferences {}
    static void ClearArrayReport() requires kHoldsReferences {}

    // The elements, slots 0 to count - 1.
    Slot* begin() { return mArray.data(); }
    Slot* end() { return mArray.data() + mSize; }
    const Slot* begin() const { return mArray.data(); }
    const Slot* end() const { return mArray.data() + mSize; }

  private:
    size_t CheckSlot(int32_t index) const {
        if (index < 0 || index >= mCapacity) {
            throw ArgumentException("Index " + std::to_string(index) +
                                    " is outside an array of capacity " +
                                    std::to_string(mCapacity) + ".");
        }
        return static_cast<size_t>(index);
    }

    std::vector<Slot> mArray;
    int32_t mCapacity = 0;
    int32_t mSize = 0;
};

}  // namespace town

// A growable list of backend data-model nodes; CirrantArray<T> keeps to elements of class T.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantObjectBase.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"

namespace town {

// Elements are shared, never copied; null elements are never added. Removal moves the last
// element into the freed place, so order is not kept. Positions must be below count(); a
// position outside raises an ArgumentException rather than reading past the storage.
template <typename T = CirrantObjectBase>
class CirrantArray : public CirrantObjectBase {
    static_assert(std::is_base_of_v<CirrantObjectBase, T>);
    static constexpr bool kUntyped = std::is_same_v<T, CirrantObjectBase>;

  public:
    using Element = std::shared_ptr<T>;

    // Empty, room for 2 elements.
    CirrantArray() : CirrantArray(2) {}
    // Empty, room for capacity elements (at least 1).
    explicit CirrantArray(int32_t capacity)
        : CirrantObjectBase(IsType::Array),
          mArray(static_cast<size_t>(std::max(capacity, 1))),
          mCapacity(std::max(capacity, 1)) {}

    // Releases the elements in order, asking for the coming ones' memory ahead: a large list
    // of separately allocated nodes otherwise waits on memory at each one.
    ~CirrantArray() override {
        size_t size = mArray.size();
        for (size_t i = 0; i < size; ++i) {
            if (i + 4 < size && mArray[i + 4]) {
                // The reference counts lie just before the node.
                uintptr_t node = reinterpret_cast<uintptr_t>(mArray[i + 4].get());
                __builtin_prefetch(reinterpret_cast<const void*>(node - 16));
                __builtin_prefetch(reinterpret_cast<const void*>(node + 47));
            }
            mArray[i].reset();
        }
    }
    CirrantArray(const CirrantArray&) = default;
    CirrantArray(CirrantArray&&) = default;
    CirrantArray& operator=(const CirrantArray&) = default;
    CirrantArray& operator=(CirrantArray&&) = default;

    int32_t count() const { return mSize; }
    int32_t capacity() const { return mCapacity; }

    // Appends the element; nothing for null. The typed list raises an InvalidCastException
    // for an element that is not of class T.
    template <typename U>
    requires std::derived_from<U, CirrantObjectBase>
    void addObject(std::shared_ptr<U> element) {
        if (!element) return;
        if constexpr (std::is_base_of_v<T, U>) {
            Append(std::move(element));
        } else {
            Element typed = std::dynamic_pointer_cast<T>(std::move(element));
            if (!typed) throw InvalidCastException("The element is not of the list's class.");
            Append(std::move(typed));
        }
    }
    void addObject(std::nullptr_t) {}

    const Element& objectAtIndex(int32_t i) const { return mArray[Checked(i)]; }
    // The typed list's indexer; writing stores without changing the count.
    const Element& operator[](int32_t i) const requires(!kUntyped) { return mArray[Checked(i)]; }
    Element& operator[](int32_t i) requires(!kUntyped) { return mArray[Checked(i)]; }

    // The element as a scalar; null for an empty slot. Another class raises an
    // InvalidCastException.
    std::shared_ptr<CirrantValue> cirrantValue(int32_t i) const requires kUntyped {
        const Element& element = mArray[Checked(i)];
        if (!element) return nullptr;
        auto value = std::dynamic_pointer_cast<CirrantValue>(element);
        if (!value) throw InvalidCastException("The element is not a CirrantValue.");
        return value;
    }

    // Stores the element at position i without changing the count.
    void setObjectAtIndex(Element element, int32_t i) { mArray[Checked(i)] = std::move(element); }

    // The position of that very object (identity, not equality), or -1.
    template <typename U>
    int32_t indexOfObject(const std::shared_ptr<U>& element) const {
        const auto* wanted = static_cast<const CirrantObjectBase*>(element.get());
        for (int32_t i = 0; i < mSize; ++i)
            if (static_cast<const CirrantObjectBase*>(mArray[i].get()) == wanted) return i;
        return -1;
    }
    template <typename U>
    bool containsObject(const std::shared_ptr<U>& element) const {
        return indexOfObject(element) != -1;
    }

    // The last element moves into position i.
    void removeObjectAtIndex(int32_t i) {
        size_t at = Checked(i);
        size_t last = static_cast<size_t>(mSize - 1);
        if (at != last) mArray[at] = std::move(mArray[last]);
        mArray[last].reset();
        --mSize;
    }
    template <typename U>
    void removeObject(const std::shared_ptr<U>& element) {
        int32_t i = indexOfObject(element);
        if (i != -1) removeObjectAtIndex(i);
    }
    void swapObjects(int32_t a, int32_t b) { std::swap(mArray[Checked(a)], mArray[Checked(b)]); }

    // Count 0; the storage keeps its references.
    void fastClear() { mSize = 0; }
    // Releases the elements in use; count 0.
    void clear() {
        for (int32_t i = 0; i < mSize; ++i) mArray[i].reset();
        mSize = 0;
    }
    // Releases every reference in the storage; count 0.
    void fullClear() {
        for (Element& element : mArray) element.reset();
        mSize = 0;
    }
    // New storage with room for 2; count 0.
    void reset() {
        mArray = std::vector<Element>(2);
        mCapacity = 2;
        mSize = 0;
    }

    // The storage: its length is the capacity; only the first count() slots are in use.
    const std::vector<Element>& array() const { return mArray; }
    // The elements in use, in order: the storage without its spare slots.
    std::vector<Element> Elements() const {
        return std::vector<Element>(mArray.begin(), mArray.begin() + mSize);
    }

    std::string ToString() const override { return "CirrantArray"; }
    std::string ToJsonString() const final { return CirrantJSON::Write(*this); }
    // "[", a line feed, the elements separated by a comma and a line feed, a line feed, "]".
    void AppendJson(std::string& out) const override {
        out += "[\n";
        for (int32_t i = 0; i < mSize; ++i) {
            // Elements are separate allocations: ask for the coming ones before they are
            // written.
            if (i + 4 < mSize && mArray[static_cast<size_t>(i + 4)]) {
                uintptr_t node =
                    reinterpret_cast<uintptr_t>(mArray[static_cast<size_t>(i + 4)].get());
                __builtin_prefetch(reinterpret_cast<const void*>(node));
                __builtin_prefetch(reinterpret_cast<const void*>(node + 63));
            }
            if (i > 0) out.append(",\n", 2);
            if (const Element& element = mArray[static_cast<size_t>(i)])
                element->AppendJson(out);
            else
                out.append("null", 4);
        }
        out += "\n]";
    }

  private:
    size_t Checked(int32_t i) const {
        if (i < 0 || i >= mSize) throw ArgumentException("Index out of range.");
        return static_cast<size_t>(i);
    }

    void Append(Element element) {
        if (mSize == mCapacity) {
            mCapacity *= 2;
            mArray.resize(static_cast<size_t>(mCapacity));
        }
        mArray[static_cast<size_t>(mSize++)] = std::move(element);
    }

    std::vector<Element> mArray;
    int32_t mCapacity;
    int32_t mSize = 0;
};

}  // namespace town

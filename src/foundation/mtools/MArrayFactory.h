// Free lists of small MArrays by capacity, so short-lived arrays can be reused.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/mtools/MArray.h"

namespace town {

template <class T>
class MArrayFactory {
  public:
    using ArrayPtr = std::shared_ptr<town::MArray<T>>;

    static constexpr int32_t sMaxArraySize = 32;

    // An array of that capacity, reused when one was returned. A capacity of 32 or more, or a
    // negative one, gives a new array of the default capacity 2.
    static ArrayPtr MArray(int32_t capacity) {
        Build();
        if (capacity < 0 || capacity >= sMaxArraySize) return std::make_shared<town::MArray<T>>();
        auto& list = sMArrayList[capacity];
        if (list.count() == 0) return std::make_shared<town::MArray<T>>(capacity);
        ArrayPtr reused = list.objectAtIndex(list.count() - 1);
        list.removeObjectAtIndex(list.count() - 1);
        return reused;
    }

    // Clears arr and files it under its current capacity when that is below 32. Ignored for a
    // null array and before the first MArray call.
    static void ReturnMArray(const ArrayPtr& arr) {
        if (arr == nullptr || sMArrayList == nullptr) return;
        int32_t capacity = arr->capacity();
        if (capacity < 0 || capacity >= sMaxArraySize) return;
        arr->clear();
        sMArrayList[capacity].addObject(arr);
    }

  private:
    using FreeList = town::MArray<town::MArray<T>>;

    static void Build() {
        if (sMArrayList != nullptr) return;
        sMArrayList = std::make_unique<FreeList[]>(sMaxArraySize);
    }

    static inline std::unique_ptr<FreeList[]> sMArrayList;
};

}  // namespace town

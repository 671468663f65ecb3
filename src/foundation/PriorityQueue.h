// A list kept sorted in ascending order; the greatest item is taken first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Exception.h"

namespace town {

template <class T, class Less = std::less<T>>
class PriorityQueue {
  public:
    PriorityQueue() = default;

    // Appends, then sorts the whole list (equal items in no particular order).
    void Push(T value) {
        values.push_back(std::move(value));
        Sort();
    }

    // Removes and gives the greatest item; an InvalidOperationException when empty.
    T Pop() {
        if (values.empty()) throw InvalidOperationException("The queue is empty.");
        T top = std::move(values.back());
        values.pop_back();
        return top;
    }

    // The first item in ascending order that the predicate accepts, else T's default value.
    T Find(const std::function<bool(const T&)>& predicate) const {
        for (const T& value : values) {
            if (predicate(value)) return value;
        }
        return T{};
    }

    void Sort() { std::sort(values.begin(), values.end(), Less()); }
    void Clear() { values.clear(); }
    int32_t Count() const { return static_cast<int32_t>(values.size()); }
    bool Empty() const { return values.empty(); }

  private:
    std::vector<T> values;
};

}  // namespace town

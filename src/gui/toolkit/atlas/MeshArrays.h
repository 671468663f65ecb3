// The shared vertex arrays a sprite, its frame record and its mesh-update record hold in common.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

// One array several records refer to: writing an entry through one is seen by all of them.
template <class T>
using SharedArray = std::shared_ptr<std::vector<T>>;

template <class T>
SharedArray<T> NewArray(size_t count, const T& fill = T()) {
    return std::make_shared<std::vector<T>>(count, fill);
}

using VertArray = SharedArray<platform::Vector3>;
using UVArray = SharedArray<platform::Vector2>;
using ColorArray = SharedArray<platform::Color>;
using IndexArray = SharedArray<int32_t>;

}  // namespace town

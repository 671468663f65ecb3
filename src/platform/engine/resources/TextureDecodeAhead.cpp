/*
 * Polls without waiting: the set is done once the worker has flagged every image in it.
 */
#include "platform/engine/resources/TextureDecodeAhead.h"

#include <algorithm>

namespace town::platform {

bool TextureDecodeAhead::isDone() const {
    return std::all_of(images_.begin(), images_.end(), [](const auto& image) {
        return image->done.load(std::memory_order_acquire);
    });
}

}  // namespace town::platform

// Textures being decoded on the decode worker ahead of their load, with a done flag to poll.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/engine/Texture2D.h"

namespace town::platform {

// Made by Resources::DecodeTexturesAhead; a frame that waits for it polls isDone and loads the
// textures once it is, so the load only takes the pixels.
class TextureDecodeAhead {
  public:
    // One texture file's decode: the worker fills `decoded`, then sets `done`.
    struct Image {
        Texture2D::Decoded decoded;
        std::atomic<bool> done{false};
    };

    // Every image is decoded (true at once when there was nothing to decode).
    bool isDone() const;
    void Add(std::shared_ptr<Image> image) { images_.push_back(std::move(image)); }

  private:
    std::vector<std::shared_ptr<Image>> images_;
};

}  // namespace town::platform

// The common part of every texture: name, pixel size, filtering and wrapping.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/DeviceId.h"

namespace town::platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
  public:
    virtual ~Texture() = default;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int32_t anisoLevel = 1;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Names this texture (not its copies) to drawing backends.
    uint64_t deviceId() const { return deviceId_.value(); }

  protected:
    Texture() = default;
    Texture(int32_t width, int32_t height) : width_(width), height_(height) {}
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

    int32_t width_ = 0;
    int32_t height_ = 0;

  private:
    DeviceId deviceId_;
};

}  // namespace town::platform

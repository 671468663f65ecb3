// Texture2D pixels and PNG reading and writing through libpng's simple image API.
#include "platform/engine/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"

namespace town::platform {

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
    : Texture(std::max(width, 0), std::max(height, 0)), format_(format), mipmap_(mipmap) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
}

size_t Texture2D::IndexOf(int32_t x, int32_t y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const {
    if (!readable_) {
        LogSink::Error("Texture '" + name + "' is not readable");
        return Color32();
    }
    if (pixels_.empty()) return Color32();
    return pixels_[IndexOf(x, y)];
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const { return GetPixel32(x, y); }

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) {
    if (!readable_) {
        LogSink::Error("Texture '" + name + "' is not readable");
        return;
    }
    if (pixels_.empty()) return;
    pixels_[IndexOf(x, y)] = Color32(color);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!readable_) {
        LogSink::Error("Texture '" + name + "' is not readable");
        return {};
    }
    return pixels_;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (!readable_) {
        LogSink::Error("Texture '" + name + "' is not readable");
        return false;
    }
    if (pixels.size() != pixels_.size()) {
        LogSink::Error("Texture '" + name + "': SetPixels32 needs " +
                       std::to_string(pixels_.size()) + " pixels, got " +
                       std::to_string(pixels.size()));
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    ++applyCount_;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

bool Texture2D::Resize(int32_t width, int32_t height) {
    if (!readable_ || width < 0 || height < 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
    return true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        LogSink::Error("Texture '" + name + "': not a PNG image (" + image.message + ")");
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
        image.height > kMaxPngSide) {
        png_image_free(&image);
        LogSink::Error("Texture '" + name + "': PNG image size not supported");
        return false;
    }
    // The header alone says how much the pixels take: refuse a size beyond the limit before
    // any of it is allocated.
    if (uint64_t{image.width} * image.height > kMaxPngPixels) {
        png_image_free(&image);
        LogSink::Error("Texture '" + name + "': PNG image of " + std::to_string(image.width) +
                       " x " + std::to_string(image.height) + " pixels is beyond the limit of " +
                       std::to_string(kMaxPngPixels) + " pixels");
        return false;
    }
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    // A negative stride stores the bottom row first, as the texture keeps its rows.
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        LogSink::Error("Texture '" + name + "': broken PNG image (" + image.message + ")");
        png_image_free(&image);
        return false;
    }
    width_ = static_cast<int32_t>(image.width);
    height_ = static_cast<int32_t>(image.height);
    pixels_ = std::move(pixels);
    readable_ = true;
    format_ = TextureFormat::RGBA32;
    ++applyCount_;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadPngFile(const std::string& path) {
    auto bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) {
        LogSink::Error("Texture file not found: " + path);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(0, 0);
    std::string base = path.substr(path.find_last_of('/') + 1);
    texture->name = base.substr(0, base.find_last_of('.'));
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (!readable_ || pixels_.empty()) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels_.data(), stride, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), stride, nullptr))
        return {};
    out.resize(size);
    return out;
}

}  // namespace town::platform

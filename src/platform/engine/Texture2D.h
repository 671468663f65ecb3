// A 2D image texture; while readable it keeps its RGBA32 pixels, row 0 at the bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Color32.h"
#include "platform/engine/Texture.h"

namespace town::platform {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32, RGB565, RGBA4444 };

class Texture2D : public Texture {
  public:
    // A new readable texture of that size, every pixel transparent black; a negative size
    // becomes 0.
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32,
              bool mipmap = true);

    TextureFormat format() const { return format_; }
    bool mipmap() const { return mipmap_; }
    bool isReadable() const { return readable_; }
    // How many times Apply has sent the pixels to the device (renderers and tests look at it).
    int32_t applyCount() const { return applyCount_; }
    // The pixels the device holds: those given at the last Apply that dropped the CPU copy,
    // else the current ones.
    const std::vector<Color32>& DevicePixels() const { return readable_ ? pixels_ : device_; }

    // Pixel access; coordinates outside the image are clamped to its edge. On a texture that is
    // no longer readable they are refused and logged (GetPixel gives clear).
    Color GetPixel(int32_t x, int32_t y) const;
    Color32 GetPixel32(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color color);
    std::vector<Color32> GetPixels32() const;
    // Refused and logged unless the array holds exactly width x height pixels.
    bool SetPixels32(std::span<const Color32> pixels);

    // Hands the pixels to the device; `makeNoLongerReadable` drops the CPU copy.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Changes the size; the pixels become transparent black.
    bool Resize(int32_t width, int32_t height);

    // The largest PNG image read: a side of at most kMaxPngSide and at most kMaxPngPixels
    // pixels (64 MiB of RGBA), so that a small file cannot ask for an unbounded allocation.
    static constexpr uint32_t kMaxPngSide = 16384;
    static constexpr uint64_t kMaxPngPixels = uint64_t{4096} * 4096;

    // Replaces size and pixels with a PNG or JPEG image (the same size limits). False (logged,
    // texture unchanged) when the bytes are neither image this reader understands or its size
    // is beyond the limits.
    bool LoadImage(std::span<const uint8_t> bytes);
    // An image decoded apart from any texture, so that the decode may run off the main thread:
    // the pixels, or what was wrong with the bytes.
    struct Decoded {
        std::vector<Color32> pixels;
        int32_t width = 0;
        int32_t height = 0;
        // Empty when the pixels are good.
        std::string error;
    };
    // Decodes as LoadImage does, touching no texture and logging nothing.
    static Decoded DecodeImage(std::span<const uint8_t> bytes);
    // Takes a good decode's pixels as LoadImage would; false (logged, texture unchanged) for a
    // failed one.
    bool TakeImage(Decoded&& decoded);
    // A new texture read from a PNG file; none (logged) when the file is missing or bad.
    static std::shared_ptr<Texture2D> LoadPngFile(const std::string& path);
    // RGBA PNG bytes of the current pixels; empty when not readable.
    std::vector<uint8_t> EncodeToPNG() const;

  private:
    size_t IndexOf(int32_t x, int32_t y) const;

    TextureFormat format_;
    bool mipmap_;
    bool readable_ = true;
    int32_t applyCount_ = 0;
    std::vector<Color32> pixels_;
    // Kept once the texture is no longer readable, as the device's copy.
    std::vector<Color32> device_;
};

}  // namespace town::platform

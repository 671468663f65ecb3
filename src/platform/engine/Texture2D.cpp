// Texture2D pixels and PNG reading and writing through libpng's simple image API.
#include "platform/engine/Texture2D.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"

namespace town::platform {

// The base class is built first, so width_ and height_ already hold the clamped sizes when the
// pixels are counted: -5 x 8 gives none.
Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
    : Texture(std::max(width, 0), std::max(height, 0)), format_(format), mipmap_(mipmap) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
}

// Needs a non-empty image: with a width of 0 the range would be 0 to -1, which std::clamp does not
// allow, so callers test pixels_ first. In a 4 x 3 image (9, 1) becomes (3, 1), index 1 * 4 + 3 =
// 7.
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
    // The copy below writes in place and never grows pixels_, so the counts have to match before
    // it runs.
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
        // The buffer changes hands without a copy, and DevicePixels answers from device_ now that
        // readable_ is false.
        device_ = std::move(pixels_);
        // A moved-from vector has no promised contents, so it is emptied explicitly.
        pixels_ = {};
    }
}

bool Texture2D::Resize(int32_t width, int32_t height) {
    // A refusal here is not logged, and a successful resize leaves applyCount_ alone until the
    // next Apply.
    if (!readable_ || width < 0 || height < 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
    return true;
}

namespace {

// libjpeg reports errors by calling error_exit, which must not return: jump back to the decoder.
struct JpegError {
    // Must stay the first member: libjpeg keeps a pointer to it, which JpegErrorExit casts back to
    // the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Decodes into rows bottom first; only trivially destructible state lives across the jump.
bool DecodeJpeg(std::span<const uint8_t> bytes, uint64_t maxSide, uint64_t maxPixels,
                std::vector<Color32>& pixels, int32_t& width, int32_t& height,
                std::string& message) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.message[0] = 0;
    // setjmp answers 0 on the first pass and 1 when JpegErrorExit jumps back, so it has to come
    // before the first libjpeg call that can fail. After a jump midway, pixels may be partly
    // filled; the caller must go by the false result.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        message = error.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Checked between the header and the start of decoding, before the pixels are allocated. With
    // the limits DecodeImage passes, 16384 x 1024 is just accepted and 16384 x 1025 is refused.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide ||
        info.image_height > maxSide || uint64_t{info.image_width} * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        message = "image size not supported";
        return false;
    }
    // Set after jpeg_read_header, which fills in its own default. The row of w * 3 bytes and the
    // loop below rely on three bytes a pixel, for greyscale files too; a conversion libjpeg does
    // not offer ends in the error jump.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const uint32_t w = info.output_width;
    const uint32_t h = info.output_height;
    pixels.assign(static_cast<size_t>(w) * h, Color32{});
    // The row belongs to the decoder, which frees it however decoding ends: a local pointer set
    // after setjmp would not be known after the jump.
    JSAMPARRAY rows =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, w * 3, 1);
    const JSAMPLE* row = rows[0];
    while (info.output_scanline < h) {
        // Worked out before the read, which advances output_scanline: with h = 4 the first
        // scanline lands in row 3 and the last in row 0.
        const uint32_t y = h - 1 - info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        for (uint32_t x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] =
                Color32(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

}  // namespace

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) { return TakeImage(DecodeImage(bytes)); }

Texture2D::Decoded Texture2D::DecodeImage(std::span<const uint8_t> bytes) {
    Decoded decoded;
    // These three bytes open a JPEG stream; anything else, empty input included, goes to the PNG
    // reader, whose message then describes the failure.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        std::string message;
        if (!DecodeJpeg(bytes, kMaxPngSide, kMaxPngPixels, decoded.pixels, decoded.width,
                        decoded.height, message))
            decoded.error = "broken JPEG image (" + message + ")";
        return decoded;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        decoded.error = std::string("not a PNG image (") + image.message + ")";
        return decoded;
    }
    // Has libpng convert whatever the file holds to 8-bit RGBA, so rows can be written straight
    // into the Color32 vector. It must be set before PNG_IMAGE_ROW_STRIDE, which works from the
    // format.
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
        image.height > kMaxPngSide) {
        // Giving up between begin and finish leaves libpng's reader state allocated, so each
        // refusal on size frees it.
        png_image_free(&image);
        decoded.error = "PNG image size not supported";
        return decoded;
    }
    // The header alone says how much the pixels take: refuse a size beyond the limit before
    // any of it is allocated.
    if (uint64_t{image.width} * image.height > kMaxPngPixels) {
        png_image_free(&image);
        decoded.error = "PNG image of " + std::to_string(image.width) + " x " +
                        std::to_string(image.height) + " pixels is beyond the limit of " +
                        std::to_string(kMaxPngPixels) + " pixels";
        return decoded;
    }
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    // A negative stride stores the bottom row first, as the texture keeps its rows.
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        decoded.error = std::string("broken PNG image (") + image.message + ")";
        png_image_free(&image);
        return decoded;
    }
    decoded.width = static_cast<int32_t>(image.width);
    decoded.height = static_cast<int32_t>(image.height);
    decoded.pixels = std::move(pixels);
    return decoded;
}

bool Texture2D::TakeImage(Decoded&& decoded) {
    if (!decoded.error.empty()) {
        LogSink::Error("Texture '" + name + "': " + decoded.error);
        return false;
    }
    // Nothing is changed before the error test above, which keeps the texture intact on failure. A
    // good image makes the texture readable again even after its CPU copy was dropped, and raises
    // applyCount_ without a call to Apply.
    width_ = decoded.width;
    height_ = decoded.height;
    pixels_ = std::move(decoded.pixels);
    readable_ = true;
    device_ = {};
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
    // Named before loading so that an error logged by LoadImage carries the name.
    // "art/tree.big.png" gives "tree.big"; a path without a slash or a dot is used whole.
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
    // The first pass only measures the encoded size and the second writes into a buffer that
    // large; size then holds the bytes written. The negative stride turns the bottom-first rows
    // into PNG's top-first order.
    if (!png_image_write_get_memory_size(image, size, 0, pixels_.data(), stride, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), stride, nullptr))
        return {};
    out.resize(size);
    return out;
}

}  // namespace town::platform

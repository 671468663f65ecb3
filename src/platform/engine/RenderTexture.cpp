// RenderTexture creation against a configurable headless device.
#include "platform/engine/RenderTexture.h"

#include <optional>
#include <string>

#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// Models the graphics device as a format set and a size limit, with no real graphics memory behind
// it. Create checks a texture against these settings and then just sets a flag; Release clears the
// flags again. The device is shared by the whole process, so a changed limit affects later Create
// calls on every texture until ResetDevice.
struct Device {
    std::optional<std::set<RenderTextureFormat>> supported;  // none: every format
    int32_t maxTextureSize = 4096;
};

Device& TheDevice() {
    static Device device;
    return device;
}

}  // namespace

// A plain pointer that owns nothing; the destructor and Release clear it so that it does not go on
// naming a texture that is gone.
RenderTexture* RenderTexture::active = nullptr;

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth,
                             RenderTextureFormat format, RenderTextureReadWrite readWrite)
    : Texture(width, height), depth_(depth), format_(format), readWrite_(readWrite) {}

RenderTexture::~RenderTexture() {
    if (active == this) active = nullptr;
}

bool RenderTexture::Create() {
    // A texture already made is not checked again, so lowering the limits later leaves it valid
    // until Release.
    if (created_) return true;
    int32_t max = MaxTextureSize();
    std::string why;
    // The first failing check is the one logged: 8192x16 under a limit of 4096 reports "size
    // 8192x16". An empty reason means success.
    if (width_ < 1 || height_ < 1 || width_ > max || height_ > max)
        why = "size " + std::to_string(width_) + "x" + std::to_string(height_);
    else if (depth_ != 0 && depth_ != 16 && depth_ != 24 && depth_ != 32)
        why = "depth " + std::to_string(depth_);
    else if (!SupportsRenderTextureFormat(format_))
        why = "format not supported";
    if (!why.empty()) {
        LogSink::Error("RenderTexture '" + name + "' cannot be created: " + why);
        return false;
    }
    created_ = true;
    return true;
}

// Size, depth and format stay, so Create can make the texture again.
void RenderTexture::Release() {
    created_ = false;
    hasContents_ = false;
    if (active == this) active = nullptr;
}

bool RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat format) {
    const auto& supported = TheDevice().supported;
    return !supported || supported->count(format) > 0;
}

// An empty set means that no format is supported, unlike the initial state without a set, which
// accepts all.
void RenderTexture::SetSupportedFormats(std::set<RenderTextureFormat> formats) {
    TheDevice().supported = std::move(formats);
}

int32_t RenderTexture::MaxTextureSize() { return TheDevice().maxTextureSize; }

void RenderTexture::SetMaxTextureSize(int32_t pixels) { TheDevice().maxTextureSize = pixels; }

void RenderTexture::ResetDevice() { TheDevice() = Device(); }

}  // namespace town::platform

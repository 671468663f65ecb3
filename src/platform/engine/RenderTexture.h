// A texture that cameras draw into; it exists on the device only after a successful Create.
#pragma once

#include <cstdint>
#include <set>

#include "platform/engine/Texture.h"

namespace town::platform {

enum class RenderTextureFormat {
    ARGB32,
    Depth,
    ARGBHalf,
    RGB565,
    ARGB4444,
    ARGB1555,
    Default,
    ARGB2101010,
    ARGBFloat
};
enum class RenderTextureReadWrite { Default, Linear, sRGB };

class RenderTexture : public Texture {
  public:
    // Nothing is made on the device yet; see Create.
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    ~RenderTexture() override;

    int32_t depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    RenderTextureReadWrite readWrite() const { return readWrite_; }
    bool useMipMap = false;

    // Makes the texture on the device. False (logged) when the size is not within 1 and the
    // device's largest texture side, the depth is not 0, 16, 24 or 32, or the device does not
    // support the format.
    bool Create();
    bool IsCreated() const { return created_; }
    // Frees the device texture; its contents go with it.
    void Release();
    // Marks what the texture holds as no longer needed (the device may drop it); the texture
    // stays made and the next camera drawing into it fills it again.
    void DiscardContents() { hasContents_ = false; }
    // A camera drew into it since it was made, released or discarded.
    bool hasContents() const { return hasContents_; }

    // The device's abilities; tests and the host may change them.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static void SetSupportedFormats(std::set<RenderTextureFormat> formats);
    static int32_t MaxTextureSize();
    static void SetMaxTextureSize(int32_t pixels);
    // Back to every format supported and 4096 pixels.
    static void ResetDevice();

    // The texture that drawing currently goes to; none means the screen.
    static RenderTexture* active;

  private:
    friend class FrameRenderer;
    void MarkDrawn() { hasContents_ = created_; }

    int32_t depth_;
    RenderTextureFormat format_;
    RenderTextureReadWrite readWrite_;
    bool created_ = false;
    bool hasContents_ = false;
};

}  // namespace town::platform

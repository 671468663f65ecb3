// What the frame hands a drawing backend: per camera, the visible renderers in draw order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/CameraClearFlags.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Rect.h"
#include "platform/engine/RenderItem.h"

namespace town::platform {

class RenderTexture;
class Texture;

// One camera's pass, in ascending depth order.
struct RenderCameraInfo {
    std::string name;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 0.0f;
    float fieldOfView = 0.0f;
    Rect pixelRect;
    int32_t cullingMask = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    // "" when the camera draws to the screen.
    std::string targetTexture;
    // The texture drawn into; none for the screen.
    const RenderTexture* target = nullptr;
    // World to camera space and camera space to clip space (see Camera).
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
};

class IRenderer {
  public:
    virtual ~IRenderer() = default;

    virtual void BeginFrame(int64_t frame, int32_t screenWidth, int32_t screenHeight) = 0;
    virtual void BeginCamera(const RenderCameraInfo& camera) = 0;
    virtual void Draw(const RenderItem& item) = 0;
    virtual void EndCamera() = 0;
    virtual void EndFrame() = 0;
    // Whether Draw wants the items' screenVertices (costly; for tests).
    virtual bool WantsVertexDetail() const { return false; }

    // Immediate drawing outside the camera passes (Graphics): the target (none: the screen),
    // clearing it, a pixel projection and a texture drawn into a pixel rectangle.
    virtual void SetRenderTarget(const RenderTexture* target) {}
    virtual void Clear(bool clearDepth, bool clearColor, Color color) {}
    virtual void SetPixelMatrix(float left, float right, float bottom, float top) {}
    virtual void DrawTexture(const Rect& rect, const Texture& texture) {}
    // A part of the texture (uv: its share from the bottom left, 0 to 1) tinted by a colour.
    virtual void DrawTexturePart(const Rect& rect, const Texture& texture, const Rect& uv,
                                 Color tint) {}
};

}  // namespace town::platform

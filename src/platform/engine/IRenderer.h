// What the frame hands a drawing backend: per camera, the visible renderers in draw order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/CameraClearFlags.h"
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town::platform {

class Renderer;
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

// One renderer as a camera sees it.
struct RenderItem {
    const Renderer* renderer = nullptr;
    // Names from the root down, joined by "/".
    std::string objectPath;
    int32_t layer = 0;
    std::string kind;  // "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer"
    std::string meshName;
    int32_t vertexCount = 0;
    int32_t triangleCount = 0;
    std::string materialName;
    std::string shaderName;
    std::string mainTextureName;
    int32_t renderQueue = 0;
    // The world bounds as seen on the screen, pixels, origin bottom-left.
    Rect screenRect;
    // Only for a backend that asks for vertex detail: the drawn mesh's vertices on the screen,
    // pixels, origin bottom-left.
    std::vector<Vector2> screenVertices;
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
};

}  // namespace town::platform

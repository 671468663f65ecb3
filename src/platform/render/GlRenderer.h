// Draws the engine's frames with OpenGL 3.3 core into an off-screen screen image, which a
// window shows or a screenshot reads back.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color32.h"
#include "platform/engine/IRenderer.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/render/GlBatch.h"

namespace town::platform {

class Material;
class Mesh;
class Texture;
class Texture2D;

// Needs a current OpenGL 3.3 core context (OffscreenContext or GlWindow) for its whole life.
// Items are drawn in the engine's order; neighbours with one material and blend state go out
// as one draw call. Transparent queues (above 2500) blend and leave depth alone.
class GlRenderer : public IRenderer {
  public:
    // Draws from this many vertices one by one from a device buffer kept per mesh version;
    // smaller meshes are placed on the CPU and batched.
    static constexpr int32_t kBatchVertexLimit = 300;

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int64_t frame, int32_t screenWidth, int32_t screenHeight) override;
    void BeginCamera(const RenderCameraInfo& camera) override;
    void Draw(const RenderItem& item) override;
    void EndCamera() override;
    void EndFrame() override;
    void SetRenderTarget(const RenderTexture* target) override;
    void Clear(bool clearDepth, bool clearColor, Color color) override;
    void SetPixelMatrix(float left, float right, float bottom, float top) override;
    void DrawTexture(const Rect& rect, const Texture& texture) override;
    void DrawTexturePart(const Rect& rect, const Texture& texture, const Rect& uv,
                         Color tint) override;

    // Off: every item is its own draw call (benchmarks compare).
    void SetBatching(bool on) { batching_ = on; }
    // Draw calls and items of the last finished frame (immediate drawing not counted).
    int32_t frameDrawCalls() const { return lastDrawCalls_; }
    int32_t frameItems() const { return lastItems_; }
    // OpenGL errors seen since start (each is logged with the pass it followed).
    int32_t errorCount() const { return errors_; }

    // Waits until the device has drawn everything asked so far (benchmarks time whole frames).
    void Finish() const;

    int32_t screenWidth() const { return screenWidth_; }
    int32_t screenHeight() const { return screenHeight_; }
    // The screen image as RGBA rows, row 0 at the bottom (waits for drawing to finish).
    std::vector<Color32> ReadScreen() const;
    // The screen image as a readable, opaque texture of the screen's size.
    std::shared_ptr<Texture2D> ScreenTexture() const;
    // The screen framebuffer object, for a window to copy from.
    uint32_t screenFramebuffer() const { return screen_.framebuffer; }

  private:
    struct Target {
        uint32_t framebuffer = 0;
        uint32_t color = 0;
        uint32_t depth = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    struct DeviceTexture {
        uint32_t id = 0;
        int64_t version = -1;
        int64_t lastUsed = 0;
        Target target;  // render textures only
    };
    struct DeviceMesh {
        uint64_t version = ~uint64_t{0};
        int64_t lastUsed = 0;
        std::vector<GlVertex> vertices;
        std::vector<uint32_t> indices;
        uint32_t array = 0, vertexBuffer = 0, indexBuffer = 0;
    };

    void MakeTarget(Target& t, int32_t width, int32_t height, bool depth);
    static void FreeTarget(Target& t);
    void BindTarget(const RenderTexture* target);
    // The texture's device object, uploaded when new or changed; a missing one gives magenta.
    uint32_t TextureFor(const Texture* texture);
    DeviceTexture* RenderTextureFor(const RenderTexture& texture);
    DeviceMesh& MeshFor(const Mesh& mesh);
    void Flush();
    void DrawLarge(DeviceMesh& mesh, const Matrix4x4& model, const Material* material);
    void ApplyMaterial(const Material* material, const Matrix4x4& mvp);
    void ApplyBlend(bool blend);
    void CheckErrors(const std::string& where);
    void LogOnce(const std::string& message);
    void Evict();

    uint32_t program_ = 0;
    int32_t uMvp_ = -1, uTint_ = -1, uUvTransform_ = -1, uTexture_ = -1;
    uint32_t white_ = 0, magenta_ = 0;
    uint32_t streamArray_ = 0, streamVertices_ = 0, streamIndices_ = 0;
    Target screen_;
    int32_t screenWidth_ = 0, screenHeight_ = 0;
    int64_t frame_ = 0;
    bool batching_ = true;
    int32_t drawCalls_ = 0, items_ = 0, lastDrawCalls_ = 0, lastItems_ = 0;
    int32_t errors_ = 0;

    // The camera pass in progress.
    Matrix4x4 viewProjection_;
    Vector3 cameraForward_;
    GlBatch batch_;

    // Immediate drawing.
    Matrix4x4 pixelMatrix_ = Matrix4x4::identity;
    bool pixelRowsDown_ = false;
    int32_t targetWidth_ = 0, targetHeight_ = 0;
    // The framebuffer drawing goes to; making a render texture's binds another for a moment.
    uint32_t boundFramebuffer_ = 0;

    std::unordered_map<uint64_t, DeviceTexture> textures_;
    std::unordered_map<uint64_t, DeviceMesh> meshes_;
    std::set<std::string> logged_;
};

}  // namespace town::platform

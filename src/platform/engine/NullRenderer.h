// A renderer that draws nothing: it counts draws and can write a frame's draws as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/IRenderer.h"

namespace town::platform {

class NullRenderer : public IRenderer {
  public:
    // With `record` the text of each frame is kept (golden tests); without, only counts.
    explicit NullRenderer(bool record = false) : record_(record) {}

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

    void SetRecording(bool record) { record_ = record; }
    // While recording, each draw is followed by its mesh's uvs, vertex colours and screen-pixel
    // vertex positions and its material's "_TintColor" and "_Color", two decimals. Off by
    // default.
    void SetRecordingDetail(bool detail) { detail_ = detail; }
    bool WantsVertexDetail() const override { return record_ && detail_; }
    int64_t frameCount() const { return frameCount_; }
    int64_t totalDrawCount() const { return totalDraws_; }
    // Draws and camera passes of the last finished frame.
    int32_t frameDrawCount() const { return lastFrameDraws_; }
    int32_t frameCameraCount() const { return lastFrameCameras_; }
    // The text of the last finished frame while recording, "" otherwise. One line per frame,
    // camera and draw; numbers with two decimals.
    const std::string& FrameText() const { return lastText_; }
    // Immediate drawing calls, one line each, kept while recording (counted always).
    const std::vector<std::string>& ImmediateLog() const { return immediate_; }
    int64_t textureDrawCount() const { return textureDraws_; }
    void ClearImmediateLog() { immediate_.clear(); }

  private:
    bool record_;
    bool detail_ = false;
    int64_t frameCount_ = 0;
    int64_t totalDraws_ = 0;
    int32_t frameDraws_ = 0;
    int32_t frameCameras_ = 0;
    int32_t lastFrameDraws_ = 0;
    int32_t lastFrameCameras_ = 0;
    int64_t textureDraws_ = 0;
    std::vector<std::string> immediate_;
    std::string text_;
    std::string lastText_;
};

}  // namespace town::platform

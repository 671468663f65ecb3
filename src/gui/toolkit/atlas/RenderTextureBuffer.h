// One square render texture into which small textures are drawn at places the packer chooses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "gui/toolkit/atlas/UVMapTree.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Vector2.h"

namespace town {

class RenderTextureBuffer {
  public:
    // The depth format, standing for the absence of a usable colour format.
    static constexpr platform::RenderTextureFormat INVALID_FORMAT =
        platform::RenderTextureFormat::Depth;

    // A texture waiting to be drawn.
    class PendingTextures {
      public:
        std::shared_ptr<platform::Texture> texture;
        // Pixel position of the texture's top-left corner in the buffer.
        platform::Vector2 uvs;
        bool destroyOnLoad = false;
        bool processImmidiatly = false;
        void Clear() {
            texture.reset();
            uvs = platform::Vector2(0.0f, 0.0f);
        }
    };

    enum class QualityMode : int32_t { VeryLow = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };

    class QualityModeSettings {
      public:
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t Depth = 0;
    };

    static constexpr size_t kWarehouseCapacity = 32;

    platform::RenderTextureFormat mTextureFormat = INVALID_FORMAT;
    std::shared_ptr<platform::RenderTexture> mRenderBuffer;
    // None until a successful Create.
    std::unique_ptr<UVMapTree> mMapTree;
    std::vector<std::unique_ptr<PendingTextures>> mPendingWarehouse;
    std::vector<std::unique_ptr<PendingTextures>> mTexturesToAdd;

    RenderTextureBuffer() { mPendingWarehouse.reserve(kWarehouseCapacity); }

    const std::shared_ptr<platform::RenderTexture>& Texture() const { return mRenderBuffer; }

    // Makes the buffer in the best colour format of the mode or a higher one, sized by the mode;
    // optionally cleared to white. False, with the error lines, when no format from the mode up
    // is supported (no buffer is made) or the device cannot make it ("RenderTexture failed to
    // be created").
    bool Create(QualityMode mode, bool clearBuffer);
    // Queues the texture; with processImmidiatly it is placed now and refused when it fits
    // nowhere. An absent or 0-wide texture, or a buffer never made, takes nothing.
    bool AddTexture(std::shared_ptr<platform::Texture> tx, bool destroyAfterLoad,
                    bool processImmidiatly);
    // Draws the queued textures into the buffer at their places, then empties the queue.
    void UpdateRenderTexture();

    static QualityModeSettings SettingsForMode(QualityMode mode);
    static const char* ModeName(QualityMode mode);
    // Chooses mTextureFormat for the quality, else for the next ones up, logging "No Valid
    // Render Format Found For Quality: <mode>" for each quality without one.
    bool FindBestSupportedFormatsWithAlpha(QualityMode q);
    static platform::RenderTextureFormat FindFirstSupported(
        std::initializer_list<platform::RenderTextureFormat> tests);
    bool CheckValidFormatFound() const { return mTextureFormat != INVALID_FORMAT; }

    std::unique_ptr<PendingTextures> CreatePending();
    void ReturnPending(std::unique_ptr<PendingTextures> p);
};

}  // namespace town

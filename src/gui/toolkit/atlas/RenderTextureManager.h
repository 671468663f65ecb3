// The toolkit's process-wide manager of up to four render-texture buffers: each new texture goes
// into the first buffer with room. (The world presentation's class of this name is another.)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/toolkit/atlas/RenderTextureBuffer.h"

namespace town::Quen {

class RenderTextureManager {
  public:
    static constexpr int32_t MaxAtlases = 4;

    std::vector<std::unique_ptr<RenderTextureBuffer>> mBufferList;
    RenderTextureBuffer::QualityMode mQuality = RenderTextureBuffer::QualityMode::VeryLow;

    explicit RenderTextureManager(RenderTextureBuffer::QualityMode quality);

    static RenderTextureManager* Active() { return sActive.get(); }
    // Makes the active manager unless there is one.
    static void CreateActive(RenderTextureBuffer::QualityMode quality);
    static void DestroyActive();

    // Places the texture in the first buffer with room, making a buffer (and a plane "Buffer_<n>"
    // in the scene showing it) when none has room and fewer than four exist; with processInstantly
    // it is drawn at once.
    bool AddTexture(std::shared_ptr<platform::Texture> texture, bool destroyOnLoad,
                    bool processInstantly);
    void UpdateRenderBuffers();

  private:
    static std::unique_ptr<RenderTextureManager> sActive;
};

}  // namespace town::Quen

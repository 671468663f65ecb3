// Offering textures to the buffers in order and making new buffers as they fill.
#include "gui/toolkit/atlas/RenderTextureManager.h"

#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/Primitive.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Shader.h"

namespace town::Quen {

// Spreads textures over a short list of render buffers behind one shared instance. AddTexture
// offers the texture to the existing buffers in list order and makes another only after all have
// refused. Drawing happens at once on request, otherwise when UpdateRenderBuffers runs.
std::unique_ptr<RenderTextureManager> RenderTextureManager::sActive;

RenderTextureManager::RenderTextureManager(RenderTextureBuffer::QualityMode quality)
    : mQuality(quality) {
    mBufferList.reserve(MaxAtlases);
}

void RenderTextureManager::CreateActive(RenderTextureBuffer::QualityMode quality) {
    if (!sActive) sActive = std::make_unique<RenderTextureManager>(quality);
}

void RenderTextureManager::DestroyActive() { sActive.reset(); }

bool RenderTextureManager::AddTexture(std::shared_ptr<platform::Texture> texture,
                                      bool destroyOnLoad, bool processInstantly) {
    // Nothing could take it: no buffer is made for it.
    if (!texture || texture->width() == 0) return false;
    for (const auto& buffer : mBufferList) {
        // Placement is forced with true, since only then does a buffer report that it has no room.
        // The pointer is passed as a copy so that the next buffer can still be offered the
        // texture.
        if (buffer->AddTexture(texture, destroyOnLoad, true)) {
            if (processInstantly) buffer->UpdateRenderTexture();
            return true;
        }
    }
    if (static_cast<int32_t>(mBufferList.size()) >= MaxAtlases) return false;
    auto buffer = std::make_unique<RenderTextureBuffer>();
    // A buffer that could not be made would only sit in the list taking nothing.
    if (!buffer->Create(mQuality, false)) return false;
    // Added before the plane is named, so the first one is "Buffer_1". The reference taken next
    // stays valid when the list grows, because the list holds pointers to the buffers.
    mBufferList.push_back(std::move(buffer));
    RenderTextureBuffer& added = *mBufferList.back();

    platform::SceneObjectPtr plane = platform::Primitive::Create(platform::PrimitiveType::Plane);
    plane->SetName("Buffer_" + std::to_string(mBufferList.size()));
    auto material = std::make_shared<platform::Material>(platform::Shader::Find("Unlit/Texture"));
    material->SetMainTexture(added.Texture());
    if (auto renderer = plane->GetComponent<platform::Renderer>()) {
        renderer->SetSharedMaterial(material);
    }

    // Last use of the texture, so it can be moved. If even the empty buffer refuses it, the buffer
    // stays in the list for later textures.
    if (!added.AddTexture(std::move(texture), destroyOnLoad, true)) return false;
    if (processInstantly) added.UpdateRenderTexture();
    return true;
}

void RenderTextureManager::UpdateRenderBuffers() {
    for (const auto& buffer : mBufferList) buffer->UpdateRenderTexture();
}

}  // namespace town::Quen

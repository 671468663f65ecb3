/*
 * Creates a square off-screen texture together with a material that shows it, so that what is
 * drawn into the texture appears wherever the material is used.
 */
#include "presentation/ULRenderTexture.h"

#include "foundation/MVUtils.h"
#include "platform/engine/Shader.h"

namespace town {

ULRenderTexture::ULRenderTexture(int32_t squareSize, const std::string& shaderIdentifier,
                                 const std::string& materialName)
    : texture(std::make_shared<platform::RenderTexture>(squareSize, squareSize, 24,
                                                        platform::RenderTextureFormat::ARGB32)) {
    texture->wrapMode = platform::TextureWrapMode::Clamp;
    texture->filterMode = platform::FilterMode::Bilinear;
    texture->anisoLevel = 0;
    // A failure is only logged; the material is still built around the texture, so both getters
    // have an object to return.
    if (!texture->Create()) MVUtils::ErrorLog("ULRenderTexture could not make " + materialName);
    material = std::make_shared<platform::Material>(platform::Shader::Find(shaderIdentifier));
    material->name = materialName;
    material->SetMainTexture(texture);
}

}  // namespace town

// A square render target for one character, with the material that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/RenderTexture.h"

namespace town {

class ULRenderTexture {
  public:
    // A target of side squareSize pixels (24-bit depth, 8 bits a channel with alpha, clamped,
    // bilinear, no anisotropy) and a material of that name and shader showing it.
    ULRenderTexture(int32_t squareSize, const std::string& shaderIdentifier,
                    const std::string& materialName);

    const std::shared_ptr<platform::RenderTexture>& RTexture() const { return texture; }
    const std::shared_ptr<platform::Material>& RMaterial() const { return material; }

  private:
    std::shared_ptr<platform::RenderTexture> texture;
    std::shared_ptr<platform::Material> material;
};

}  // namespace town

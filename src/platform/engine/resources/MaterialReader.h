// Reads our material description (JSON) into a Material.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

// {"shader": "Unlit/Transparent", "mainTexture": "Textures/a", "renderQueue": 3000,
//  "colors": {"_TintColor": [1, 1, 1, 0.5]}, "floats": {"_Cutoff": 0.5},
//  "textures": {"_Mask": "Textures/m"}, "vectors": {"_Params": [0, 1, 2, 3]},
//  "textureScales": {"_MainTex": [2, 2]}, "textureOffsets": {"_MainTex": [0.5, 0]}}
// Only "shader" is required. A texture that cannot be loaded is logged and left unset.
class MaterialReader {
  public:
    static std::shared_ptr<Material> Read(std::span<const uint8_t> bytes,
                                          const AssetFormats::Context& context, std::string& error);
    // The texture paths a material file names ("mainTexture", then "textures" in file order),
    // read without loading any; none from a file that does not parse.
    static std::vector<std::string> TexturePaths(std::span<const uint8_t> bytes);
};

}  // namespace town::platform

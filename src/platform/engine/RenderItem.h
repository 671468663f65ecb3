// One drawn renderer as a camera sees it, as the frame hands it to a drawing backend.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town::platform {

class Renderer;

// One renderer as a camera sees it. The item keeps what the camera's view decides (the screen
// rectangle) and the queue it was sorted by; the names and counts are read from the renderer as
// it stands, so a kept item never holds a stale copy of them. Valid while the renderer lives
// and the draw list that handed it out is not updated again.
struct RenderItem {
    const Renderer* renderer = nullptr;
    int32_t renderQueue = 0;
    // The world bounds as seen on the screen, pixels, origin bottom-left.
    Rect screenRect;
    // Only for a backend that asks for vertex detail: the drawn mesh's vertices on the screen,
    // pixels, origin bottom-left.
    std::span<const Vector2> screenVertices;

    // Names from the root down, joined by "/".
    const std::string& objectPath() const;
    int32_t layer() const;
    // "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer"
    const char* kind() const;
    // "" when there is no mesh, material, shader or main texture.
    const std::string& meshName() const;
    int32_t vertexCount() const;
    int32_t triangleCount() const;
    const std::string& materialName() const;
    const std::string& shaderName() const;
    const std::string& mainTextureName() const;
};

}  // namespace town::platform

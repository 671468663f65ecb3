// The mesh of one terrain sector: 6 x 6 textured tile quads over the shared ground material.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneObject.h"
#include "world/grid/TerrainVertex.h"

namespace town {

class Terrain;

// Positions are in the sector's own frame; its scene object stands at (column x 120,
// row x 120, 0). Tiles are appended row by row from row 0, each row from column 0; a tile
// without a picture appends nothing. The buffers are allocated once at full size and reused by
// every rebuild. Main thread only.
class TerrainSector {
  public:
    static constexpr int32_t SECTOR_TILE_SIZE = 6;
    static constexpr int32_t INVALID_IMAGE_INDEX = -1;
    static constexpr int32_t TILE_VERTEX_COUNT = 4;
    static constexpr int32_t TILE_INDEX_COUNT = 6;
    static constexpr int32_t SECTOR_TILE_MAXIMUM = SECTOR_TILE_SIZE * SECTOR_TILE_SIZE;
    static constexpr int32_t VERTEX_CAPACITY = SECTOR_TILE_MAXIMUM * TILE_VERTEX_COUNT;
    static constexpr int32_t INDEX_CAPACITY = SECTOR_TILE_MAXIMUM * TILE_INDEX_COUNT;
    static constexpr int32_t TileMaximum() { return SECTOR_TILE_MAXIMUM; }

    // Unbought sand draws its edges with turned pictures; always on.
    static constexpr bool useRotatedTiles = true;

    // Makes the scene object "TerrainSector{row}x{col}" (registered with OrvelGameResources)
    // with a renderer of the ground material and an empty mesh. Without a scene there is only
    // the mesh. The first sector that finds the material's main texture fixes the terrain's
    // texture scales.
    TerrainSector(int32_t renderOrder, int32_t row, int32_t col);
    TerrainSector(const TerrainSector&) = delete;
    TerrainSector& operator=(const TerrainSector&) = delete;

    // Rebuilds the mesh from the terrain's tiles for sector (sectorRow, sectorCol).
    void Initialize(const Terrain& terrain, int32_t sectorRow, int32_t sectorCol);
    // Appends one tile quad; nothing without coords or when the buffers are full. Rotation 0
    // is plain, 5 mirrors top to bottom, 6 left to right, 7 both; 1, 2 and 3 turn the picture
    // by quarter turns.
    void CreateQuad(int32_t resolution, int32_t row, int32_t col,
                    const std::optional<platform::Rect>& coords, int32_t rotationIndex);
    // Appends the vertex (x, y, 0) with (u, v); its index, or INVALID_IMAGE_INDEX when full.
    int32_t CreateVertex(float x, float y, float u, float v);
    // Hands the written vertices and indices to the mesh.
    void UpdateMesh();
    // Clears the mesh.
    void Destroy();

    bool Highlighted() const { return isHighlighted; }
    // Tints the sector's own material 0.75 grey when highlighted, white otherwise.
    void Highlighted(bool value);

    int32_t VertexCount() const { return vertexCount; }
    int32_t IndexCount() const { return indexCount; }
    const std::array<TerrainVertex, VERTEX_CAPACITY>& Vertices() const { return vertex; }
    const std::array<int32_t, INDEX_CAPACITY>& Indices() const { return index; }
    const platform::SceneObjectPtr& GameObject() const { return gameObject; }
    const std::shared_ptr<platform::Mesh>& GetMesh() const { return mesh; }
    const std::shared_ptr<platform::MeshRenderer>& Renderer() const { return renderer; }

    // Forgets the terrain's cached ground material and texture scales (a change of content
    // folders, tests).
    static void ResetClassState();

  private:
    // Sets the terrain's texture scales from the ground texture's sides, once.
    static void ComputeTextureScales(const platform::Material* material);

    int32_t vertexCount = 0;
    std::array<TerrainVertex, VERTEX_CAPACITY> vertex{};
    bool isHighlighted = false;
    int32_t indexCount = 0;
    std::array<int32_t, INDEX_CAPACITY> index{};
    platform::SceneObjectPtr gameObject;
    std::shared_ptr<platform::MeshRenderer> renderer;
    std::shared_ptr<platform::Mesh> mesh;
};

}  // namespace town

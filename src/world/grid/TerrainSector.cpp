// Sector meshes: the scene object, picture choice per tile, quads and the mesh hand-over.
#include "world/grid/TerrainSector.h"

#include "foundation/OrvelGameResources.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Texture.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainType.h"

namespace town {

namespace {

constexpr float kHighlightShade = 0.75f;
// Index of the last row or column within a sector; 0 and this value mark the tiles that touch a
// neighbouring sector.
constexpr int32_t kLastTile = TerrainSector::SECTOR_TILE_SIZE - 1;
constexpr const char* kGrassMaterial = "grass.png";

// The tile and sector questions one rebuild asks of the terrain.
struct Neighbourhood {
    const Terrain& terrain;

    bool IsGrass(int32_t r, int32_t c) const {
        const TerrainType* t = terrain.GetTerrainType(r, c);
        // A tile outside the grid has no type and so counts as not grass, which gives grass at the
        // world's border a soft edge too.
        return t != nullptr && t->IsGrass();
    }
    bool IsPath(int32_t r, int32_t c) const {
        const TerrainType* t = terrain.GetTerrainType(r, c);
        return t != nullptr && t->IsPath();
    }
    bool HasGrassMaterial(int32_t r, int32_t c) const {
        const TerrainType* t = terrain.GetTerrainType(r, c);
        return t != nullptr && t->Material() == kGrassMaterial;
    }
    // A sector outside the grid is never open.
    bool Open(int32_t sr, int32_t sc) const { return !terrain.IsTerrainSectorDisabled(sr, sc); }
};

struct Picture {
    std::string name;
    int32_t rotation = 0;
};

// Soft edges where grass meets other ground; bits 2 and 3 mark edges facing unbought land.
Picture GrassPicture(const TerrainType& type, const Neighbourhood& n, int32_t row, int32_t col,
                     int32_t r, int32_t c, int32_t sr, int32_t sc) {
    // Only tiles on a sector's rim are considered. Bit 0 stands for an edge above or below, bit 1
    // for one at the side, and 5 and 10 are those bits with the unbought mark added. Row indices
    // grow upward.
    int32_t code = 0;
    int32_t rotation = 0;
    if (row == kLastTile && !n.IsGrass(r + 1, c)) {
        rotation = 5;
        code = n.Open(sr + 1, sc) ? 1 : 5;
    } else if (row == 0 && !n.IsGrass(r - 1, c)) {
        code = n.Open(sr - 1, sc) ? 1 : 5;
    }
    if (col == kLastTile && !n.IsGrass(r, c + 1)) {
        // The two turns combine by bits: 5 mirrors vertically, 6 horizontally, and 5 | 6 is 7,
        // which CreateQuad treats as both. A corner tile with open land above and unbought land to
        // the right gets rotation 7 and code 1 | 10 = 11.
        rotation |= 6;
        code |= n.Open(sr, sc + 1) ? 2 : 10;
    } else if (col == 0 && !n.IsGrass(r, c - 1)) {
        code |= n.Open(sr, sc - 1) ? 2 : 10;
    }
    return {type.GetGrassMaterial(code), rotation};
}

// Paths join their path neighbours: 8 above, 4 right, 2 below, 1 left.
Picture PathPicture(const TerrainType& type, const Neighbourhood& n, int32_t r, int32_t c) {
    // A path running straight up and down has neighbours above and below, so its code is 8 + 2 =
    // 10; a path tile without path neighbours has code 0.
    const int32_t code = (n.IsPath(r + 1, c) ? 8 : 0) | (n.IsPath(r, c + 1) ? 4 : 0) |
                         (n.IsPath(r - 1, c) ? 2 : 0) | (n.IsPath(r, c - 1) ? 1 : 0);
    return {type.GetPathMaterial(code), 0};
}

// Unbought sand shows edge and corner pictures where it borders bought land, unless grass is
// next to it.
Picture DisabledSandPicture(const Terrain& terrain, const Neighbourhood& n, int32_t row,
                            int32_t col, int32_t r, int32_t c, int32_t sr, int32_t sc) {
    // Collects the sides that face bought land: 1 below, 2 right, 4 above, 8 left. A tile in the
    // top right corner with bought sectors on both sides gets 4 | 2 = 6.
    uint8_t code = 0;
    if (row == 0 && n.Open(sr - 1, sc)) code = 1;
    if (row == kLastTile && n.Open(sr + 1, sc)) code = 4;
    if (col == kLastTile && n.Open(sr, sc + 1)) {
        code |= 2;
    } else if (col == 0 && n.Open(sr, sc - 1)) {
        code |= 8;
    }
    // One byte carries both answers: the shape's kind in the upper bits and the rotation in the
    // lower ones.
    const uint8_t shape = terrain.terrainTextures.GetTileTypeAndRotation(code);
    const int32_t kind = shape >> TerrainTextureLibrary::TT_TYPE_SHIFT;
    Picture picture{"disabled_terrainXX", shape & TerrainTextureLibrary::TT_ROTATION_MASK};
    const bool grassNear = n.HasGrassMaterial(r, c + 1) || n.HasGrassMaterial(r, c - 1) ||
                           n.HasGrassMaterial(r + 1, c) || n.HasGrassMaterial(r - 1, c);
    // With grass near, or with no bought side, the plain picture stays in place, though the
    // rotation from the shape is still used.
    if (kind != TerrainTextureLibrary::TT_INTERNAL && !grassNear) {
        picture.name =
            kind == TerrainTextureLibrary::TT_EDGE ? "disabled_terrainXL" : "disabled_terrainUL";
    }
    return picture;
}

}  // namespace

// The mesh exists in any case, but the scene object and renderer only when a scene graph is
// current. Without one a sector still builds its geometry, and the other methods test these
// pointers before use.
TerrainSector::TerrainSector(int32_t renderOrder, int32_t row, int32_t col)
    : mesh(std::make_shared<platform::Mesh>()) {
    std::shared_ptr<platform::Material> material = Terrain::TerrainMaterial();
    if (platform::SceneGraph::Current() != nullptr) {
        gameObject = platform::SceneObject::Create("TerrainSector" + std::to_string(row) + "x" +
                                                   std::to_string(col));
        OrvelGameResources::AddSceneObject(gameObject);
        renderer = gameObject->AddComponent<platform::MeshRenderer>();
        if (renderer) renderer->SetSharedMaterial(material);
        if (auto filter = gameObject->AddComponent<platform::MeshFilter>()) filter->SetMesh(mesh);
    }
    // A U scale of 0 means that the shared scales have not been computed yet. They belong to
    // Terrain, so the first sector that finds a usable texture sets them for the rest.
    if (Terrain::terrainTextureScaleU == 0.0f) ComputeTextureScales(material.get());
    if (renderer) {
        // The queue is set through the renderer, so this has to come after the shared material was
        // attached above.
        if (auto own = renderer->material()) own->SetRenderQueue(renderOrder);
    }
}

void TerrainSector::ComputeTextureScales(const platform::Material* material) {
    // Without a readable texture the scales stay 0 and a later sector tries again.
    if (material == nullptr) return;
    auto texture = material->mainTexture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const int32_t w = texture->width();
    const int32_t h = texture->height();
    if (h < w) {
        Terrain::terrainTextureScaleU = 1.0f;
        // Whole-number division: a texture 2048 wide and 1024 high gives U scale 1 and V scale 2.
        // The larger side is divided by the smaller in both branches, so the scales are at least 1
        // and the inverses below never divide by zero.
        Terrain::terrainTextureScaleV = static_cast<float>(w / h);
    } else {
        Terrain::terrainTextureScaleU = static_cast<float>(h / w);
        Terrain::terrainTextureScaleV = 1.0f;
    }
    Terrain::terrainTextureInvScaleU = 1.0f / Terrain::terrainTextureScaleU;
    Terrain::terrainTextureInvScaleV = 1.0f / Terrain::terrainTextureScaleV;
}

// The material and its loaded flag must be reset together: with the flag left up,
// Terrain::TerrainMaterial would keep returning the emptied pointer. The zero scales make the next
// sector constructed measure the texture again.
void TerrainSector::ResetClassState() {
    Terrain::terrainMaterial.reset();
    Terrain::terrainMaterialLoaded = false;
    Terrain::terrainTextureScaleU = 0.0f;
    Terrain::terrainTextureScaleV = 0.0f;
    Terrain::terrainTextureInvScaleU = 0.0f;
    Terrain::terrainTextureInvScaleV = 0.0f;
}

// Rebuilds the sector's geometry from the terrain's present state, for the first build and for
// later updates alike. Buffers are reused, and the scene object is only moved, not created again.
void TerrainSector::Initialize(const Terrain& terrain, int32_t sectorRow, int32_t sectorCol) {
    const int32_t sr = sectorRow;
    const int32_t sc = sectorCol;
    // CreateVertex and CreateQuad append at these counters, so without the reset a rebuild would
    // add to the old geometry until the buffer was full.
    vertexCount = 0;
    indexCount = 0;
    if (gameObject) {
        // Vertices are laid out relative to the sector's own corner, and this position moves them
        // to their place in the world.
        gameObject->transform().SetPosition(
            platform::Vector3(static_cast<float>(sc * Terrain::SECTOR_WORLDSIZE),
                              static_cast<float>(sr * Terrain::SECTOR_WORLDSIZE), 0.0f));
    }
    // Looked up once, since ownership is the same for each tile of a sector.
    const bool bought = !terrain.IsTerrainSectorDisabled(sr, sc);
    const Neighbourhood n{terrain};
    for (int32_t row = 0; row < SECTOR_TILE_SIZE; ++row) {
        for (int32_t col = 0; col < SECTOR_TILE_SIZE; ++col) {
            const int32_t r = sr * SECTOR_TILE_SIZE + row;
            const int32_t c = sc * SECTOR_TILE_SIZE + col;
            const TerrainType* type = terrain.GetTerrainType(terrain.GetTerrainIdAt(r, c));
            // An id that names no type cannot be drawn: the tile is left out.
            if (type == nullptr) continue;
            Picture picture;
            switch (type->MainTypeId()) {
                case TerrainType::TERRAIN_TYPE_GRASS:
                    picture = GrassPicture(*type, n, row, col, r, c, sr, sc);
                    break;
                case TerrainType::TERRAIN_TYPE_PATH:
                    picture = PathPicture(*type, n, r, c);
                    break;
                default:
                    // Unbought sand takes the edge pictures only while useRotatedTiles is on.
                    // Otherwise unbought ground uses its disabled picture if the type has one, and
                    // falls back to the ordinary picture if not.
                    if (type->IsSand() && !bought && useRotatedTiles) {
                        picture = DisabledSandPicture(terrain, n, row, col, r, c, sr, sc);
                    } else if (!bought && type->GetDisabledMaterial()) {
                        picture.name = *type->GetDisabledMaterial();
                    } else {
                        picture.name = type->Material();
                    }
                    break;
            }
            // A picture name without texture coordinates makes CreateQuad return without drawing,
            // so the tile is left as a gap and the remaining tiles are still built.
            CreateQuad(Terrain::TERRAIN_TILE_WORLDSIZE, row, col,
                       terrain.terrainTextures.GetMaterialUVs(picture.name), picture.rotation);
        }
    }
    // Handed over once after the loop, so the mesh never holds a partly built sector.
    UpdateMesh();
}

void TerrainSector::CreateQuad(int32_t resolution, int32_t row, int32_t col,
                               const std::optional<platform::Rect>& coords, int32_t rotationIndex) {
    // Room for all four corners is checked up front, so a quad is never cut short and the
    // CreateVertex calls below cannot return the invalid index.
    if (!coords || VERTEX_CAPACITY - vertexCount < TILE_VERTEX_COUNT) return;
    const float xMin = coords->x;
    const float xMax = coords->x + coords->width;
    const float yMin = coords->y;
    const float yMax = coords->y + coords->height;
    const float cx = coords->x + coords->width * 0.5f;
    const float cy = coords->y + coords->height * 0.5f;
    // P0, P1, P2, P3 unturned.
    const std::array<float, 4> u0{xMin, xMin, xMax, xMax};
    // The corner order is lower left, upper left, lower right, upper right, and it must match the
    // CreateVertex calls below.
    const std::array<float, 4> v0{yMin, yMax, yMin, yMax};
    std::array<float, 4> u = u0;
    std::array<float, 4> v = v0;
    // Values 5, 6 and 7 mirror the picture vertically, horizontally or both ways; 1, 2 and 3 turn
    // it by 90, 180 and 270 degrees. Other values, such as 0, leave it unturned.
    switch (rotationIndex) {
        case 5:
            v = {yMax, yMin, yMax, yMin};
            break;
        case 6:
            u = {xMax, xMax, xMin, xMin};
            break;
        case 7:
            u = {xMax, xMax, xMin, xMin};
            v = {yMax, yMin, yMax, yMin};
            break;
        case 1:
        case 2:
        case 3: {
            // Quarter turns about the centre, in the texture's own aspect.
            const float su = Terrain::terrainTextureScaleU;
            const float sv = Terrain::terrainTextureScaleV;
            for (size_t i = 0; i < 4; ++i) {
                // The inverse scales put both offsets in the same unit before the axes are
                // exchanged. With scales 1 and 2, a picture 0.1 wide and 0.2 high has offsets 0.05
                // and 0.1, both 0.05 after scaling; a quarter turn scales them back to 0.05 and
                // 0.1, so it still covers the same area.
                const float ou = (u0[i] - cx) * Terrain::terrainTextureInvScaleU;
                const float ov = (v0[i] - cy) * Terrain::terrainTextureInvScaleV;
                if (rotationIndex == 1) {
                    u[i] = cx - su * ov;
                    v[i] = cy + sv * ou;
                } else if (rotationIndex == 2) {
                    u[i] = cx - su * ou;
                    v[i] = cy - sv * ov;
                } else {
                    u[i] = cx + su * ov;
                    v[i] = cy - sv * ou;
                }
            }
            break;
        }
        default:
            break;
    }
    const float x0 = static_cast<float>(col * resolution);
    const float x1 = static_cast<float>((col + 1) * resolution);
    const float y0 = static_cast<float>(row * resolution);
    const float y1 = static_cast<float>((row + 1) * resolution);
    const int32_t p0 = CreateVertex(x0, y0, u[0], v[0]);
    const int32_t p1 = CreateVertex(x0, y1, u[1], v[1]);
    const int32_t p2 = CreateVertex(x1, y0, u[2], v[2]);
    const int32_t p3 = CreateVertex(x1, y1, u[3], v[3]);
    // Two triangles share the diagonal from p1 to p2 and wind the same way, so both face the same
    // side. Six indices go in per four vertices, with the vertex check above as the only limit on
    // this write.
    for (int32_t i : {p2, p1, p0, p1, p2, p3}) index[indexCount++] = i;
}

// Appends one corner and returns its index for the triangles. A full buffer stores nothing and
// returns INVALID_IMAGE_INDEX.
int32_t TerrainSector::CreateVertex(float x, float y, float u, float v) {
    if (vertexCount >= VERTEX_CAPACITY) return INVALID_IMAGE_INDEX;
    vertex[vertexCount] = TerrainVertex{platform::Vector3(x, y, 0.0f), platform::Vector2(u, v)};
    return vertexCount++;
}

void TerrainSector::UpdateMesh() {
    std::array<platform::Vector3, VERTEX_CAPACITY> positions;
    std::array<platform::Vector2, VERTEX_CAPACITY> texcoords;
    // The mesh takes positions and texture coordinates as separate arrays, so the combined
    // vertices are split here. Entries past vertexCount stay out of the spans.
    for (int32_t i = 0; i < vertexCount; ++i) {
        positions[i] = vertex[i].position;
        texcoords[i] = vertex[i].texcoord;
    }
    const auto count = static_cast<size_t>(vertexCount);
    // The old geometry goes first, and the triangles come last because they refer to the vertices
    // by index.
    mesh->Clear();
    mesh->SetVertices(std::span<const platform::Vector3>(positions.data(), count));
    mesh->SetUV(std::span<const platform::Vector2>(texcoords.data(), count));
    mesh->SetTriangles(std::span<const int32_t>(index.data(), static_cast<size_t>(indexCount)));
}

// Empties the mesh only; the scene object and renderer are kept, and a later Initialize can fill
// the mesh again.
void TerrainSector::Destroy() { mesh->Clear(); }

void TerrainSector::Highlighted(bool value) {
    // The state is stored even when there is no renderer to show it.
    isHighlighted = value;
    if (!renderer) return;
    if (auto own = renderer->material()) {
        // The shade replaces the colour instead of multiplying it, so repeated calls do not darken
        // the sector further and false brings back full white.
        const float shade = value ? kHighlightShade : 1.0f;
        own->SetColor(platform::Color(shade, shade, shade, 1.0f));
    }
}

}  // namespace town

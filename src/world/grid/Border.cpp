// The border's meshes: the flat frame, the top strips and the right-edge strip.
#include "world/grid/Border.h"

#include <array>
#include <span>

#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// The object is created from the template path and then renamed, so a lookup in the scene has to
// use the second name.
constexpr const char* kFlatFrameTemplate = "Prefabs/TerrainBorder";
constexpr const char* kFlatFrameName = "BorderFlatTerrain";
constexpr const char* kTopFrontName = "BorderTopFront";
constexpr const char* kTopBackName = "BorderTopBack";
constexpr const char* kStripName = "BorderStrip";
constexpr const char* kBoughtRowPicture = "disabled_terrainXL.png";
constexpr const char* kUnboughtRowPicture = "disabled_terrainXX.png";
// The flat frame's texture repeats every 20 world units.
constexpr float kFrameUVScale = 0.05f;
// The top strips stand slightly above the ground.
constexpr float kTopStripHeight = 0.3f;
// Fraction of a tile added before truncating, so a strip reaches past the frame's bottom.
constexpr float kTopStripRoundUp = 0.99f;
// These come to 2999 and 2998, both under the transparent start of 3000. The edge strip's number
// is the lower of the two. The back top strip has no constant here because it passes 0 and keeps
// its material's queue.
constexpr int32_t kFrontStripRenderQueue = Border::TransparentRenderQueueStart - 1;
constexpr int32_t kEdgeStripRenderQueue = Border::TransparentRenderQueueStart - 2;
constexpr int32_t kQuadVertices = 4;

// The frame's three strips as five rectangles of its twelve vertices, each given as
// (bottom left, bottom right, top right, top left): two triangles each, counter-clockwise seen
// from above like the ground sectors.
constexpr std::array<std::array<int32_t, 4>, 5> kFrameRectangles = {{
    {2, 0, 1, 3},    // bottom strip right of the left strip
    {4, 2, 3, 5},    // bottom left corner
    {5, 3, 8, 6},    // left strip
    {6, 8, 9, 7},    // top left corner
    {8, 10, 11, 9},  // top strip right of the left strip
}};

// Standard yields base plus the low-resource suffix, and Low yields the same with a further "2".
// Any other level ignores base and returns other unchanged, so the caller decides what that case
// means.
std::string LodName(const std::string& base, const std::string& other) {
    switch (CommonUtils::TextureLod()) {
        case CommonUtils::LevelOfDetail::Standard:
            return base + CommonUtils::LOW_RESOURCE_ID;
        case CommonUtils::LevelOfDetail::Low:
            return base + CommonUtils::LOW_RESOURCE_ID + "2";
        default:
            return other;
    }
}

}  // namespace

std::optional<std::string> Border::borderDecorFile;

Border::Border()
    : borderEpsilon(0.01f),
      topBorderXOffset(5.0f),
      nonTopBorderWidth(400.0f),
      topBorderTileSize(160.0f),
      topBackBorderRows(2) {}

const std::string& Border::BorderDecorFile() {
    // The lookup runs once and the result is kept until ResetBorderDecorFile. Content folders that
    // change in between are not noticed without that reset.
    if (!borderDecorFile) {
        borderDecorFile = MVUtils::GetStreamingAssetsFileInDirectory(BORDER_DECOR_DIRECTORY,
                                                                     BORDER_DECOR_FILE_NAME);
    }
    return *borderDecorFile;
}

// BorderDecorFile hands out a reference into this optional, so a reference obtained earlier must
// not be used after the reset. Copy the string if it has to outlive one.
void Border::ResetBorderDecorFile() { borderDecorFile.reset(); }

// The empty fallback is a signal: CreateTerrainBorder reads an empty name as "leave the template's
// material in place" and loads nothing.
std::string Border::FlatFrameMaterialName() { return LodName("Materials/lod/terrainBorder", ""); }

std::string Border::TopStripMaterialName(bool front) {
    const std::string base =
        front ? "Materials/lod/TerrainBorderTopFront" : "Materials/lod/TerrainBorderTopBack";
    // Base doubles as the fallback, so unlike the flat frame's name this one is never empty. These
    // strips start from an empty object and have no template material to fall back on.
    return LodName(base, base);
}

// The right-edge strip is not built here; it appears with the first UpdateTerrainBorderStrip. The
// decor objects come last, and reading their file can throw, in which case the frame and both top
// strips already exist.
void Border::Initialize(const Terrain& terrain) {
    if (!BorderEnabled) return;
    CreateTerrainBorder(terrain);
    CreateTerrainTopBorder(terrain, topBorderTileSize, 1, true);
    CreateTerrainTopBorder(terrain, topBorderTileSize, topBackBorderRows, false);
    CreateBorderObjects();
}

// The mesh comes back empty. The caller fills it later through FlushStripBuffers, and the filter
// holds the same mesh, so UpdateTerrainBorderStrip can fetch it again from there. A renderQueue of
// 0 or less leaves the material's queue alone.
std::shared_ptr<platform::Mesh> Border::MakeMeshObject(const platform::SceneObjectPtr& object,
                                                       std::shared_ptr<platform::Material> mat,
                                                       int32_t renderQueue) {
    auto mesh = std::make_shared<platform::Mesh>();
    if (auto filter = object->AddComponent<platform::MeshFilter>()) filter->SetMesh(mesh);
    if (auto renderer = object->AddComponent<platform::MeshRenderer>()) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        renderer->SetSharedMaterial(std::move(mat));
        // The renderer's own copy takes the queue: the shared material (the ground's, for the
        // edge strip) keeps its own.
        if (renderQueue > 0) {
            if (auto own = renderer->material()) own->SetRenderQueue(renderQueue);
        }
    }
    return mesh;
}

void Border::CreateTerrainBorder(const Terrain& terrain) {
    if (!BorderEnabled) return;
    platform::SceneObjectPtr frame = OrvelGameResources::Create(kFlatFrameTemplate);
    if (!frame) return;
    frame->SetName(kFlatFrameName);
    auto renderer = frame->GetComponent<platform::MeshRenderer>();
    if (!renderer) renderer = frame->AddComponent<platform::MeshRenderer>();
    const std::string materialName = FlatFrameMaterialName();
    if (renderer && !materialName.empty()) {
        if (auto material = platform::Resources::Load<platform::Material>(materialName)) {
            // The old material is fetched before the swap and unloaded after it, so the renderer
            // is not left pointing at an unloaded asset in between.
            std::shared_ptr<platform::Material> previous = renderer->sharedMaterial();
            renderer->SetSharedMaterial(std::move(material));
            if (previous) platform::Resources::UnloadAsset(previous);
        } else {
            // Keeping the template's material beats drawing the frame without one.
            MVUtils::WarningLog(Value("Border: no material " + materialName));
        }
    }

    const float w = static_cast<float>(terrain.WorldWidth());
    const float h = static_cast<float>(terrain.WorldHeight());
    const float a = nonTopBorderWidth;
    const float e = borderEpsilon;
    // The frame runs one tile, less epsilon, past the world's width. That is the column the
    // right-edge strip fills, since it stands at x = WorldWidth and is one tile wide. The frame
    // has no right side of its own.
    const float right = w + Terrain::TERRAIN_TILE_WORLDSIZE - e;
    terrVertices.clear();
    terrUVs.clear();
    terrVertCount = 0;
    // The order of these twelve calls fixes the indices 0 to 11 that kFrameRectangles refers to,
    // so moving one means renumbering the table. The inner edges sit at e and h - e, which makes
    // the frame overlap the ground by epsilon (0.01 by default) rather than leave a seam. The
    // outer edges lie nonTopBorderWidth away from the world.
    AddTerrBorderVertex(right, -a, kFrameUVScale);
    AddTerrBorderVertex(right, e, kFrameUVScale);
    AddTerrBorderVertex(e, -a, kFrameUVScale);
    AddTerrBorderVertex(e, e, kFrameUVScale);
    AddTerrBorderVertex(-a, -a, kFrameUVScale);
    AddTerrBorderVertex(-a, e, kFrameUVScale);
    AddTerrBorderVertex(-a, h - e, kFrameUVScale);
    AddTerrBorderVertex(-a, h + a, kFrameUVScale);
    AddTerrBorderVertex(e, h - e, kFrameUVScale);
    AddTerrBorderVertex(e, h + a, kFrameUVScale);
    AddTerrBorderVertex(right, h - e, kFrameUVScale);
    AddTerrBorderVertex(right, h + a, kFrameUVScale);

    std::vector<int32_t> triangles;
    triangles.reserve(kFrameRectangles.size() * 6);
    // Each rectangle is split along its bottom-left to top-right diagonal. The first entry {2, 0,
    // 1, 3} gives the triangles 2, 0, 1 and 2, 1, 3. Five rectangles make 30 indices.
    for (const auto& [bl, br, tr, tl] : kFrameRectangles) {
        for (int32_t i : {bl, br, tr, bl, tr, tl}) triangles.push_back(i);
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(terrVertices);
    mesh->SetUV(terrUVs);
    mesh->SetTriangles(triangles);
    auto filter = frame->GetComponent<platform::MeshFilter>();
    if (!filter) filter = frame->AddComponent<platform::MeshFilter>();
    if (filter) filter->SetMesh(std::move(mesh));
    terrVertices = {};
    terrUVs = {};
    terrVertCount = 0;
}

// The texture coordinate follows the world position, so the pattern runs on unbroken across
// neighbouring rectangles. With a scale of 0.05, x = -400 gives u = -20, which relies on a texture
// that repeats.
void Border::AddTerrBorderVertex(float x, float y, float uvScale) {
    if (!BorderEnabled) return;
    terrVertices.emplace_back(x, y, 0.0f);
    terrUVs.emplace_back(x * uvScale, y * uvScale);
    ++terrVertCount;
}

void Border::CreateTerrainTopBorder(const Terrain& terrain, float tileSize, int32_t rows,
                                    bool front) {
    // The tile size is a divisor further down, so zero or a negative size creates no strip at all.
    if (!BorderEnabled || tileSize <= 0.0f) return;
    platform::SceneObjectPtr strip =
        OrvelGameResources::CreateEmpty(front ? kTopFrontName : kTopBackName);
    auto material = platform::Resources::Load<platform::Material>(TopStripMaterialName(front));
    auto mesh = MakeMeshObject(strip, std::move(material), front ? kFrontStripRenderQueue : 0);

    const float w = static_cast<float>(terrain.WorldWidth());
    const float h = static_cast<float>(terrain.WorldHeight());
    const float a = nonTopBorderWidth;
    const float t = tileSize;
    // The front strip starts topBorderXOffset beyond the world's width, and the back strip one
    // tile further. With the defaults, the front covers w + 5 to w + 165 and the two back rows w +
    // 165 to w + 485. They meet without a gap because Initialize gives the front exactly one row.
    float x0 = w + topBorderXOffset;
    if (!front) x0 += t;
    strip->transform().SetLocalPosition(platform::Vector3(x0, h + a, kTopStripHeight));

    // The length to cover is the world's height plus the frame's width at both ends. Adding 0.99
    // of a tile before the cast rounds up nearly all partial tiles. For h = 1000, a = 400 and t =
    // 160, (1800 + 158.4) / 160 = 12.24 gives 12 quads, which span 1920.
    const auto quads = static_cast<int32_t>((a + (h + a) + kTopStripRoundUp * t) / t);
    const float across = static_cast<float>(rows) * t;
    const float repeats = static_cast<float>(rows);
    terrStripVertices.clear();
    terrStripUVs.clear();
    terrStripVertCount = 0;
    for (int32_t j = 0; j < quads; ++j) {
        // The object's origin is at the top of the frame, so tiles go down into negative y: tile 0
        // spans -t to 0, tile 1 spans -2t to -t. The texture lies on its side, with u running
        // along y and v across the strip, where it repeats once per row.
        const float f = -static_cast<float>(j) * t;
        AddBorderStripVertex(0.0f, f - t, 0.0f, 0.0f);
        AddBorderStripVertex(across, f - t, 0.0f, repeats);
        AddBorderStripVertex(across, f, 1.0f, repeats);
        AddBorderStripVertex(0.0f, f, 1.0f, 0.0f);
    }
    FlushStripBuffers(*mesh);
}

// Later calls reuse the same object and only refill its mesh. The position is set at creation
// alone. Call this again when land along the last column changes hands, since nothing here watches
// for it.
void Border::UpdateTerrainBorderStrip(const Terrain& terrain) {
    if (!BorderEnabled) return;
    // A registry reset destroys the strip with the rest of the world: make a new one then.
    if (!stripBorderGO || stripBorderGO->IsDestroyPending()) {
        stripBorderGO = OrvelGameResources::CreateEmpty(kStripName);
        MakeMeshObject(stripBorderGO, Terrain::TerrainMaterial(), kEdgeStripRenderQueue);
        stripBorderGO->transform().SetLocalPosition(
            platform::Vector3(static_cast<float>(terrain.WorldWidth()), 0.0f, 0.0f));
    }
    auto filter = stripBorderGO->GetComponent<platform::MeshFilter>();
    if (!filter) return;
    std::shared_ptr<platform::Mesh> mesh = filter->mesh();
    // Rows without a picture are skipped, so the vertex count can differ from one update to the
    // next. Clearing first keeps old triangles from referring to vertices that are gone.
    mesh->Clear();

    const std::optional<platform::Rect> bought =
        terrain.terrainTextures.GetMaterialUVs(kBoughtRowPicture);
    const std::optional<platform::Rect> unbought =
        terrain.terrainTextures.GetMaterialUVs(kUnboughtRowPicture);
    const auto size = static_cast<float>(Terrain::TERRAIN_TILE_WORLDSIZE);
    const int32_t lastCol = terrain.GridWidth() - 1;
    terrStripVertices.clear();
    terrStripUVs.clear();
    terrStripVertCount = 0;
    // Row r covers y from size * r to size * (r + 1), and only the tile in the last column decides
    // its picture.
    for (int32_t r = 0; r < terrain.GridHeight(); ++r) {
        const std::optional<platform::Rect>& rect =
            terrain.CheckIsPurchasedArea(r, lastCol) ? bought : unbought;
        // A picture missing from the sheet leaves its rows undrawn, as sector tiles are.
        if (!rect) continue;
        const float y = size * static_cast<float>(r);
        AddBorderStripVertex(0.0f, y, rect->xMin(), rect->yMin());
        AddBorderStripVertex(size, y, rect->xMax(), rect->yMin());
        AddBorderStripVertex(size, y + size, rect->xMax(), rect->yMax());
        AddBorderStripVertex(0.0f, y + size, rect->xMin(), rect->yMax());
    }
    FlushStripBuffers(*mesh);
}

// Vertices must arrive in groups of four, counter-clockwise from the bottom left, because
// FlushStripBuffers builds its triangles from that order alone.
void Border::AddBorderStripVertex(float x, float y, float u, float v) {
    if (!BorderEnabled) return;
    terrStripVertices.emplace_back(x, y, 0.0f);
    terrStripUVs.emplace_back(u, v);
    ++terrStripVertCount;
}

void Border::FlushStripBuffers(platform::Mesh& mesh) {
    std::vector<int32_t> triangles;
    triangles.reserve(static_cast<size_t>(terrStripVertCount / kQuadVertices) * 6);
    // Four vertices make one quad of two triangles. Eight vertices give 0, 1, 2, 0, 2, 3 and 4, 5,
    // 6, 4, 6, 7. An incomplete group at the end gets no triangles. With no vertices at all the
    // mesh receives empty lists.
    for (int32_t k = 0; k + kQuadVertices <= terrStripVertCount; k += kQuadVertices) {
        for (int32_t i : {k, k + 1, k + 2, k, k + 2, k + 3}) triangles.push_back(i);
    }
    mesh.SetVertices(terrStripVertices);
    mesh.SetUV(terrStripUVs);
    mesh.SetTriangles(triangles);
    terrStripVertices = {};
    terrStripUVs = {};
    terrStripVertCount = 0;
}

}  // namespace town

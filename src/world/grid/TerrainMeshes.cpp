// Terrain sector meshes: the ground material, building every sector and the partial rebuilds.
#include <memory>
#include <string>

#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Material.h"
#include "platform/engine/resources/Resources.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"

namespace town {

namespace {

constexpr const char* kTerrainMaterial = "Materials/lod/terrainsheet";

}  // namespace

// The Standard level appends the low resource suffix, Low appends that suffix followed by "2", and
// other levels load the plain path.
std::string Terrain::TerrainMaterialPath() {
    std::string path = kTerrainMaterial;
    switch (CommonUtils::TextureLod()) {
        case CommonUtils::LevelOfDetail::Standard:
            path += CommonUtils::LOW_RESOURCE_ID;
            break;
        case CommonUtils::LevelOfDetail::Low:
            path += std::string(CommonUtils::LOW_RESOURCE_ID) + "2";
            break;
        default:
            break;
    }
    return path;
}

std::shared_ptr<platform::Material> Terrain::TerrainMaterial() {
    if (terrainMaterialLoaded) return terrainMaterial;
    // The flag is raised before the load, so a failure is neither retried nor warned about again:
    // later calls return the null pointer until TerrainSector::ResetClassState lowers the flag.
    terrainMaterialLoaded = true;
    const std::string path = TerrainMaterialPath();
    terrainMaterial = platform::Resources::Load<platform::Material>(path);
    if (!terrainMaterial) MVUtils::WarningLog(Value("Terrain: no ground material " + path));
    return terrainMaterial;
}

void Terrain::CreateTerrainMeshes() {
    for (int32_t sr = 0; sr < sectors.Rows(); ++sr) {
        for (int32_t sc = 0; sc < sectors.Columns(); ++sc) {
            if (sectors(sr, sc)) sectors(sr, sc)->Initialize(*this, sr, sc);
        }
    }
    // Opens the way for UpdateSectors and UpdateAllSurroundingSectors, which do nothing before the
    // first full build.
    meshesCreated = true;
}

void Terrain::UpdateSingleSector(int32_t sectorRow, int32_t sectorCol) {
    if (TerrainSector* sector = GetSector(sectorRow, sectorCol)) {
        sector->Initialize(*this, sectorRow, sectorCol);
    }
}

// Rebuilds the sector and its eight neighbours. Indices past the border are passed on unchecked,
// so this relies on GetSector returning null for them.
void Terrain::UpdateAllSurroundingSectors(int32_t sectorRow, int32_t sectorCol) {
    if (!meshesCreated) return;
    const int32_t sr = sectorRow;
    const int32_t sc = sectorCol;
    UpdateSingleSector(sr, sc);
    UpdateSingleSector(sr + 1, sc);
    UpdateSingleSector(sr - 1, sc);
    UpdateSingleSector(sr, sc + 1);
    UpdateSingleSector(sr + 1, sc + 1);
    UpdateSingleSector(sr - 1, sc + 1);
    UpdateSingleSector(sr, sc - 1);
    UpdateSingleSector(sr + 1, sc - 1);
    UpdateSingleSector(sr - 1, sc - 1);
}

// Rebuilds the sector of a changed tile, and its neighbours when the tile lies on a sector edge,
// because the pictures of grass and path tiles depend on the tiles beside them, even across a
// sector border.
void Terrain::UpdateSectors(int32_t gridRow, int32_t gridCol) {
    if (!meshesCreated) return;
    const int32_t sr = gridRow / SECTOR_TILES;
    const int32_t sc = gridCol / SECTOR_TILES;
    UpdateSingleSector(sr, sc);
    // The extra conditions keep the outer border of the terrain from counting as an edge shared
    // with another sector.
    const bool bottom = gridRow % SECTOR_TILES == 0 && gridRow > 0;
    const bool top = gridRow % SECTOR_TILES == SECTOR_TILES - 1 && sr < sectorHeight - 1;
    const bool left = gridCol % SECTOR_TILES == 0 && gridCol > 0;
    const bool right = gridCol % SECTOR_TILES == SECTOR_TILES - 1 && sc < sectorWidth - 1;
    if (bottom) UpdateSingleSector(sr - 1, sc);
    if (top) UpdateSingleSector(sr + 1, sc);
    if (left) UpdateSingleSector(sr, sc - 1);
    if (right) UpdateSingleSector(sr, sc + 1);
    // A tile in a sector's corner touches two edges at once, so the diagonal sector is rebuilt as
    // well.
    if ((bottom || top) && (left || right)) {
        UpdateSingleSector(bottom ? sr - 1 : sr + 1, left ? sc - 1 : sc + 1);
    }
}

}  // namespace town

// The terrain's edge dressing: flat frame, top strips, bought-land strip and decor objects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class Material;
class Mesh;
}  // namespace platform
class Terrain;

// A flat frame of ground texture lies around the bottom, left and top of the world; two tall
// strips of tiles stand beyond its right edge; a strip along the right edge shows row by row
// whether the land there is bought; decor objects come from "Border/border_decor.json".
// Everything sits behind BorderEnabled: while it is false every operation returns at once.
// The scene objects made here are registered with OrvelGameResources, whose Reset destroys
// them. Main thread only.
class Border {
  public:
    // Off as shipped; nothing in the game turns it on.
    static inline bool BorderEnabled = false;
    static constexpr int32_t TransparentRenderQueueStart = 3000;
    // Name of each decor object.
    static inline const std::string BORDER_OBJ_NAME = "borderObj";
    // The decor file's folder and name in the content.
    static inline const std::string BORDER_DECOR_DIRECTORY = "Border";
    static inline const std::string BORDER_DECOR_FILE_NAME = "border_decor.json";

    Border();

    // The flat frame, the front and back top strips and the decor objects.
    void Initialize(const Terrain& terrain);
    // The flat frame: a copy of the template "Prefabs/TerrainBorder" named "BorderFlatTerrain".
    void CreateTerrainBorder(const Terrain& terrain);
    // Appends (x, y, 0) with texture coordinate (x, y) x uvScale to the frame's buffers.
    void AddTerrBorderVertex(float x, float y, float uvScale);
    // One top strip of tiles tileSize wide, rows tiles across, running down from the top of
    // the frame: "BorderTopFront" or "BorderTopBack".
    void CreateTerrainTopBorder(const Terrain& terrain, float tileSize, int32_t rows, bool front);
    // (Re)builds the right-edge strip "BorderStrip": per tile row the picture
    // "disabled_terrainXL" when the row's last tile is bought, else "disabled_terrainXX".
    void UpdateTerrainBorderStrip(const Terrain& terrain);
    // Appends (x, y, 0) with texture coordinate (u, v) to the strip buffers.
    void AddBorderStripVertex(float x, float y, float u, float v);
    // Reads the decor file and makes one "borderObj" quad per entry, in file order. A missing
    // or unreadable file is an IOException, text that is no JSON a FormatException, and a file
    // that is not a list of objects an InvalidCastException.
    void CreateBorderObjects();

    // A name with "/" is a material path (rect left empty); any other name is an atlas frame:
    // the material of its atlas and the frame's texture rectangle. Null for an unknown frame.
    static std::shared_ptr<platform::Material> GetMeterialAndUVs(
        const std::string& sprite, std::optional<platform::Rect>& rect);
    static void UpdateBorderObjects() {}
    static void SaveBorderObjects() {}

    // Path of the decor file, the patched copy first; resolved on first use.
    static const std::string& BorderDecorFile();
    // Forgets the resolved path (content folders changed, tests).
    static void ResetBorderDecorFile();

    // The material names by texture level of detail: Standard, Low, any other (the flat
    // frame's "other" is empty: it keeps the template's own).
    static std::string FlatFrameMaterialName();
    static std::string TopStripMaterialName(bool front);

    // The right-edge strip; null before its first update.
    const platform::SceneObjectPtr& StripBorderGO() const { return stripBorderGO; }

    float borderEpsilon = 0.0f;
    float topBorderXOffset = 0.0f;
    // Width of the flat frame.
    float nonTopBorderWidth = 0.0f;
    float topBorderTileSize = 0.0f;
    int32_t topBackBorderRows = 0;

  private:
    // A registered object with a mesh filter holding a new mesh and a renderer without
    // shadows; returns the mesh.
    static std::shared_ptr<platform::Mesh> MakeMeshObject(const platform::SceneObjectPtr& object,
                                                          std::shared_ptr<platform::Material> mat,
                                                          int32_t renderQueue);
    // Hands the strip buffers and their quads' triangles to the mesh and empties the buffers.
    void FlushStripBuffers(platform::Mesh& mesh);

    std::vector<platform::Vector3> terrVertices;
    std::vector<platform::Vector2> terrUVs;
    int32_t terrVertCount = 0;
    platform::SceneObjectPtr stripBorderGO;
    std::vector<platform::Vector3> terrStripVertices;
    std::vector<platform::Vector2> terrStripUVs;
    int32_t terrStripVertCount = 0;

    static std::optional<std::string> borderDecorFile;
};

}  // namespace town

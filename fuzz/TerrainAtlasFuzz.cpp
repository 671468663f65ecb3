// The terrain sheet: the library is made from it or refused with one of the game's failures;
// a made library finds the uvs of every frame of its sheet by its picture's name, and answers the
// edge table for every 4-bit code and no other.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/Exception.h"
#include "support/FuzzSupport.h"
#include "world/grid/TerrainTextureLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::TerrainTextureLibrary;
    using town::fuzz::Check;
    town::fuzz::Setup();
    town::fuzz::WriteScratch("content/StreamingAssets/Terrain/terrainsheet.txt",
                             std::span(data, size));
    TerrainTextureLibrary::ResetTerrainAtlasFile();
    std::unique_ptr<TerrainTextureLibrary> library;
    try {
        library = std::make_unique<TerrainTextureLibrary>();
    } catch (const town::Exception&) {
        return 0;
    }
    Check(library->Atlas() != nullptr, "a made library has no atlas");
    for (const auto& frame : library->Atlas()->frameArray) {
        Check(library->GetMaterialUVs(frame->name + ".png").has_value(),
              "a frame of the sheet is not found by its picture name");
    }
    for (uint8_t code = 0; code < 16; ++code) (void)library->GetTileTypeAndRotation(code);
    try {
        (void)library->GetTileTypeAndRotation(16);
        town::fuzz::Fail("the edge table answers a code above 15");
    } catch (const town::ArgumentException&) {
    }
    return 0;
}

// Terrain types: reading a type description and naming its pictures.
#include "world/grid/TerrainType.h"

#include <charconv>
#include <random>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// The grass picture word of each edge code.
constexpr const char* kGrassWords[16] = {"XXXX", "XLXL", "LXUX", "LLUL", "XXXX", "XDXL",
                                         "LXUX", "LDUL", "XXXX", "XLXL", "DXUX", "DLUL",
                                         "XXXX", "XDXL", "DXUX", "DDUL"};
// The path border suffixes, in border index order.
constexpr const char* kBorderSuffixes[5] = {"XX.png", "UX.png", "XR.png", "UR.png",
                                            "OuterCorner.png"};

}  // namespace

// Material and main kind must be read before the picture names are built from them. The grass
// names first hold bare edge words; a type that is not grass keeps those, and one that is not a
// path keeps empty border names.
TerrainType::TerrainType(const DictPtr& data) {
    for (size_t i = 0; i < grassTypeMaterialNames.size(); ++i) {
        grassTypeMaterialNames[i] = kGrassWords[i];
    }
    // The cast keeps the low eight bits, so an id of 260 would be stored as 4.
    id = static_cast<uint8_t>(MVUtils::LoadInt(data, "id"));
    cost = static_cast<uint8_t>(MVUtils::LoadInt(data, "move_cost"));
    if (auto read = MVUtils::TryLoadString(data, "material")) material = *read;
    disabledMaterial = MVUtils::TryLoadString(data, "disabled_material");
    if (DictPtr decals = MVUtils::TryLoadDict(data, "decal_distribution")) {
        for (const auto& [key, weight] : *decals) {
            int32_t decal = 0;
            auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), decal);
            // The number must span the whole key: "12a" stops early at the letter and an empty key
            // does not parse, so both throw.
            if (error != std::errc() || end != key.data() + key.size()) {
                throw FormatException("Decal type id is not a number: " + key);
            }
            // The order of the pairs counts, because GenerateDecal adds the weights up in it.
            distribution.emplace_back(static_cast<uint8_t>(decal),
                                      static_cast<float>(weight.NumberAsDouble()));
        }
    }
    canPave = MVUtils::TryLoadBool(data, "can_pave").value_or(true);
    const uint8_t mainType =
        static_cast<uint8_t>(MVUtils::TryLoadInt(data, "main_type").value_or(0));
    // A main_type of 0 counts as absent and the type is its own main kind: id 4 without a
    // main_type is grass.
    mainTypeId = mainType != 0 ? mainType : id;

    const std::string stem = Stem();
    if (mainTypeId == TERRAIN_TYPE_GRASS) {
        // With material "grass.png", edge code 2 becomes "grassLXUX.png".
        for (auto& name : grassTypeMaterialNames) name = stem + name + ".png";
    } else if (mainTypeId == TERRAIN_TYPE_PATH) {
        for (size_t i = 0; i < borderTypeMaterialNames.size(); ++i) {
            borderTypeMaterialNames[i] = stem + kBorderSuffixes[i];
        }
    }
}

std::string TerrainType::Stem() const {
    // Text after the last ".png" is dropped as well: "a.png.bak" gives "a".
    const size_t end = material.rfind(".png");
    return end == std::string::npos ? material : material.substr(0, end);
}

const std::string& TerrainType::GetGrassMaterial(int32_t borderType) const {
    if (borderType < 0 || borderType >= static_cast<int32_t>(grassTypeMaterialNames.size())) {
        throw ArgumentException("Grass edge code out of range: " + std::to_string(borderType));
    }
    return grassTypeMaterialNames[static_cast<size_t>(borderType)];
}

const std::string& TerrainType::GetBorderMaterial(int32_t borderType) const {
    if (borderType < 0 || borderType >= static_cast<int32_t>(borderTypeMaterialNames.size())) {
        throw ArgumentException("Path border index out of range: " + std::to_string(borderType));
    }
    return borderTypeMaterialNames[static_cast<size_t>(borderType)];
}

std::string TerrainType::GetPathMaterial(int32_t offset) const {
    return Stem() + std::to_string(offset) + ".png";
}

// Adds up the weights until the sum passes a draw from 0 to 1: with weights 0.2 and 0.3, a draw of
// 0.35 passes over the first (0.2) and takes the second (0.5). Seeding a new generator on each
// call makes the same seed give the same decal.
uint8_t TerrainType::GenerateDecal(int32_t seed) const {
    if (distribution.empty()) return NO_DECAL;
    std::mt19937 generator(static_cast<uint32_t>(seed));
    const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
    float total = 0.0f;
    for (const auto& [decal, weight] : distribution) {
        total += weight;
        if (draw < total) return decal;
    }
    // Weights that add up to less than 1 leave the rest to no decal: with a sum of 0.5, a draw of
    // 0.7 ends here.
    return NO_DECAL;
}

}  // namespace town

// A kind of ground: its id, walking cost, main kind, paving rule and the pictures that draw it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Value.h"

namespace town {

class TerrainType {
  public:
    // Main kinds.
    static constexpr uint8_t TERRAIN_TYPE_PATH = 1;
    static constexpr uint8_t TERRAIN_TYPE_SAND = 2;
    static constexpr uint8_t TERRAIN_TYPE_MUD = 3;
    static constexpr uint8_t TERRAIN_TYPE_GRASS = 4;
    static constexpr uint8_t TERRAIN_TYPE_GOO = 5;
    // GenerateDecal's answer when no decal is drawn.
    static constexpr uint8_t NO_DECAL = 255;

    // Reads a type description: "id", "move_cost", optional "material", "disabled_material",
    // "decal_distribution", "can_pave" and "main_type".
    explicit TerrainType(const DictPtr& data);

    uint8_t Id() const { return id; }
    uint8_t Cost() const { return cost; }
    const std::string& Material() const { return material; }
    uint8_t MainTypeId() const { return mainTypeId; }

    bool CanPave() const { return canPave; }
    bool IsPath() const { return mainTypeId == TERRAIN_TYPE_PATH; }
    bool IsSand() const { return mainTypeId == TERRAIN_TYPE_SAND; }
    bool IsMud() const { return mainTypeId == TERRAIN_TYPE_MUD; }
    bool IsGrass() const { return mainTypeId == TERRAIN_TYPE_GRASS; }
    bool IsGoo() const { return mainTypeId == TERRAIN_TYPE_GOO; }
    // The type id that paving writes.
    static uint8_t GetPathTypeId() { return TERRAIN_TYPE_PATH; }

    // borderType 0-15: a grass tile's picture by its edge code.
    const std::string& GetGrassMaterial(int32_t borderType) const;
    // borderType 0-4: a path type's border picture.
    const std::string& GetBorderMaterial(int32_t borderType) const;
    // The path picture for a neighbour code: stem + offset in decimal + ".png".
    std::string GetPathMaterial(int32_t offset) const;
    const std::optional<std::string>& GetDisabledMaterial() const { return disabledMaterial; }

    // A decal type drawn from the distribution with a generator seeded by seed; NO_DECAL when
    // it yields none (always, with an empty distribution).
    uint8_t GenerateDecal(int32_t seed) const;

    // The material name up to its last ".png" (the whole name when it has none).
    std::string Stem() const;

  private:
    std::array<std::string, 16> grassTypeMaterialNames;
    uint8_t id = 0;
    uint8_t cost = 0;
    uint8_t mainTypeId = 0;
    std::string material;
    std::optional<std::string> disabledMaterial;
    // (type id, weight) pairs.
    std::vector<std::pair<uint8_t, float>> distribution;
    std::array<std::string, 5> borderTypeMaterialNames;
    bool canPave = true;
};

}  // namespace town

// The kinds of world objects as bit flags; an entity's full type set may hold several of them.
#pragma once

#include <cstdint>

namespace town {

enum class EntityType : int32_t {
    INVALID = 0,
    CORE = 1,
    RESIDENT = 2,
    WORKER = 4,
    DEBRIS = 8,
    LANDMARK = 16,
    BUILDING = 32,
    ANNEX = 64,
    TREASURE = 128,
    WANDERER = 256,
    COSTUME = 512,
};

constexpr EntityType operator|(EntityType a, EntityType b) {
    return static_cast<EntityType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EntityType operator&(EntityType a, EntityType b) {
    return static_cast<EntityType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr EntityType& operator|=(EntityType& a, EntityType b) { return a = a | b; }

}  // namespace town

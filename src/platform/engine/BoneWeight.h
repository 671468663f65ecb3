// Up to four bones that move a skinned mesh's vertex, with how much each counts.
#pragma once

#include <cstdint>

namespace town::platform {

// Indices into the skinned renderer's bone list; a weight of 0 leaves its bone out. Weights
// that do not sum to 1 are scaled to 1 when the mesh is skinned.
struct BoneWeight {
    int32_t boneIndex0 = 0;
    int32_t boneIndex1 = 0;
    int32_t boneIndex2 = 0;
    int32_t boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

}  // namespace town::platform

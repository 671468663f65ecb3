// Render layers by number and name, and the bit masks that cameras cull with.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace town::platform {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    // Layer 0 is "Default"; GUI objects are on "__GUI__".
    static constexpr int kDefault = 0;
    static constexpr int kGui = 8;

    // The layer of a name; -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask with the bits of the named layers set (unknown names are skipped).
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t MaskOf(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int32_t>(1u << layer) : 0;
    }
    // Every layer.
    static constexpr int32_t kEverything = -1;
};

}  // namespace town::platform

/*
 * Translates between layer numbers and names by scanning one fixed table, and builds bit masks
 * from names through the same lookup.
 */
#include "platform/engine/LayerMask.h"

namespace town::platform {

namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

constexpr NamedLayer kNamedLayers[] = {
    {LayerMask::kDefault, "Default"},
    {LayerMask::kGui, "__GUI__"},
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& named : kNamedLayers) {
        if (named.name == name) return named.layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& named : kNamedLayers) {
        if (named.layer == layer) return std::string(named.name);
    }
    return std::string();
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // The check keeps an unknown name's -1 out of the shift, which would be undefined.
        // "Default" and "__GUI__" together give 1 | 256 = 257.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

}  // namespace town::platform

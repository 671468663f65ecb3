// The program-wide cache of materials by name, loaded from the built-in resources by texture
// level of detail, atlas materials and device overrides first.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Material.h"

namespace town {

class TextureLibrarian {
  public:
    // By bare name; a name found missing maps to none and stays so for the whole run.
    static std::unordered_map<std::string, std::shared_ptr<platform::Material>> library;

    // The cached entry; else (unless ignoreAtlas) the material of the atlas of that name; else
    // the device's override, then by level of detail path + name + "_lr2" (Low, then "_lr"),
    // + "_lr" (Standard), then path + name. The result is cached, none included; none logs
    // "material '<name>' not found" on every lookup.
    static std::shared_ptr<platform::Material> LookUp(const std::string& name,
                                                      const std::string& path, bool ignoreAtlas);
    // The material files LookUp tries for a name not cached and not an atlas, in its order.
    static std::vector<std::string> MaterialPaths(const std::string& name, const std::string& path);
    // The name and folder of a resource path, atlases allowed.
    static std::shared_ptr<platform::Material> LookUp(const std::string& path);
    // The name with the level-of-detail suffix: "_lr2" at Low, "_lr" at Standard.
    static std::string PathLookUp(const std::string& name);
    // The folder with a closing "/" (none added to an empty one).
    static std::string Path(const std::string& path);
};

}  // namespace town

// Material lookups by level of detail, cached by name.
#include "gui/toolkit/atlas/TextureLibrarian.h"

#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/resources/Resources.h"

namespace town {

using Lod = CommonUtils::LevelOfDetail;

// The key is the bare name with no folder, so the first material stored under a name answers for
// that name whatever path a later call passes. Entries hold shared ownership, so a cached material
// stays loaded as long as its entry does.
std::unordered_map<std::string, std::shared_ptr<platform::Material>> TextureLibrarian::library;

namespace {

std::shared_ptr<platform::Material> LoadMaterial(const std::string& path) {
    return platform::Resources::Load<platform::Material>(path);
}

}  // namespace

// Both path and ignoreAtlas count only on a miss; a cached name returns before either is read.
std::shared_ptr<platform::Material> TextureLibrarian::LookUp(const std::string& name,
                                                             const std::string& path,
                                                             bool ignoreAtlas) {
    std::shared_ptr<platform::Material> result;
    if (auto cached = library.find(name); cached != library.end()) {
        result = cached->second;
    } else {
        if (!ignoreAtlas) result = ZNTextureLibrary::AtlasMaterial(name);
        if (!result) {
            for (const std::string& candidate : MaterialPaths(name, path)) {
                // Candidates run from most to least preferred, so the first that loads wins and
                // the rest are not touched.
                result = LoadMaterial(candidate);
                if (result) break;
            }
        }
        // The result goes in under the requested name, not the candidate that loaded, so a later
        // change in level of detail does not affect a name already cached.
        library[name] = result;
    }
    if (!result) MVUtils::WarningLog(Value("material '" + name + "' not found"));
    return result;
}

// With no override, name "ui" and path "Materials/lod" at Low give "Materials/lod/ui_lr2",
// "Materials/lod/ui_lr", "Materials/lod/ui". The plain name closes the list at every level, so it
// is never empty.
std::vector<std::string> TextureLibrarian::MaterialPaths(const std::string& name,
                                                         const std::string& path) {
    const std::string folder = Path(path);
    std::vector<std::string> paths;
    std::string overridden = CommonUtils::TextureForDeviceOverride(name);
    // An unchanged name means no override. Adding it here would put the full-size file ahead of
    // the reduced ones.
    if (overridden != name) paths.push_back(folder + overridden);
    switch (CommonUtils::TextureLod()) {
        case Lod::Low:
            paths.push_back(folder + name + "_lr2");
            paths.push_back(folder + name + "_lr");
            break;
        case Lod::Standard:
            paths.push_back(folder + name + "_lr");
            break;
        default:
            break;
    }
    paths.push_back(folder + name);
    return paths;
}

std::shared_ptr<platform::Material> TextureLibrarian::LookUp(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is sought after the folder is cut off, so a dot in a folder name does no harm. Only
    // the last ending goes: "Materials/ui.big.mat" looks up "ui.big" in "Materials".
    size_t dot = file.rfind('.');
    if (dot != std::string::npos) file = file.substr(0, dot);
    return LookUp(file, folder, false);
}

// Gives one name and checks no file, so unlike MaterialPaths it offers no fallback to a less
// reduced variant.
std::string TextureLibrarian::PathLookUp(const std::string& name) {
    switch (CommonUtils::TextureLod()) {
        case Lod::Low:
            return name + "_lr2";
        case Lod::Standard:
            return name + "_lr";
        default:
            return name;
    }
}

std::string TextureLibrarian::Path(const std::string& path) {
    // The empty test must come first, as back() needs a character. An empty folder stays empty so
    // that the joined path does not begin with "/".
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

}  // namespace town

// Opening downloaded bundles and caching their files.
#include "gui/toolkit/FileSystemCoordinator.h"

#include <memory>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/AssetNames.h"
#include "gui/toolkit/FileSystemBundle.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"

namespace town {

std::unordered_map<std::string, platform::Asset> FileSystemCoordinator::sFilePaths;

namespace {

// Takes the files of the bundle's main object; false when it has none to give.
bool TakeFiles(platform::AssetBundle& bundle, const std::string& fileName,
               platform::Asset& result) {
    auto main = bundle.mainAsset().As<platform::ObjectTemplate>();
    platform::SceneObjectPtr object = main ? platform::Instantiator::Instantiate(main) : nullptr;
    std::shared_ptr<FileSystemBundle> files =
        object ? object->GetComponent<FileSystemBundle>() : nullptr;
    // An object without the component has already been instantiated, so it is destroyed here
    // before giving up.
    if (!files) {
        if (object) platform::SceneObject::DestroyImmediate(object.get());
        return false;
    }
    // The lists are copied first, so the loop needs nothing from the component once its object is
    // destroyed.
    std::vector<platform::Asset> objects = files->fileObjects;
    std::vector<std::string> paths = files->filePaths;
    platform::SceneObject::DestroyImmediate(object.get());
    for (size_t i = 0; i < paths.size(); ++i) {
        // With three paths and two objects, the third path is cached with an empty asset.
        platform::Asset asset = i < objects.size() ? objects[i] : platform::Asset();
        // A path that is already cached, from this bundle or an earlier one, ends the load:
        // LoadAsset catches the exception, logs it and returns an empty asset.
        if (!FileSystemCoordinator::sFilePaths.emplace(paths[i], asset).second) {
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    paths[i]);
        }
        if (paths[i] == fileName) result = asset;
    }
    // Also true when no path equals fileName. The result then stays empty without a log, while the
    // bundle's files are cached all the same.
    return true;
}

}  // namespace

platform::Asset FileSystemCoordinator::LoadAsset(const std::string& fileName) {
    if (fileName.empty()) return platform::Asset();
    // Asked before the name check, because packed paths may hold separators: "ui/icon" is served
    // once its bundle has been loaded, but refused below while it is not cached.
    if (auto cached = sFilePaths.find(fileName); cached != sFilePaths.end()) return cached->second;
    if (!AssetNames::IsPlain(fileName, "bundle")) return platform::Asset();
    std::string persistent = platform::Folders::PersistentDataPath();
    if (persistent.empty()) return platform::Asset();
    auto path =
        platform::FileSystem::JoinInside(persistent + BundlePaths, fileName + "_Android.bundle");
    if (!path || !platform::FileSystem::FileExists(*path)) return platform::Asset();
    // The main object's template names the bundle component.
    ToolkitComponents::Register();
    platform::Asset result;
    // Declared outside the try so that the handler can unload a bundle that was opened before the
    // exception.
    std::shared_ptr<platform::AssetBundle> bundle;
    try {
        auto bytes = platform::FileSystem::ReadAllBytes(*path);
        if (bytes) bundle = platform::AssetBundle::LoadFromMemory(*bytes, fileName);
        // Covers both a file that gave no bytes and bytes that gave no bundle.
        if (!bundle) {
            MVUtils::ErrorLog(Value("FileSystemCoordinator: No Bundle Loaded: " + fileName));
            return platform::Asset();
        }
        if (!TakeFiles(*bundle, fileName, result)) {
            MVUtils::ErrorLog(
                Value("FileSystemCoordinator: Invalid Main Game Object: " + fileName));
            bundle->Unload(false);
            return platform::Asset();
        }
        // Comes after TakeFiles, which needs the open bundle for its main asset.
        bundle->Unload(false);
    } catch (const Exception& e) {
        MVUtils::ErrorLog(Value(e.Message() + "\n" + e.StackTrace()));
        if (bundle) bundle->Unload(false);
        return platform::Asset();
    }
    return result;
}

}  // namespace town

// Asset bundles: bytes are either refused or give a bundle whose every entry is found by its
// path and decodes or gives none (never an exception); templates among them make copies that
// go away when destroyed; an unloaded bundle holds nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "support/FuzzSupport.h"
#include "support/TemplateFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace town::platform;
    using town::fuzz::Check;
    town::fuzz::Setup();
    auto bundle = AssetBundle::LoadFromMemory({data, size}, "fuzz");
    if (!bundle) return 0;
    std::vector<std::string> names = bundle->GetAllAssetNames();
    for (const auto& name : names) {
        Check(bundle->Contains(name), "an entry is not found by its own path");
        Asset asset = bundle->LoadAsset(name);
        if (auto original = asset.As<ObjectTemplate>()) {
            town::fuzz::TemplateFuzzing::CheckCopies(original);
        }
    }
    bundle->mainAsset();
    bundle->Unload(true);
    for (const auto& name : names) {
        Check(!bundle->Contains(name) && !bundle->LoadAsset(name),
              "an unloaded bundle has " + name);
    }
    return 0;
}

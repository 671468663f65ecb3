// A server manifest through the content check: any reply reads or fails, never throws, and no
// entry of the update it starts names a path outside the content folder.
#include <cstdint>
#include <memory>
#include <string>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantVersions.h"
#include "platform/services/FileSystem.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace town;
    static const std::string root = fuzz::Setup();
    static const std::string content = root + "/data/Content";
    static std::shared_ptr<CirrantVersions> versions = [] {
        auto made = std::make_shared<CirrantVersions>("http://127.0.0.1:9/");
        made->SetVersionServer("", "", content, "manifest.json");
        // Nothing is fetched: the update stops once it is worked out.
        made->MaxActiveConnections = 0;
        return made;
    }();
    auto manifest = CirrantJSON::jsonDecode(fuzz::Text(data, size), nullptr);
    versions->HandleManifest(manifest != nullptr, manifest);
    if (const auto& pending = versions->PendingUpdate()) {
        for (int32_t i = 0; i < pending->PendingFiles->count(); ++i) {
            auto entry = std::dynamic_pointer_cast<CirrantVersions::CirrantFileVersion>(
                pending->PendingFiles->objectAtIndex(i));
            fuzz::Check(entry != nullptr, "a pending entry is not a file version");
            fuzz::Check(platform::FileSystem::JoinInside(content, entry->filePath).has_value(),
                        "a pending path leaves the content folder");
        }
    }
    return 0;
}

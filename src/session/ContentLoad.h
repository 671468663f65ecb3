// The host's content load: the world atlas, then what the game start runs of the content loader.
#pragma once

#include <string>

namespace town {

namespace platform {
class EngineHost;
}
class Session;
class StaticContentLoader;

// The resource whose frames the world's sprites and the resource icons are cut from.
inline constexpr const char* kWorldAtlasResource = "Atlases/world";

// Registers the world atlas with the texture library, then the content (LoadNextContent), the
// blueprint files (LoadNextBlueprint) and after Initialize and the terrain meshes the
// blueprints' display assets (LoadNextBlueprintResources), each one call per host frame until it
// gives false. True on success; otherwise false with the reason in error.
bool RunContentLoad(platform::EngineHost& host, Session& session, StaticContentLoader& loader,
                    std::string& error);

}  // namespace town

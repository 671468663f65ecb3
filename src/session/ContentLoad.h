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

// Registers the world atlas with the texture library, then LoadContent, LoadNextBlueprint once
// per host frame until it gives false, Initialize, the terrain meshes and the blueprints'
// display assets. True on success; otherwise false with the reason in error.
bool RunContentLoad(platform::EngineHost& host, Session& session, StaticContentLoader& loader,
                    std::string& error);

}  // namespace town

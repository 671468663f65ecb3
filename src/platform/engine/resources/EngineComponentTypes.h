// Registers the engine's own component types with the ComponentRegistry.
#pragma once

namespace town::platform {

class EngineComponentTypes {
  public:
    // Called by the registry when it is first used.
    static void RegisterAll();
};

}  // namespace town::platform

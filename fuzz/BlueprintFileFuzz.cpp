// A blueprint file over the demo content's sheets: its definitions are filed in order until one
// is refused with one of the game's failures (those before it stay), and their display assets
// are made or refused the same way. A file that filed a definition is refused as a duplicate
// when the same registry loads it again.
#include <cstdint>
#include <span>
#include <string>

#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "support/FuzzSupport.h"
#include "support/GameFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::EntityManager;
    static const std::string file =
        town::fuzz::GameFuzzing::LoadContent() + "/data/blueprints.json";
    town::fuzz::WriteScratch("data/blueprints.json", std::span(data, size));
    EntityManager registry;
    try {
        registry.LoadBlueprintsFromFile(file);
    } catch (const town::Exception&) {
    }
    const size_t filed = registry.blueprintsToData.size();
    try {
        registry.LoadBlueprintResources();
    } catch (const town::Exception&) {
    }
    if (filed == 0) return 0;
    try {
        registry.LoadBlueprintsFromFile(file);
        town::fuzz::Fail("a filed definition was filed again");
    } catch (const town::ArgumentException&) {
    }
    return 0;
}

// The demo town's ground as the repository's shipped content gives it, with its first land slot
// bought: what camera tests and benchmarks pan over. Header-only so benchmarks can include it.
#pragma once

#include <memory>
#include <string>

#include "content/DatabaseManager.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"
#include "world/grid/Terrain.h"

namespace town::test {

// The repository's content folder.
inline std::string DemoContentFolder() { return std::string(TOWN_SOURCE_DIR) + "/content"; }

// Points the content folder at the repository's content, reads its database into db and builds
// the terrain over it with slot 1 (the starting land) bought; null when the database is missing.
// The caller puts the folders back.
inline std::unique_ptr<Terrain> MakeDemoTerrain(DatabaseManager& db) {
    platform::Folders::SetContentFolder(DemoContentFolder());
    MVUtils::Init();
    db.Initialize();
    if (!db.LoadDatabaseFromCSV("Database_LookUp.csv")) return nullptr;
    auto terrain = std::make_unique<Terrain>(0, &db);
    terrain->Initialize();
    terrain->AddExpansionSlot(1);
    return terrain;
}

}  // namespace town::test

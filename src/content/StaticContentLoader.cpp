#include "content/StaticContentLoader.h"

#include <string>

#include "content/Catalog.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/paytables/PaytableManager.h"
#include "economy/tasks/TaskManager.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/vending/VendingManager.h"
#include "economy/wishes/WishTableManager.h"
#include "foundation/Exception.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/MicroEventManager.h"
#include "quests/QuestManager.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/Session.h"
#include "world/grid/Border.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// The seed of the terrain's tile pictures.
constexpr int32_t kTerrainSeed = 0;

}  // namespace

void StaticContentLoader::LoadContent(Session& session) {
    // A reload starts from nothing, so a failure never leaves managers of two loads side by side.
    *this = StaticContentLoader();

    if (!DatabaseManager::Instance().LoadDatabaseFromCSV(DATABASE_LOOKUP_FILE)) {
        throw InvalidOperationException(std::string("Content database could not be loaded: ") +
                                        DATABASE_LOOKUP_FILE);
    }
    _resourceManager = std::make_shared<ResourceManager>(&session);
    _craftManager = std::make_shared<CraftingManager>();
    _vendingManager = std::make_shared<VendingManager>();
    _treasureManager = std::make_shared<TreasureManager>(&session);
    _paytableManager = std::make_shared<PaytableManager>();
    _featureManager = std::make_shared<FeatureManager>();
    _buildingUnlockManager = std::make_shared<BuildingUnlockManager>();
    _movieManager = std::make_shared<MovieManager>();
    _terrain = std::make_shared<Terrain>(kTerrainSeed);
    _border = std::make_shared<Border>();
    _levelingManager = std::make_shared<LevelingManager>();
    _catalog = std::make_shared<Catalog>();
    _autoQuestDatabase = std::make_shared<AutoQuestDatabase>();
    _questManager = std::make_shared<QuestManager>();
    _entities = std::make_shared<EntityManager>(session.InFriendsGame);
    _enclosureManager = std::make_shared<EnclosureManager>();
    _communityEventManager = std::make_shared<CommunityEventManager>(&session);
    _taskManager = std::make_shared<TaskManager>();
    _microEventManager = std::make_shared<MicroEventManager>();
    _costumeManager = std::make_shared<CostumeManager>();
    _wishTableManager = std::make_shared<WishTableManager>();
    _upsightADManager = std::make_shared<KXUpsightADManager>(&session);
}

bool StaticContentLoader::LoadNextBlueprint() {
    if (!_entities) throw InvalidOperationException("LoadNextBlueprint before LoadContent");
    return _entities->IterateLoadOfBlueprints();
}

void StaticContentLoader::Initialize() {
    if (!_terrain || !_border) throw InvalidOperationException("Initialize before LoadContent");
    _terrain->Initialize();
    _border->Initialize(*_terrain);
}

}  // namespace town

// Makes and owns every static content manager of one game start, in the fixed order of reading.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace town {

class AutoQuestDatabase;
class Border;
class BuildingUnlockManager;
class Catalog;
class CommunityEventManager;
class CostumeManager;
class CraftingManager;
class EnclosureManager;
class EntityManager;
class FeatureManager;
class KXUpsightADManager;
class LevelingManager;
class MicroEventManager;
class MovieManager;
class PaytableManager;
class QuestManager;
class ResourceManager;
class Session;
class TaskManager;
class Terrain;
class TreasureManager;
class VendingManager;
class WishTableManager;

// Each manager reads its content in its constructor, so the order of construction is the order
// in which content is read. A failure in the database load or in a constructor propagates; the
// managers made before it stay, the later ones stay null. The game model keeps the managers
// for the life of the game, so they are shared.
class StaticContentLoader {
  public:
    // The sheet list of the spreadsheet database.
    static constexpr const char* DATABASE_LOOKUP_FILE = "Database_LookUp.csv";
    // The resource whose frames the world's sprites and the resource icons are cut from.
    static constexpr const char* WORLD_ATLAS_RESOURCE = "Atlases/world";

    // Registers the world atlas's frames with the texture library, before the content that
    // draws them loads. A sprite name the GUI's atlases hold already stays the GUI's. No atlas
    // is an IOException.
    static void RegisterWorldAtlas();
    // The material files that may draw the world atlas, in the order the texture library tries
    // them, so that their images can be decoded ahead of the first world sprite.
    static std::vector<std::string> WorldAtlasMaterials();

    // An empty loader: every manager null.
    StaticContentLoader() = default;
    StaticContentLoader(const StaticContentLoader&) = delete;
    StaticContentLoader& operator=(const StaticContentLoader&) = delete;
    StaticContentLoader(StaticContentLoader&&) = default;
    StaticContentLoader& operator=(StaticContentLoader&&) = default;

    // Forgets the managers of an earlier load, loads the database of DATABASE_LOOKUP_FILE into
    // DatabaseManager::Instance() and makes the managers in order. A sheet list that names no
    // sheet (or cannot be read) is the InvalidOperationException "Content database could not
    // be loaded: Database_LookUp.csv".
    void LoadContent(Session& session);
    // LoadContent spread over calls, so that no frame makes more than one piece: BeginContent
    // forgets the managers of an earlier load, then each LoadNextContent makes the next piece
    // (the database first, then one manager, in LoadContent's order), false when it made the
    // last. The catalog takes as many calls as its rows need (Catalog::LoadNextStep); the
    // demo's takes one. A failure is LoadContent's and ends the load. LoadNextContent without a
    // load begun is an InvalidOperationException.
    void BeginContent(Session& session);
    bool LoadNextContent();
    // Loads the next blueprint file; false when none is left. Before LoadContent made the
    // entity manager: an InvalidOperationException.
    bool LoadNextBlueprint();
    // The terrain's grids and sectors, then the border around it. Before LoadContent made
    // them: an InvalidOperationException.
    void Initialize();

    // The managers made by LoadContent; null before it ran (or past the step that failed).
    const std::shared_ptr<ResourceManager>& TheResourceManager() const { return _resourceManager; }
    const std::shared_ptr<CraftingManager>& TheCraftingManager() const { return _craftManager; }
    const std::shared_ptr<VendingManager>& TheVendingManager() const { return _vendingManager; }
    const std::shared_ptr<TreasureManager>& TheTreasureManager() const { return _treasureManager; }
    const std::shared_ptr<PaytableManager>& ThePaytableManager() const { return _paytableManager; }
    const std::shared_ptr<FeatureManager>& TheFeatureManager() const { return _featureManager; }
    const std::shared_ptr<BuildingUnlockManager>& TheBuildingUnlockManager() const {
        return _buildingUnlockManager;
    }
    const std::shared_ptr<MovieManager>& TheMovieManager() const { return _movieManager; }
    const std::shared_ptr<Terrain>& TheTerrain() const { return _terrain; }
    const std::shared_ptr<Border>& TheBorder() const { return _border; }
    const std::shared_ptr<LevelingManager>& TheLevelingManager() const { return _levelingManager; }
    const std::shared_ptr<Catalog>& TheCatalog() const { return _catalog; }
    const std::shared_ptr<AutoQuestDatabase>& TheAutoQuestDatabase() const {
        return _autoQuestDatabase;
    }
    const std::shared_ptr<QuestManager>& TheQuestManager() const { return _questManager; }
    const std::shared_ptr<EntityManager>& TheEntityManager() const { return _entities; }
    const std::shared_ptr<EnclosureManager>& TheEnclosureManager() const {
        return _enclosureManager;
    }
    const std::shared_ptr<CommunityEventManager>& TheCommunityEventManager() const {
        return _communityEventManager;
    }
    const std::shared_ptr<TaskManager>& TheTaskManager() const { return _taskManager; }
    const std::shared_ptr<MicroEventManager>& TheMicroEventManager() const {
        return _microEventManager;
    }
    const std::shared_ptr<CostumeManager>& TheCostumeManager() const { return _costumeManager; }
    const std::shared_ptr<WishTableManager>& TheWishTableManager() const {
        return _wishTableManager;
    }
    const std::shared_ptr<KXUpsightADManager>& TheUpsightADManager() const {
        return _upsightADManager;
    }

  private:
    // Makes piece number `piece` of the load, or its next part: false while it is unfinished.
    bool MakePiece(int piece);

    // The load in progress: its session, and the next piece (-1 when none is in progress).
    Session* _session = nullptr;
    int _nextPiece = -1;
    // The catalog while its piece is being made.
    std::shared_ptr<Catalog> _pendingCatalog;

    std::shared_ptr<ResourceManager> _resourceManager;
    std::shared_ptr<CraftingManager> _craftManager;
    std::shared_ptr<VendingManager> _vendingManager;
    std::shared_ptr<TreasureManager> _treasureManager;
    std::shared_ptr<PaytableManager> _paytableManager;
    std::shared_ptr<FeatureManager> _featureManager;
    std::shared_ptr<BuildingUnlockManager> _buildingUnlockManager;
    std::shared_ptr<MovieManager> _movieManager;
    std::shared_ptr<Terrain> _terrain;
    std::shared_ptr<Border> _border;
    std::shared_ptr<LevelingManager> _levelingManager;
    std::shared_ptr<Catalog> _catalog;
    std::shared_ptr<AutoQuestDatabase> _autoQuestDatabase;
    std::shared_ptr<QuestManager> _questManager;
    std::shared_ptr<EntityManager> _entities;
    std::shared_ptr<EnclosureManager> _enclosureManager;
    std::shared_ptr<CommunityEventManager> _communityEventManager;
    std::shared_ptr<TaskManager> _taskManager;
    std::shared_ptr<MicroEventManager> _microEventManager;
    std::shared_ptr<CostumeManager> _costumeManager;
    std::shared_ptr<WishTableManager> _wishTableManager;
    std::shared_ptr<KXUpsightADManager> _upsightADManager;
};

}  // namespace town

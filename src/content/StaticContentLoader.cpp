/*
 * Builds the static content of a game start as a numbered series of pieces, the database first and
 * then one manager at a time. LoadContent runs the series in one go, while BeginContent and
 * repeated LoadNextContent calls spread it out. LoadNextContent keeps the position in _nextPiece
 * and hands it to MakePiece, whose answer decides whether the position moves on. Later pieces read
 * the DatabaseManager instance that piece 0 fills, and LoadNextBlueprint and Initialize need
 * managers the series has made. The world atlas functions are static and touch none of this state.
 */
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
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/resources/AssetFormats.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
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
// The database, then each manager.
constexpr int kPieces = 23;

}  // namespace

void StaticContentLoader::LoadContent(Session& session) {
    // Both ways of loading share these calls, so they keep one order of pieces and fail alike.
    BeginContent(session);
    while (LoadNextContent()) {
    }
}

void StaticContentLoader::BeginContent(Session& session) {
    // A reload starts from nothing, so a failure never leaves managers of two loads side by side.
    *this = StaticContentLoader();
    // Set after the reset above, which would clear it. The loader keeps only a raw pointer, so the
    // session must live until the last piece is made.
    _session = &session;
    _nextPiece = 0;
}

bool StaticContentLoader::LoadNextContent() {
    // -1 stands for not begun, finished and failed alike, so a further call after the last piece
    // throws too.
    if (_nextPiece < 0) throw InvalidOperationException("LoadNextContent before BeginContent");
    const int piece = _nextPiece;
    // A failed piece ends the load: the managers made before it stay, the later ones stay null.
    _nextPiece = -1;
    // An unfinished piece puts its own number back: while the catalog has rows left, piece 12
    // stays 12 and the caller is told to call again.
    if (!MakePiece(piece)) {
        _nextPiece = piece;
        return true;
    }
    // Piece 22 is the last, as 22 + 1 equals kPieces. _nextPiece is left at -1 here, which closes
    // the load.
    if (piece + 1 == kPieces) {
        _session = nullptr;
        return false;
    }
    _nextPiece = piece + 1;
    return true;
}

bool StaticContentLoader::MakePiece(int piece) {
    Session& session = *_session;
    // The case numbers must run from 0 to kPieces - 1 without a gap. A number with no case would
    // fall through to the final return and count as made.
    switch (piece) {
        case 0:
            // This has to come first: the catalog, paytables, tasks, micro events, costumes and
            // wish tables are all handed this same instance further down.
            if (!DatabaseManager::Instance().LoadDatabaseFromCSV(DATABASE_LOOKUP_FILE)) {
                throw InvalidOperationException(
                    std::string("Content database could not be loaded: ") + DATABASE_LOOKUP_FILE);
            }
            break;
        case 1:
            _resourceManager = std::make_shared<ResourceManager>(&session);
            break;
        case 2:
            _craftManager = std::make_shared<CraftingManager>();
            break;
        case 3:
            _vendingManager = std::make_shared<VendingManager>();
            break;
        case 4:
            _treasureManager = std::make_shared<TreasureManager>(&session);
            break;
        case 5:
            _paytableManager = std::make_shared<PaytableManager>(DatabaseManager::Instance());
            break;
        case 6:
            _featureManager = std::make_shared<FeatureManager>();
            break;
        case 7:
            _buildingUnlockManager = std::make_shared<BuildingUnlockManager>();
            break;
        case 8:
            _movieManager = std::make_shared<MovieManager>();
            break;
        case 9:
            _terrain = std::make_shared<Terrain>(kTerrainSeed);
            break;
        case 10:
            _border = std::make_shared<Border>();
            break;
        case 11:
            _levelingManager = std::make_shared<LevelingManager>();
            break;
        case 12:
            // The largest piece, made a bounded number of rows per call.
            if (!_pendingCatalog) _pendingCatalog = Catalog::Stepped(DatabaseManager::Instance());
            // True means rows remain. _pendingCatalog then keeps the half-made catalog for the
            // next call, which skips its creation and continues it.
            if (_pendingCatalog->LoadNextStep()) return false;
            // Moved over only when complete, so TheCatalog() answers null, not a partly filled
            // catalog, while the steps run.
            _catalog = std::move(_pendingCatalog);
            break;
        case 13:
            _autoQuestDatabase = std::make_shared<AutoQuestDatabase>();
            break;
        case 14:
            _questManager = std::make_shared<QuestManager>();
            break;
        case 15:
            // Whether this is a friend's game is asked when this piece is made, not when the load
            // begins, so it must be settled by then.
            _entities = std::make_shared<EntityManager>(Session::InFriendsGame());
            break;
        case 16:
            _enclosureManager = std::make_shared<EnclosureManager>();
            break;
        case 17:
            _communityEventManager = std::make_shared<CommunityEventManager>(&session);
            break;
        case 18:
            _taskManager = std::make_shared<TaskManager>(DatabaseManager::Instance());
            break;
        case 19:
            _microEventManager = std::make_shared<MicroEventManager>(DatabaseManager::Instance());
            break;
        case 20:
            _costumeManager = std::make_shared<CostumeManager>(DatabaseManager::Instance());
            break;
        case 21:
            _wishTableManager = std::make_shared<WishTableManager>(DatabaseManager::Instance());
            break;
        case 22:
            _upsightADManager = std::make_shared<KXUpsightADManager>(&session);
            break;
    }
    return true;
}

// Needs only the entity manager of piece 15, so in a stepped load it works from that point on,
// even before the remaining pieces are made.
bool StaticContentLoader::LoadNextBlueprint() {
    if (!_entities) throw InvalidOperationException("LoadNextBlueprint before LoadContent");
    return _entities->IterateLoadOfBlueprints();
}

void StaticContentLoader::RegisterWorldAtlas() {
    auto text = platform::Resources::Load<platform::TextAsset>(WORLD_ATLAS_RESOURCE);
    if (!text) throw IOException(std::string("No world atlas at ") + WORLD_ATLAS_RESOURCE);
    std::shared_ptr<Quen::TextureAtlas> atlas = Quen::TextureAtlas::LoadJsonAtlas(text->text());
    // The GUI's view may have loaded its atlases first (the start-up screens do): a sprite
    // name both hold stays the GUI's, which the world then draws too.
    std::erase_if(atlas->frameArray, [](const std::shared_ptr<Quen::AtlasCoords>& coords) {
        // False keeps the frame in the array. Null entries are kept as well, since they have no
        // name to compare.
        if (!coords || !ZNTextureLibrary::textures.contains(coords->name)) return false;
        MVUtils::WarningLog(
            Value("World sprite " + coords->name + " is the GUI's: its art is kept"));
        return true;
    });
    // Runs after the erase, so no named frame left in the atlas can clash with a name the library
    // already held.
    atlas->AddAllTextureCoords(ZNTextureLibrary::textures);
}

std::vector<std::string> StaticContentLoader::WorldAtlasMaterials() {
    return TextureLibrarian::MaterialPaths(platform::AssetFormats::NameOf(WORLD_ATLAS_RESOURCE),
                                           "Materials/lod/");
}

void StaticContentLoader::Initialize() {
    // Both are checked before either is used, so a load that stopped between terrain and border
    // throws here without initializing the terrain alone.
    if (!_terrain || !_border) throw InvalidOperationException("Initialize before LoadContent");
    _terrain->Initialize();
    // The border is given the terrain, so the terrain's own Initialize has to run first.
    _border->Initialize(*_terrain);
}

}  // namespace town

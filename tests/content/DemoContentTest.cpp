// The shipped demo content (content/) loaded through the real managers, in the order a game start
// loads it: the summary the host prints, the values the kind sheets give each blueprint, and the
// sprites the content names.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/Cost.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "content/MovieManager.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/paytables/PaytableManager.h"
#include "economy/wishes/WishTableManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
#include "platform/services/Folders.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "services/store/Notification.h"
#include "services/store/NotificationManager.h"
#include "support/ContentFolders.h"
#include "support/EntityManagerStateGuard.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Fence.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Scaffolding.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainSlot.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/grid/TerrainType.h"

namespace town {
namespace {

using platform::LogLevel;

// Wrapping the macro in std::string first makes the + a string concatenation. SetUp passes this
// path to platform::Folders after the base fixture has set up its own folders.
const std::string kContent = std::string(TOWN_SOURCE_DIR) + "/content";

// The rush-cost factors and the resource table are class-wide; the demo's are put back after.
class ResourceStatics {
  public:
    // Runs when the fixture is constructed, which is before SetUp and LoadDemo, so the saved
    // values are those from before any manager of the test exists. The factors are saved by value,
    // the resource table only as a shared pointer: the old table stays alive, but its contents are
    // not copied.
    ResourceStatics() {
        for (size_t i = 0; i < kFactors.size(); ++i) saved_[i] = *kFactors[i];
        table_ = ResourceManager::internal_resources;
    }
    // As a fixture member this runs after TearDown, and it runs even when a test ended early on a
    // failed ASSERT.
    ~ResourceStatics() {
        for (size_t i = 0; i < kFactors.size(); ++i) *kFactors[i] = saved_[i];
        ResourceManager::internal_resources = table_;
    }
    // A copy would write the saved values back a second time when it is destroyed, so copying is
    // ruled out.
    ResourceStatics(const ResourceStatics&) = delete;
    ResourceStatics& operator=(const ResourceStatics&) = delete;

  private:
    // The address at index i belongs to the value at saved_[i]. A new factor needs an entry here
    // and a larger size in both arrays, or it leaks from one test into the next.
    static constexpr std::array<double*, 12> kFactors = {
        &ResourceManager::RESOURCE_TIME_FACTOR,     &ResourceManager::RESOURCE_COMPRESSION_BASE,
        &ResourceManager::RENT_TIME_FACTOR,         &ResourceManager::RENT_COMPRESSION_BASE,
        &ResourceManager::FULLNESS_TIME_FACTOR,     &ResourceManager::FULLNESS_COMPRESSION_BASE,
        &ResourceManager::DEBRIS_TIME_FACTOR,       &ResourceManager::DEBRIS_COMPRESSION_BASE,
        &ResourceManager::CONSTRUCTION_TIME_FACTOR, &ResourceManager::CONSTRUCTION_COMPRESSION_BASE,
        &ResourceManager::TASK_TIME_FACTOR,         &ResourceManager::TASK_COMPRESSION_BASE};
    std::array<double, 12> saved_{};
    std::shared_ptr<ResourceTable> table_;
};

// Shipped files are the repository's content folder; the persistent folder is the test's own, so
// no patched copy interferes.
class DemoContentTest : public test::ContentFoldersTest {
  protected:
    // The base goes first so that the content folder chosen here is the one that stays. MVUtils is
    // initialised and refreshed only once that folder is in place.
    void SetUp() override {
        ContentFoldersTest::SetUp();
        platform::Folders::SetContentFolder(kContent);
        MVUtils::Init();
        MVUtils::RefreshSAFiles();
        // Instance() returns a reference that LoadDemo fills in place, so the state is kept as a
        // copy of the object and assigned back in TearDown.
        savedDatabase_ = DatabaseManager::Instance();
        savedTextures_ = ZNTextureLibrary::textures;
        // Starting from an empty library means a sprite lookup cannot succeed on a frame that an
        // earlier test registered.
        ZNTextureLibrary::textures.clear();
        ResetWorldState();
    }
    // The base is torn down last, mirroring SetUp. The managers are still alive here: they are
    // fixture members and go only when the fixture object is destroyed.
    void TearDown() override {
        ResetWorldState();
        Language::Reset();
        ZNTextureLibrary::textures = savedTextures_;
        DatabaseManager::Instance() = savedDatabase_;
        ContentFoldersTest::TearDown();
    }
    // Called at both ends of a test: in SetUp against leftovers of earlier tests, in TearDown so
    // that nothing is left for later ones. It is static because it touches class-wide state only,
    // none of the fixture's members.
    static void ResetWorldState() {
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        TerrainSector::ResetClassState();
        PathFinder2::DropCostGrid();
        platform::Resources::Clear();
    }

    // What a game start does: the world atlas, the database, the managers in loading order, the
    // blueprint files one by one, then the terrain and the display prototypes.
    void LoadDemo() {
        // The ASSERT macros return from the enclosing function without a value, so LoadDemo has to
        // return void and hands over its results through the members.
        auto atlasText = platform::Resources::Load<platform::TextAsset>("Atlases/world");
        ASSERT_TRUE(atlasText) << "no world atlas resource";
        atlas_ = Quen::TextureAtlas::LoadJsonAtlas(atlasText->text());
        // Fills the library that SetUp emptied. The later HasAtlasCoords checks depend on this
        // step.
        atlas_->AddAllTextureCoords(ZNTextureLibrary::textures);

        // A reference to the shared instance, not a copy: the tests and helpers that call
        // DatabaseManager::Instance() later read the same loaded sheets.
        DatabaseManager& db = DatabaseManager::Instance();
        db.Initialize();
        ASSERT_TRUE(db.LoadDatabaseFromCSV("Database_LookUp.csv"));
        // From here on the managers are built from the loaded database, so none of these lines may
        // move above the CSV load.
        resources_ = std::make_unique<ResourceManager>(nullptr, db);
        crafting_ = std::make_unique<CraftingManager>(db);
        movies_ = std::make_unique<MovieManager>(db);
        terrain_ = std::make_unique<Terrain>(0, &db);
        leveling_ = std::make_unique<LevelingManager>(db);
        catalog_ = std::make_unique<Catalog>(db);
        entities_ = std::make_unique<EntityManager>(false);
        enclosures_ = std::make_unique<EnclosureManager>(db);
        while (entities_->IterateLoadOfBlueprints()) ++blueprintFilesLoaded_;
        // Comes after the loop above has run until IterateLoadOfBlueprints returned false, so
        // every blueprint file is read before the terrain is set up and the blueprint resources
        // are loaded.
        terrain_->Initialize();
        terrain_->CreateTerrainMeshes();
        entities_->LoadBlueprintResources();
    }

    // The six summary lines, counted from the loaded managers.
    std::vector<std::string> Summary() const {
        // The test compares the whole vector, so the order of the lines, their wording and their
        // punctuation all count. Seven lines are pushed; a new one needs its counterpart at the
        // same place in the expected list.
        std::vector<std::string> lines;
        const DatabaseManager& db = DatabaseManager::Instance();
        lines.push_back("content: sheets " + std::to_string(db.SheetCount()) + ", resources " +
                        std::to_string(resources_->Resources().size()) + ", blueprint files " +
                        std::to_string(entities_->blueprintFilePaths.size()));

        // Counts blueprints by the word for their primary type. A type without a word is counted
        // under "?", which is not printed below, so it would show as a total larger than the sum
        // of the kinds. For the demo they agree: 12 + 4 + 2 + 1 + 3 + 1 + 1 + 1 = 25.
        std::map<std::string, int> byWord;
        for (const auto& [name, blueprint] : EntityManager::Blueprints()) {
            std::optional<std::string> word =
                EntityTypeNamingHelper::TypeToString(blueprint->PrimaryType(), true);
            ++byWord[word.value_or("?")];
        }
        std::string kinds;
        // The fixed list sets the printed order, as the map would give an alphabetical one.
        // Reading through operator[] inserts a zero for a kind that has no blueprint, so that kind
        // prints as 0 instead of going missing.
        for (const char* word : {"building", "annex", "debris", "landmark", "unit", "worker",
                                 "wanderer", "treasure"}) {
            kinds += (kinds.empty() ? "" : ", ") + std::string(word) + " " +
                     std::to_string(byWord[word]);
        }
        lines.push_back("blueprints: " + std::to_string(EntityManager::Blueprints().size()) + " (" +
                        kinds + ")");

        const DictPtr& catalog = catalog_->CatalogDict();
        std::string market;
        // The categories are printed in the order of the catalog's own list, so reordering them in
        // the content changes the summary. A category without a "dids" entry counts as 0.
        for (const Value& element : *catalog->Get("market").AsList()) {
            DictPtr category = element.AsDictionary();
            const Value* dids = category->Find("dids");
            market += (market.empty() ? "" : ", ") + category->Get("name").AsString() + " " +
                      std::to_string(dids ? dids->AsList()->Count() : 0);
        }
        lines.push_back("catalog: " + std::to_string(catalog->Get("offers").AsList()->Count()) +
                        " offers; market " + market);

        // Probes the ids 0 to 254 one by one and counts those that yield a type; id 255 is not
        // asked for. The demo gives 2.
        int types = 0;
        for (int id = 0; id < 255; ++id)
            if (terrain_->GetTerrainType(static_cast<uint8_t>(id))) ++types;
        // This uses the overload that takes a row and a column, unlike the lookup by id above. A
        // tile without a type is passed over.
        int paths = 0;
        for (int row = 0; row < terrain_->GridHeight(); ++row) {
            for (int col = 0; col < terrain_->GridWidth(); ++col) {
                const TerrainType* type = terrain_->GetTerrainType(row, col);
                if (type && type->IsPath()) ++paths;
            }
        }
        // Each sector's index count divided by the indices of one tile gives its number of quads,
        // and a null sector adds nothing. The demo's 18 x 12 grid has 216 tiles and the sum is
        // 216, so there is one quad for each tile. The meshes must have been created first, which
        // LoadDemo does.
        int quads = 0;
        for (int sr = 0; sr < terrain_->SectorHeight(); ++sr)
            for (int sc = 0; sc < terrain_->SectorWidth(); ++sc)
                if (TerrainSector* sector = terrain_->GetSector(sr, sc))
                    quads += sector->IndexCount() / TerrainSector::TILE_INDEX_COUNT;
        lines.push_back("terrain: " + std::to_string(terrain_->SectorWidth()) + " x " +
                        std::to_string(terrain_->SectorHeight()) + " sectors, " +
                        std::to_string(terrain_->GridWidth()) + " x " +
                        std::to_string(terrain_->GridHeight()) + " tiles, " +
                        std::to_string(types) + " types, " + std::to_string(paths) +
                        " path tiles, " + std::to_string(quads) + " ground quads");

        // The lookup uses find, so a missing slot 1 gives the text "none" and is never
        // dereferenced. Otherwise the cost is written as JSON: {"3":500} is an amount of 500 under
        // key 3.
        const Terrain::SlotMap& slots = terrain_->ExpansionSlots();
        auto first = slots.find(1);
        std::string price =
            first == slots.end()
                ? "none"
                : Json::Write(Value(terrain_->GetExpansionCost(*first->second)->ToDict()));
        lines.push_back("expansion slots: " + std::to_string(slots.size()) + ", slot 1 price " +
                        price);

        // These are the piece definitions that were loaded, not pieces placed in the world.
        lines.push_back("enclosure pieces: scaffolding " +
                        std::to_string(enclosures_->scaffoldingDefs.size()) + ", fence " +
                        std::to_string(enclosures_->fenceDefs.size()));
        lines.push_back("crafting: recipes " + std::to_string(crafting_->Recipes().size()) +
                        ", cookbooks " + std::to_string(crafting_->Cookbooks().size()) +
                        ", slot tables " +
                        std::to_string(crafting_->ProductionSlotTables().size()));
        return lines;
    }

    // Null until LoadDemo has run, so a test that uses a manager must call it first. Members are
    // destroyed in reverse order, which means enclosures_ goes first and resources_ last.
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<CraftingManager> crafting_;
    std::unique_ptr<MovieManager> movies_;
    std::unique_ptr<Terrain> terrain_;
    std::unique_ptr<LevelingManager> leveling_;
    std::unique_ptr<Catalog> catalog_;
    std::unique_ptr<EntityManager> entities_;
    std::unique_ptr<EnclosureManager> enclosures_;
    std::shared_ptr<Quen::TextureAtlas> atlas_;
    // Counts the calls of IterateLoadOfBlueprints that returned true. The first test expects 6,
    // the same number as the file paths in the summary.
    int blueprintFilesLoaded_ = 0;

  private:
    // Declared after the managers, so this guard and resourceStatics_ are constructed after them
    // and destroyed before them. The managers' destructors therefore run when the guards'
    // destructors are already done.
    test::EntityManagerStateGuard entityState_;
    ResourceStatics resourceStatics_;
    DatabaseManager savedDatabase_;
    ZNTextureLibrary::TextureMap savedTextures_;
};

TEST_F(DemoContentTest, LoadsWithoutErrorsAndGivesTheHostSummary) {
    LoadDemo();
    EXPECT_EQ(blueprintFilesLoaded_, 6);
    EXPECT_EQ(Summary(),
              (std::vector<std::string>{
                  "content: sheets 47, resources 20, blueprint files 6",
                  "blueprints: 25 (building 12, annex 4, debris 2, landmark 1, unit 3, worker 1, "
                  "wanderer 1, treasure 1)",
                  "catalog: 15 offers; market buildings 6, decorations 3, specials 5, rmt 1",
                  "terrain: 3 x 2 sectors, 18 x 12 tiles, 2 types, 6 path tiles, 216 ground quads",
                  "expansion slots: 3, slot 1 price {\"3\":500}",
                  "enclosure pieces: scaffolding 10, fence 10",
                  "crafting: recipes 10, cookbooks 1, slot tables 1"}));
    // Checked after Summary, so errors logged while the managers are being queried fail the test
    // as well as those from loading.
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(test::LogCapture::ErrorLog(), "");
}

// Each object of the demo town with what its kind sheet row must have given its blueprint.
struct BlueprintCase {
    const char* blueprint;
    const char* name;
    // Left empty by a nullptr in the table. The test then checks only the name and the two
    // displays.
    std::function<void(const Blueprint&)> check;
};

// Copies the list into a plain vector so that a case can compare it in one step. An empty list
// gives an empty vector, which is what the Cottage and the Trade post expect.
std::vector<int32_t> Residents(const Blueprint& blueprint) {
    std::vector<int32_t> out;
    for (const Value& did : *blueprint.Invariable().Item("residents").AsList())
        out.push_back(did.AsInt32());
    return out;
}

// Returns -1 for a blueprint without a product, so a case that expects a positive amount fails
// with a readable value instead of dereferencing null.
int32_t ProductLowest(const Blueprint& blueprint, int32_t did) {
    auto product = blueprint.InvariableObject<RewardDefinition>("product");
    return product ? product->LowestResourceValue(did) : -1;
}

// The resident's wish table, its one bonus paytable, and the demo's tables behind them: every
// good it may wish for pays a bonus.
void ExpectWishesAndBonuses(const Blueprint& b, int32_t wishTable, uint32_t paytable) {
    // The expected ids come from the case: the Gardener has wish table 1 and paytable 2, the Baker
    // wish table 2 and paytable 3.
    EXPECT_EQ(b.Invariable().Item("wish_table_did").AsInt32(), wishTable);
    const ListPtr paytables = b.Invariable().Item("match_bonus_paytables").AsList();
    ASSERT_EQ(paytables->Count(), 1u);
    EXPECT_EQ(MVUtils::LoadLongObjectHelper(paytables->Get(0)), paytable);
    // Both managers are local and built from the shared database, so this helper gives meaningful
    // results only after LoadDemo.
    const WishTableManager wishes(DatabaseManager::Instance());
    const PaytableManager bonuses(DatabaseManager::Instance());
    ASSERT_NE(bonuses.Get(PaytableManager::DEFAULT_PAYTABLE), nullptr);
    const auto table = wishes.GetWishTable(wishTable);
    ASSERT_NE(table, nullptr);
    // Ties two sheets together: a good added to the wish table must also be accepted by the
    // resident's paytable, or this loop reports its id.
    for (int32_t good : table->ValuesClone())
        EXPECT_TRUE(bonuses.Get(paytable)->CanWager(static_cast<uint32_t>(good))) << good;
}

// The resident refuses the good it forbids, and never wishes for it.
void ExpectForbids(const Blueprint& b, int32_t forbiddenTable, int32_t good) {
    EXPECT_EQ(b.Invariable().Item("forbidden_items_wish_table_id").AsInt32(), forbiddenTable);
    const WishTableManager wishes(DatabaseManager::Instance());
    const auto forbidden = wishes.GetWishTable(forbiddenTable);
    ASSERT_NE(forbidden, nullptr);
    // Compares the complete list, so the forbidden table must hold this one good and nothing else.
    EXPECT_EQ(forbidden->ValuesClone(), std::vector<int32_t>{good});
    const auto wished = wishes.GetWishTable(b.Invariable().Item("wish_table_did").AsInt32());
    ASSERT_NE(wished, nullptr);
    // Checks the resident's own wish table, which is a different table from the forbidden one. For
    // the Baker, table 2 must not contain the 102 that table 3 forbids.
    for (int32_t wish : wished->ValuesClone()) EXPECT_NE(wish, good);
}

// Needs one row for each blueprint of the demo, as the test compares the sizes. Names are compared
// as the blueprint stores them, so the ones that begin with "!!" appear here unchanged. An annex's
// hub_did is the number of its building: 20 for the Oven is building_20, the Bakery.
const std::vector<BlueprintCase> kObjects = {
    {"building_10", "House",
     [](const Blueprint& b) {
         // Resident ids are the numbers of the unit rows further down, so 201 here is unit_201,
         // the Gardener.
         EXPECT_EQ(Residents(b), std::vector<int32_t>{201});
         EXPECT_EQ(b.Invariable().Item("time.production").AsUInt64(), 1800u);
     }},
    {"building_11", "!!BUILDING_FLOWER_HOUSE",
     [](const Blueprint& b) {
         EXPECT_EQ(Residents(b), std::vector<int32_t>{203});
         EXPECT_EQ(b.Invariable().Item("level.minimum").AsInt32(), 2);
         EXPECT_TRUE(b.Invariable().Item("has_move_in").AsBool());
     }},
    {"building_20", "Bakery",
     [](const Blueprint& b) {
         EXPECT_EQ(Residents(b), std::vector<int32_t>{202});
         EXPECT_EQ(b.Invariable().Item("crafting_menu").AsInt32(), 1);
     }},
    {"annex_60", "Oven",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("hub_did").AsUInt64(), 20u); }},
    {"building_21", "Market stall",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("vendor_id").AsInt32(), 2); }},
    {"building_22", "Kitchen",
     [](const Blueprint& b) { EXPECT_TRUE(b.Invariable().Item("shunts_crafting").AsBool()); }},
    {"annex_61", "Stove",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("hub_did").AsUInt64(), 22u); }},
    {"annex_62", "Pantry",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("hub_did").AsUInt64(), 22u); }},
    {"annex_63", "Larder",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("hub_did").AsUInt64(), 22u); }},
    {"building_30", "Cottage",
     [](const Blueprint& b) {
         EXPECT_EQ(b.Invariable().Item("time.production").AsUInt64(), 3600u);
         // The lowest amount of resource 3 in the product must be exactly 20; a missing product
         // would give -1.
         EXPECT_EQ(ProductLowest(b, 3), 20);
         EXPECT_EQ(Residents(b), std::vector<int32_t>{});
         // The demo's building that the inventory refuses.
         EXPECT_FALSE(b.Invariable().Item("stashable").AsBool());
     }},
    // Where the auto quests' goods are handed in.
    {"building_1018", "Trade post",
     [](const Blueprint& b) { EXPECT_EQ(Residents(b), std::vector<int32_t>{}); }},
    {"building_40", "Flower bed",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("time.build").AsUInt64(), 0u); }},
    {"building_41", "Bench",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("time.build").AsUInt64(), 0u); }},
    // Named so that collation orders them unlike their bytes: an accented and a lower-case name.
    {"building_42", "Éclair stand",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("time.build").AsUInt64(), 0u); }},
    {"building_43", "arbour",
     [](const Blueprint& b) { EXPECT_EQ(b.Invariable().Item("time.build").AsUInt64(), 0u); }},
    {"building_50", "Apple tree",
     [](const Blueprint& b) {
         // Only a positive amount and time are required, so the content may change the yield
         // without a change here. Resource 102 is also the good that the Baker forbids.
         EXPECT_GT(ProductLowest(b, 102), 0);
         EXPECT_GT(b.Invariable().Item("time.production").AsUInt64(), 0u);
     }},
    {"debris_301", "Rock", nullptr},
    {"debris_302", "Weeds", nullptr},
    {"landmark_401", "Old well", nullptr},
    {"unit_201", "Gardener", [](const Blueprint& b) { ExpectWishesAndBonuses(b, 1, 2); }},
    {"unit_202", "Baker",
     [](const Blueprint& b) {
         // The 3 is a paytable id here and a wish table id in the next call; the two are unrelated
         // numbers.
         ExpectWishesAndBonuses(b, 2, 3);
         ExpectForbids(b, 3, 102);
     }},
    {"unit_203", "!!RESIDENT_FLORIST",
     [](const Blueprint& b) {
         EXPECT_EQ(b.Invariable().Item("quest_reminder_icon").AsString(), "portrait_florist.png");
     }},
    {"worker_0", "Builder",
     [](const Blueprint&) {
         // Looks at the class-wide spread data, not at the blueprint, which is why the parameter
         // has no name. The worker must have no entry there.
         EXPECT_FALSE(EntityManager::_pBpSpreadData->ContainsKey("worker_0"));
     }},
    {"wanderer_250", "Traveller", nullptr},
    {"treasure_501", "Buried chest", nullptr},
};

TEST_F(DemoContentTest, EveryObjectHasItsSheetValuesAndDisplays) {
    LoadDemo();
    // Equal sizes, together with every distinct name of the table being found below, prove that
    // the two sets match: an extra blueprint in the content fails here, a missing one also in the
    // loop.
    ASSERT_EQ(EntityManager::Blueprints().size(), kObjects.size());
    for (const BlueprintCase& c : kObjects) {
        SCOPED_TRACE(c.blueprint);
        auto found = EntityManager::Blueprints().find(c.blueprint);
        // Has to be an ASSERT, because the next line dereferences the iterator.
        ASSERT_NE(found, EntityManager::Blueprints().end());
        const Blueprint& blueprint = *found->second;
        EXPECT_EQ(blueprint.Invariable().Item("name").AsString(), c.name);
        // Both displays are required of every object, including debris and the worker, which have
        // no check of their own for them.
        EXPECT_TRUE(blueprint.InvariableObject<IDisplayController>("display"));
        EXPECT_TRUE(blueprint.InvariableObject<IDisplayController>("thought_display"));
        if (c.check) c.check(blueprint);
    }
}

TEST_F(DemoContentTest, EnclosurePiecesFindTheirDefinitionsAndSprites) {
    // Pieces are scene objects, so this load runs with a scene, as the host's does.
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(0.1));
    LoadDemo();
    // Drops what loading logged, so the error check at the end covers only the building of the
    // enclosures.
    log_.ClearLines();
    const AlignedBox footprint(0, 100, 0, 60);
    auto scaffolding = enclosures_->AddScaffolding(footprint, nullptr);
    auto fence = enclosures_->AddFence(footprint, nullptr);
    // The casts give both pointers the common base type that the braced list needs, as a
    // scaffolding and a fence are different classes.
    for (const Enclosure* enclosure : {static_cast<const Enclosure*>(scaffolding.get()),
                                       static_cast<const Enclosure*>(fence.get())}) {
        ASSERT_TRUE(enclosure->IsInitialized());
        // The same footprint must give 18 pieces for either kind.
        EXPECT_EQ(enclosure->pieces->size(), 18u);
        for (const Enclosure::Piece& piece : *enclosure->pieces) {
            SCOPED_TRACE(piece.defName);
            // Guards the next line, which dereferences both the sprite and its texture name.
            ASSERT_TRUE(piece.sprite && piece.sprite->texture);
            EXPECT_TRUE(ZNTextureLibrary::HasAtlasCoords(*piece.sprite->texture));
        }
    }
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{});
    // The order matters: the enclosures and the terrain are released while the local engine is
    // still running. Left to the fixture, the terrain would outlive the engine, which ends with
    // this test body.
    enclosures_->RemoveScaffolding(scaffolding);
    enclosures_->RemoveFence(fence);
    terrain_.reset();
    engine.Shutdown();
}

TEST_F(DemoContentTest, IconsOfResourcesAndRewardsAreWorldAtlasFrames) {
    LoadDemo();
    // Seventeen names are fixed: these two, twelve from the loop, two glimmer drops and the recipe
    // icon. The rest come from the loaded resources.
    std::vector<std::string> names = {"RealtySign.png", "dropshadow.tga"};
    for (int i = 1; i <= 6; ++i) {
        names.push_back("IconMoney_" + std::to_string(i) + ".png");
        names.push_back("IconXP_" + std::to_string(i) + ".png");
    }
    names.push_back("IconGlimmerDrop_1.png");
    names.push_back("IconGlimmerDrop_2.png");
    // The icon every sprite of the world's drop pool is made with.
    names.push_back("RecipeIcon.png");
    // A resource without a texture is skipped, so only the names that are given have to exist in
    // the atlas.
    for (const auto& [did, resource] : resources_->Resources())
        if (resource->GetResourceTexture()) names.push_back(*resource->GetResourceTexture());
    // EXPECT lets the loop go on, so one run lists every missing icon.
    for (const std::string& name : names)
        EXPECT_TRUE(ZNTextureLibrary::HasAtlasCoords(name)) << name;
}

// What the level-up screen and the move-in note show of a blueprint: a frame of the GUI's
// single-texture atlas with its own texture.
TEST_F(DemoContentTest, PortraitsOfBlueprintsAreSingleTextureFrames) {
    LoadDemo();
    auto singles = std::make_shared<Quen::TextureAtlas>();
    // Load takes no argument, so the name of the atlas has to be set before it is called.
    singles->jsonFileName = "ui_singles";
    singles->Load();
    int portraits = 0;
    for (const auto& [name, blueprint] : EntityManager::Blueprints()) {
        Value portrait;
        // Three cases count as having no portrait: the key is absent, its value is not a string,
        // or it is the text "n/a".
        if (!blueprint->Invariable().TryGetValue("portrait", portrait) || !portrait.IsString() ||
            portrait.AsString() == "n/a")
            continue;
        SCOPED_TRACE(name + " " + portrait.AsString());
        // The total is compared with 16 at the end, so the test cannot pass merely because every
        // blueprint was skipped. That equals the 12 buildings and 4 annexes of the summary.
        ++portraits;
        // The name from the sheet is first turned into the actual frame name, and that one name
        // must serve both the atlas entry and the texture's path.
        const std::string frame = ZNTextureLibrary::ActualName(portrait.AsString());
        EXPECT_NE(singles->Item(frame), nullptr);
        EXPECT_NE(platform::Resources::Load<platform::Texture>("Textures/Atlases/singles/" + frame),
                  nullptr);
    }
    // Every building, annex, tree and decoration has one.
    EXPECT_EQ(portraits, 16);
}

// The reminders of a finished building and a finished craft, their texts in the start language.
TEST_F(DemoContentTest, RemindersComeFromTheNotificationSheet) {
    LoadDemo();
    // The language is set before the notifications are built, since their messages are compared as
    // English text. TearDown resets it.
    Language::Init(MVUtils::GetPersistentAssetsPath());
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    const NotificationManager notifications(DatabaseManager::Instance());
    struct Reminder {
        const char* message;
        const char* condition;
    };
    const std::vector<Reminder> expected = {
        {"Your new building is finished!",
         R"({"id":1,"type":"start_building","simulated_type":"building"})"},
        {"Your goods are ready to collect!",
         R"({"id":1,"type":"craft_start","simulated_type":"building"})"},
    };
    // An ASSERT, so that the loop below never indexes past the end of the loaded list.
    ASSERT_EQ(notifications.Notifications().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Notification& reminder = notifications.Notifications()[i];
        EXPECT_EQ(reminder.message, expected[i].message);
        // The condition is compared as written JSON, so the order of its keys counts as well as
        // the values. The reminders themselves must also come in the expected order.
        EXPECT_EQ(Json::Write(Value(reminder.loadableCondition)), expected[i].condition);
    }
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{});
}

// Runs without LoadDemo: the materials must load with nothing but the folders that SetUp prepared.
TEST_F(DemoContentTest, BuiltInMaterialsAreReadable) {
    for (const char* path :
         {"Materials/unique/footprint", "Materials/unique/outline", "Materials/lod/terrainsheet",
          "Materials/lod/terrainsheet_lr", "Materials/lod/terrainsheet_lr2"}) {
        auto material = platform::Resources::Load<platform::Material>(path);
        // Stops at the first material that cannot be loaded, as the next line calls through the
        // pointer.
        ASSERT_TRUE(material) << path;
        EXPECT_TRUE(material->shader()) << path;
    }
    EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace town

// The content loader over a copy of the shipped demo content: the order of the managers, what a
// failing step leaves, the content and the blueprint files one call at a time, and an unreadable
// sheet list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/StaticContentLoader.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/resources/Resources.h"
#include "session/Session.h"
#include "support/ContentFolders.h"
#include "support/EntityManagerStateGuard.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainTextureLibrary.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// Runs a StaticContentLoader over a temporary copy of the demo content and reads its progress off
// which manager getters are still null. The fixture saves the process-wide tables that a load
// fills, starts the world state empty and puts the tables back afterwards. Failures are provoked
// by editing the sheet list in the copy, and ExpectSetThrough then shows at which step the load
// stopped. The stepped path is BeginContent, LoadNextContent until it returns false,
// LoadNextBlueprint until it returns false, then Initialize; LoadContent stands in for the first
// two in a single call.
constexpr const char* kLookUp = "Spreadsheets/Database_LookUp.csv";

// Each property of the loader with its step number (2-23), in step order.
struct Property {
    // Starts at 2 because step 1 is the database, which has no row here; a check with lastSet 1
    // therefore expects every property to be null.
    int step;
    const char* name;
    std::function<bool(const StaticContentLoader&)> isSet;
};

// The getter's name is also turned into the text a failed check prints, so label and call cannot
// drift apart. Comparing with nullptr brings whatever pointer type the getter returns down to a
// bool.
#define TOWN_PROPERTY(step, getter)                                                       \
    Property {                                                                            \
        step, #getter, [](const StaticContentLoader& l) { return l.getter() != nullptr; } \
    }

const std::vector<Property>& Properties() {
    static const std::vector<Property> properties = {
        TOWN_PROPERTY(2, TheResourceManager),
        TOWN_PROPERTY(3, TheCraftingManager),
        TOWN_PROPERTY(4, TheVendingManager),
        TOWN_PROPERTY(5, TheTreasureManager),
        TOWN_PROPERTY(6, ThePaytableManager),
        TOWN_PROPERTY(7, TheFeatureManager),
        TOWN_PROPERTY(8, TheBuildingUnlockManager),
        TOWN_PROPERTY(9, TheMovieManager),
        TOWN_PROPERTY(10, TheTerrain),
        TOWN_PROPERTY(11, TheBorder),
        TOWN_PROPERTY(12, TheLevelingManager),
        TOWN_PROPERTY(13, TheCatalog),
        TOWN_PROPERTY(14, TheAutoQuestDatabase),
        TOWN_PROPERTY(15, TheQuestManager),
        TOWN_PROPERTY(16, TheEntityManager),
        TOWN_PROPERTY(17, TheEnclosureManager),
        TOWN_PROPERTY(18, TheCommunityEventManager),
        TOWN_PROPERTY(19, TheTaskManager),
        TOWN_PROPERTY(20, TheMicroEventManager),
        TOWN_PROPERTY(21, TheCostumeManager),
        TOWN_PROPERTY(22, TheWishTableManager),
        TOWN_PROPERTY(23, TheUpsightADManager),
    };
    return properties;
}

#undef TOWN_PROPERTY

// Expects the properties of steps up to lastSet set and every later one null.
void ExpectSetThrough(const StaticContentLoader& loader, int lastSet) {
    // Walks every row instead of stopping at lastSet, so it catches a manager made too early as
    // well as a missing one. With lastSet 12, TheLevelingManager must be set and TheCatalog must
    // be null.
    for (const Property& p : Properties()) {
        EXPECT_EQ(p.isSet(loader), p.step <= lastSet) << "step " << p.step << " " << p.name;
    }
}

// Gives each test its own content copy, engine, session and loader. A further process-wide table
// that a load writes would have to be saved in SetUp and restored in TearDown, or it would leak
// into the next test.
class StaticContentLoaderTest : public test::ContentFoldersTest {
  protected:
    // The quests' guidance steps make their template visuals in a scene as they are read.
    std::unique_ptr<platform::Engine> engine_ =
        std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(0.1));
    void SetUp() override {
        ContentFoldersTest::SetUp();
        const fs::path shipped = fs::path(TOWN_SOURCE_DIR) / "content";
        // Without overwrite_existing, fs::copy reports an error on a file that is already in the
        // target folder.
        fs::copy(shipped / "StreamingAssets", temp_.Join("content/StreamingAssets"),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(shipped / "Resources", temp_.Join("content/Resources"),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Has to follow both copies, so that the refresh finds the copied files in place.
        MVUtils::RefreshSAFiles();

        savedDatabase_ = DatabaseManager::Instance();
        savedResources_ = ResourceManager::internal_resources;
        savedTextures_ = ZNTextureLibrary::textures;
        // Comes after the saves because it clears the texture map; the other way round, TearDown
        // would restore an empty one.
        ResetWorldState();
        // The resource icons come from the world atlas, as the host registers it.
        std::ifstream in(temp_.Join("content/Resources/Atlases/world.json"));
        std::stringstream text;
        text << in.rdbuf();
        // Fills the map that ResetWorldState has just emptied, so it cannot move above the reset.
        Quen::TextureAtlas::LoadJsonAtlas(text.str())
            ->AddAllTextureCoords(ZNTextureLibrary::textures);
    }
    void TearDown() override {
        engine_->Shutdown();
        // Must run before the texture map is restored, since it would wipe the restored entries.
        ResetWorldState();
        ZNTextureLibrary::textures = savedTextures_;
        ResourceManager::internal_resources = savedResources_;
        DatabaseManager::Instance() = savedDatabase_;
        ContentFoldersTest::TearDown();
    }

    // Clears static state that outlives a loader. It runs before and after each test, so neither
    // what ran earlier nor this test's load shows through.
    static void ResetWorldState() {
        ZNTextureLibrary::textures.clear();
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        TerrainSector::ResetClassState();
        PathFinder2::DropCostGrid();
        platform::Resources::Clear();
    }

    // Rewrites the shipped sheet list without the row of that sheet.
    void Unlist(const std::string& sheet) {
        std::ifstream in(ShippedPath(kLookUp));
        std::string line;
        std::string kept;
        bool found = false;
        while (std::getline(in, line)) {
            // The comma belongs to the match, so dropping "Resources" spares a sheet whose name
            // merely begins that way. Searching backwards from position 0 can only hit the start
            // of the line.
            if (line.rfind(sheet + ",", 0) == 0) {
                found = true;
                continue;
            }
            kept += line + "\n";
        }
        // Catches a sheet name that is no longer in the list, where the rewrite would change
        // nothing and the load would simply pass.
        ASSERT_TRUE(found) << sheet << " is not listed";
        Shipped(kLookUp, kept);
    }

    Session session_;
    StaticContentLoader loader_;
    test::EntityManagerStateGuard entityState_;

  private:
    DatabaseManager savedDatabase_;
    // Shares the table instead of copying it, unlike the database and the texture map, which are
    // kept by value.
    std::shared_ptr<ResourceTable> savedResources_;
    ZNTextureLibrary::TextureMap savedTextures_;
};

TEST_F(StaticContentLoaderTest, BeforeLoadContentNothingIsMadeAndTheLaterStepsRefuse) {
    // Step 1 has no getter, so this expects all the properties to be null on a fresh loader.
    ExpectSetThrough(loader_, 1);
    EXPECT_THROW(loader_.LoadNextBlueprint(), InvalidOperationException);
    EXPECT_THROW(loader_.Initialize(), InvalidOperationException);
}

TEST_F(StaticContentLoaderTest, AFailingStepKeepsTheEarlierManagersAndPropagates) {
    // Without "ItemIdentities" the catalog of step 13 cannot be built.
    Unlist("ItemIdentities");
    try {
        loader_.LoadContent(session_);
        FAIL() << "LoadContent passed without ItemIdentities";
    } catch (const InvalidOperationException& ex) {
        // Only the beginning of the message is compared; the text after the colon is left open.
        EXPECT_EQ(ex.Message().rfind("Catalog could not be built: ", 0), 0u) << ex.Message();
    }
    // The throw rolls nothing back: steps 2 to 12 keep their managers, and step 13 and later were
    // never reached.
    ExpectSetThrough(loader_, 12);
}

TEST_F(StaticContentLoaderTest, LoadNextContentMakesOnePieceOfTheLoadPerCallInOrder) {
    // Refused because BeginContent has not been called yet.
    EXPECT_THROW(loader_.LoadNextContent(), InvalidOperationException);
    loader_.BeginContent(session_);
    // Call 1 loads the database (step 1), each later call the manager of the next step.
    for (int call = 1; call <= 23; ++call) {
        // The call that makes the last piece already returns false: call 22 returns true, call 23
        // makes TheUpsightADManager and returns false. LoadNextBlueprint differs, as its false
        // means that no file was left to load.
        EXPECT_EQ(loader_.LoadNextContent(), call < 23) << "call " << call;
        ExpectSetThrough(loader_, call);
    }
    EXPECT_THROW(loader_.LoadNextContent(), InvalidOperationException);
    EXPECT_TRUE(loader_.LoadNextBlueprint());
}

TEST_F(StaticContentLoaderTest, AFailingPieceEndsTheSteppedLoad) {
    Unlist("ItemIdentities");
    loader_.BeginContent(session_);
    // Calls 1 to 12 cover the database and the managers up to step 12, so the next call is the one
    // that needs the unlisted sheet.
    for (int call = 1; call < 13; ++call) ASSERT_TRUE(loader_.LoadNextContent());
    try {
        loader_.LoadNextContent();
        FAIL() << "the catalog was built without ItemIdentities";
    } catch (const InvalidOperationException& ex) {
        EXPECT_EQ(ex.Message().rfind("Catalog could not be built: ", 0), 0u) << ex.Message();
    }
    ExpectSetThrough(loader_, 12);
    // The load is over: nothing is made past the failed piece.
    EXPECT_THROW(loader_.LoadNextContent(), InvalidOperationException);
    ExpectSetThrough(loader_, 12);
}

TEST_F(StaticContentLoaderTest, LoadNextBlueprintLoadsOneFilePerCall) {
    loader_.LoadContent(session_);
    ExpectSetThrough(loader_, 23);
    const EntityManager& entities = *loader_.TheEntityManager();
    ASSERT_EQ(entities.blueprintFilePaths.size(), 6u);
    // The entity manager reads the file list in LoadContent but loads no file yet.
    EXPECT_TRUE(EntityManager::Blueprints().empty());

    std::vector<size_t> blueprintsAfterCall;
    while (loader_.LoadNextBlueprint()) {
        blueprintsAfterCall.push_back(EntityManager::Blueprints().size());
        // Ends the test if the loader keeps returning true, which would otherwise loop for ever.
        ASSERT_LE(blueprintsAfterCall.size(), 6u);
    }
    ASSERT_EQ(blueprintsAfterCall.size(), 6u);
    // Starts at the second entry, since the first has none to compare with. A file that added no
    // blueprint would leave two equal counts and fail.
    for (size_t i = 1; i < blueprintsAfterCall.size(); ++i)
        EXPECT_GT(blueprintsAfterCall[i], blueprintsAfterCall[i - 1]) << "file " << i + 1;
    EXPECT_EQ(EntityManager::Blueprints().size(), 25u);
    EXPECT_FALSE(loader_.LoadNextBlueprint());

    loader_.Initialize();
    const Terrain& terrain = *loader_.TheTerrain();
    EXPECT_EQ(terrain.SectorWidth(), 3);
    EXPECT_EQ(terrain.SectorHeight(), 2);
    // (1, 2) is the far corner if the first index runs over the height, 0 to 1, and the second
    // over the width, 0 to 2.
    EXPECT_NE(terrain.GetSector(1, 2), nullptr);
}

TEST_F(StaticContentLoaderTest, ASheetListNamingNoSheetFailsTheLoad) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a list without rows", [&] { Shipped(kLookUp, "s_name,s_file\ns,s\n"); }},
        {"no list file", [&] { fs::remove(ShippedPath(kLookUp)); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // A fresh loader for each case, so that the null check cannot be met or spoiled by the
        // case before.
        StaticContentLoader loader;
        try {
            loader.LoadContent(session_);
            // Does not leave the test, unlike FAIL, so the second case still runs.
            ADD_FAILURE() << c.what << ": LoadContent passed";
        } catch (const InvalidOperationException& ex) {
            EXPECT_EQ(ex.Message(), "Content database could not be loaded: Database_LookUp.csv")
                << c.what;
        }
        ExpectSetThrough(loader, 1);
    }
}

TEST_F(StaticContentLoaderTest, AReloadStartsFromNothing) {
    loader_.LoadContent(session_);
    ExpectSetThrough(loader_, 23);
    // Without "Resources" the very first manager fails: nothing of the first load is left.
    Unlist("Resources");
    EXPECT_THROW(loader_.LoadContent(session_), Exception);
    // The second load must drop the managers of steps 2 to 23 before it makes its own, or the
    // later ones would still be set here.
    ExpectSetThrough(loader_, 1);
}

}  // namespace
}  // namespace town

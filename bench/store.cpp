// The store's tab of 200 building offers: loading the catalog's categories and building the
// tab's ordered slot list, and one scrolling frame with an impression scheduled; each against
// a plain baseline that orders the same offers with std::stable_partition over a vector.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LayerHooksAtStart.h"
#include "content/Catalog.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "content/KXMarketCategory.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "session/Session.h"

namespace {

using namespace town;

// Sizes both the generated offer sheet and the slot count that BM_StoreTabBuild checks at its end.
constexpr int kOffers = 200;

// The stream is a temporary that closes at the end of its statement, so the whole text is written
// out before a later step reads the file.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A temp content folder: the two catalog sheets (every tenth offer limited) and small store
// templates; a screen made from them over a game with that catalog.
struct Store {
    // The order matters: the files come first, then the folders that point at them, then the
    // database read from them, then the engine, the game over that database, the session, and last
    // the screen, which needs them all.
    Store() {
        // The process id keeps two runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("bench_store_" + std::to_string(getpid()));
        const auto sheets = root / "content/StreamingAssets/Spreadsheets";
        // The lookup sheet maps each sheet's name to its file. Every sheet written here has a row
        // of column names and a second heading row before its data.
        Write(sheets / "Database_LookUp.csv",
              "s_name,s_file\nname,file\nItemCategories,ItemCategories.csv\n"
              "ItemIdentities,ItemIdentities.csv\n");
        // The single category is named "buildings", the name every offer row below carries and the
        // one Buildings() and ViewTab look up.
        Write(sheets / "ItemCategories.csv",
              "i_id,i_micro event did,i_event only,s_category type,s_name,s_item type,s_label,"
              "s_display material\ni,i,i,s,s,s,s,s\n0,-1,0,market,buildings,building,B,n/a\n");
        // The rows below fill these 25 columns by position, so a column added or moved here needs
        // the same change in the loop.
        std::string offers =
            "i_id,i_item did,i_micro event did,i_show in store,i_event only,i_sale banner,"
            "i_new banner,f_sale percent,i_limitedbanner,i_cost gold,i_cost jelly,"
            "i_cost special did,i_cost special amount,i_sell cost gold,i_sell cost jelly,"
            "i_can sell,i_display width,i_display height,s_category name,s_can't sell text,"
            "s_description,s_type,s_name,s_display model type,s_display default texture\n"
            "i,i,i,i,i,i,i,f,i,i,i,i,i,i,i,i,i,i,s,s,s,s,s,s,s\n";
        // Row 10, for example, gets id 10, item did 1010, limited flag 1 and a gold cost of 100,
        // while row 11 differs in its ids and has flag 0. That makes 20 limited offers, rows 0, 10
        // and so on up to 190.
        for (int i = 0; i < kOffers; ++i)
            offers += std::to_string(i) + "," + std::to_string(1000 + i) + ",-1,1,0,0,0,0," +
                      (i % 10 == 0 ? "1" : "0") + ",100,-1,-1,-1,50,-1,1,0,0,buildings,n/a,d," +
                      "building,n,n/a,n/a\n";
        Write(sheets / "ItemIdentities.csv", offers);
        const auto prefabs = root / "content/Resources/Prefabs/GUI";
        Write(prefabs / "Widgets/MarketplaceSlot.template",
              R"({"name": "MarketplaceSlot", "components": [{"type": "ZNAtlasSprite", "fields":)"
              R"( {"size": [200, 300]}}, {"type": "KXGUIMarketplaceSlot"}]})");
        // "region" refers to the child named "list", and "slotTemplate" names the file written
        // just above by its path under Resources, without the extension. The region is 1000 wide,
        // five times a slot's 200.
        Write(prefabs / "Screens/MarketplaceScreen.template",
              R"({"name": "MarketplaceScreen", "components": [{"type": "KXGUIMarketplaceScreen",)"
              R"( "fields": {"region": {"ref": "list"}, "slotTemplate": {"asset":)"
              R"( "Prefabs/GUI/Widgets/MarketplaceSlot"}}}], "children": [{"name": "list",)"
              R"( "components": [{"type": "ScrollRegion", "fields": {"size": [1000, 300]}},)"
              R"( {"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0,)"
              R"( "scrollDirection": 1}}]}]})");
        // The shipped settings files, which the session reads as it is made.
        for (const char* settings :
             {"global_settings.json", "quality_settings.json", "server_settings.json"})
            std::filesystem::copy_file(
                std::filesystem::path(TOWN_SOURCE_DIR) / "content/StreamingAssets" / settings,
                root / "content/StreamingAssets" / settings,
                std::filesystem::copy_options::overwrite_existing);
        // Both folders lie under root, so the destructor's one removal also takes whatever is
        // saved during the run.
        platform::Folders::SetContentFolder((root / "content").string());
        platform::Folders::SetPersistentDataPath((root / "data").string());
        MVUtils::Init();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        platform::Screen::SetResolution(1280, 720);
        engine =
            std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(0.1));
        // The result is unused; the call is there so that the main view exists before the first
        // frame and the screen.
        GUIMainView::GetInstance();
        engine->RunFrame();
        game = std::make_shared<Game>();
        game->catalog = std::make_shared<Catalog>(database);
        game->entities = std::make_shared<EntityManager>();
        session = std::make_unique<Session>();
        session->SetTheGame(game);
        // The template names its component by a string, so the type is registered before the
        // template is instantiated.
        KXGUIMarketplaceScreen::RegisterComponentType();
        auto copy =
            platform::Instantiator::Instantiate(platform::Resources::Load<platform::ObjectTemplate>(
                "Prefabs/GUI/Screens/MarketplaceScreen"));
        screen = copy ? copy->GetComponent<KXGUIMarketplaceScreen>() : nullptr;
        // A null screen marks a failed set-up: each benchmark tests it and skips with an error
        // before its loop.
        if (!screen) return;
        screen->SetManagers(session.get());
        for (int i = 0; i < 3; ++i) engine->RunFrame();
    }
    // The session lets go of the game before the engine shuts down. The error code overload keeps
    // a failed folder removal from throwing out of the destructor.
    ~Store() {
        if (session) session->SetTheGame(nullptr);
        engine->Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Null when the category is absent or of another type. The screen's map owns the object, so
    // the pointer is fetched again after each LoadCategories and not kept.
    const KXMarketCategory* Buildings() const {
        auto found = screen->categories.find("buildings");
        return found == screen->categories.end()
                   ? nullptr
                   : dynamic_cast<const KXMarketCategory*>(found->second.get());
    }

    // Members are destroyed in reverse order, so the screen, session and game go before the engine
    // and the database they were built over.
    std::filesystem::path root;
    DatabaseManager database;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<Game> game;
    // Made once the content folder is in place: it reads the shipped settings.
    std::unique_ptr<Session> session;
    std::shared_ptr<KXGUIMarketplaceScreen> screen;
};

// Built on the first call, outside any timed loop, and shared by all the benchmarks here, so each
// one has to undo screen state that would distort the next.
Store& TheStore() {
    static Store store;
    return store;
}

void BM_StoreTabBuild(benchmark::State& state) {
    Store& store = TheStore();
    if (!store.screen) return state.SkipWithError("no screen");
    for (auto _ : state) {
        store.screen->LoadCategories(store.session.get());
        const KXMarketCategory* tab = store.Buildings();
        store.screen->LoadSlotInfo(*tab, store.screen->region->Marker());
        benchmark::DoNotOptimize(store.screen->region->createSlotActions.size());
    }
    // The count is taken after the last iteration, so it also shows that each build replaces the
    // slot list: two builds that appended would leave 400, not 200.
    if (store.screen->region->createSlotActions.size() != kOffers)
        state.SkipWithError("not every offer got a slot");
}

// The baseline: the same offers, limited ones first, each in its catalog order.
void BM_StoreTabBaseline(benchmark::State& state) {
    Store& store = TheStore();
    if (!store.screen) return state.SkipWithError("no screen");
    std::vector<KXMarketOfferPtr> source;
    for (const auto& [did, offer] : store.screen->offers) source.push_back(offer);
    std::vector<KXMarketOfferPtr> ordered;
    for (auto _ : state) {
        // Copied afresh each time, since partitioning an already ordered vector would be different
        // work. The copy is therefore part of the measured time.
        ordered = source;
        std::stable_partition(ordered.begin(), ordered.end(),
                              [](const KXMarketOfferPtr& o) { return o->isLimitedItem; });
        benchmark::DoNotOptimize(ordered.data());
    }
}

// One frame of the open tab with an impression scheduled and the list moved by a slot.
void BM_StoreScrollFrame(benchmark::State& state) {
    Store& store = TheStore();
    if (!store.screen) return state.SkipWithError("no screen");
    // The tab is opened and four frames run untimed, so that the scroll range read below is that
    // of the open tab.
    store.screen->ViewTab("buildings");
    for (int i = 0; i < 4; ++i) store.engine->RunFrame();
    KXGUIScrollRegion& region = *store.screen->region;
    const platform::Vector3 min = region.MinScroll();
    int step = 0;
    for (auto _ : state) {
        // Set again before each frame, so that no timed frame starts without a scheduled
        // impression.
        store.screen->m_bImpressionScheduled = true;
        // The offset cycles through 20 positions: step 3 gives min.x - 6, step 19 gives min.x -
        // 38, and step 20 is back at min.x. The list thus stays within a bounded stretch however
        // many iterations run.
        region.SetScroll(
            platform::Vector3(min.x - 2.0f * static_cast<float>(step % 20), min.y, min.z));
        store.engine->RunFrame();
        ++step;
    }
    // Read before the clearing below. The library may call this function several times while it
    // settles the iteration count, and without the reset the impressions of earlier calls would be
    // counted again.
    state.counters["impressions"] = static_cast<double>(store.screen->m_pStoreImpressions.size());
    store.screen->m_pStoreImpressions.clear();
    store.screen->m_pPreviousImpression = nullptr;
    store.screen->m_nStoreImpressionIndex = -1;
}

// The baseline frame: the engine's frame with the same view and nothing of the store's.
void BM_StoreFrameBaseline(benchmark::State& state) {
    Store& store = TheStore();
    if (!store.screen) return state.SkipWithError("no screen");
    // The screen is switched off only around the loop and back on afterwards, because the store is
    // shared with later calls.
    store.screen->SetActive(false);
    for (auto _ : state) store.engine->RunFrame();
    store.screen->SetActive(true);
}

}  // namespace

// No iteration count is fixed, so the library chooses one for each. Whichever benchmark runs first
// builds the shared store.
BENCHMARK(BM_StoreTabBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreTabBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreScrollFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameBaseline)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }

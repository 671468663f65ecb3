#include "support/TestTown.h"

#include <algorithm>
#include <stdexcept>

#include "app/peer/LoopbackPacer.h"
#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/resources/DecodeWorker.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Random.h"
#include "presentation/WorldSceneCamera.h"
#include "services/sync/KXSettings.h"
#include "session/SessionDriver.h"
#include "session/SessionStartup.h"
#include "session/SessionState.h"
#include "session/states/GameStarting.h"
#include "support/BootClockPlugin.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {

namespace {

// The test program's start-up with the session's own world camera step: the road's session
// takes the world camera as the host's does.
class WorldCameraStartup : public SessionStartup {
  public:
    void InitUtilities() override { base->InitUtilities(); }
    void MakePresentation(Session& session) override { base->MakePresentation(session); }
    void MakeGuiLayers(Session& session) override { base->MakeGuiLayers(session); }
    void InitLanguage() override { base->InitLanguage(); }
    void MakePlacements(Session& session) override { base->MakePlacements(session); }

    std::shared_ptr<SessionStartup> base;
};

void ResetWorldState() {
    TerrainTextureLibrary::ResetTerrainAtlasFile();
    TerrainSector::ResetClassState();
    PathFinder2::DropCostGrid();
    platform::Resources::Clear();
    TextureLibrarian::library.clear();
}

// The registry's name of the session's current state.
std::string StateName(const Session& session) {
    for (const Session::RegisteredState& row : Session::States())
        if (row.state == session.TheState()) return row.name;
    return session.TheState() ? session.TheState()->ToString() : "none";
}

}  // namespace

TestTown::TestTown(double dt, uint64_t unixSeconds, uint64_t seed,
                   std::unique_ptr<platform::IRenderer> renderer,
                   const std::vector<std::string>& patchSheets, std::string dataFolder, bool road,
                   const std::optional<RoadBackend::Tables>& backend, std::string deviceId)
    : dataFolder_(std::move(dataFolder)),
      savedDatabase_(DatabaseManager::Instance()),
      dt_(dt),
      renderer_(std::move(renderer)),
      tables_(backend),
      deviceId_(std::move(deviceId)) {
    platform::Clock::SetSource(clock_);
    clock_->SetUnixSeconds(static_cast<int64_t>(unixSeconds));
    platform::Random::Shared().Seed(seed);
    // The town runs on fake time, frame for frame the same: images decode within the frame
    // that asks for them.
    platform::DecodeWorker::SetCurrent(platform::DecodeWorker::Immediate());
    platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
    platform::Folders::SetPersistentDataPath(CacheRoot());
    for (const std::string& sheet : patchSheets) {
        const std::string source = std::string(TOWN_SOURCE_DIR) + "/" + sheet;
        const std::optional<std::string> text = platform::FileSystem::ReadAllText(source);
        if (!text) throw std::runtime_error("Cannot read " + sheet);
        const std::string folder = CacheRoot() + "/Contents/Spreadsheets";
        platform::FileSystem::CreateDirectory(folder);
        const std::string name = sheet.substr(sheet.find_last_of('/') + 1);
        platform::FileSystem::WriteFileAtomic(folder + "/" + name, *text);
    }
    MakeEngine();
    if (road) {
        StartDriver();
    } else {
        // Made once the folders are set: the session reads the settings of the content folder.
        session_ = std::make_unique<Session>();
        LoadContent();
        SessionDriver::session_ref = session_.get();
    }
    log_.ClearLines();
}

TestTown::~TestTown() {
    if (session_ && SessionDriver::session_ref == session_.get())
        SessionDriver::session_ref = nullptr;
    game_.reset();
    EndProcess();
    backend_.reset();
    reachability_.reset();
    library_.reset();
    DatabaseManager::Instance() = savedDatabase_;
    platform::Clock::SetSource(nullptr);
}

void TestTown::MakeEngine() {
    MVUtils::Init();
    MVUtils::RefreshSAFiles();
    ZNTextureLibrary::textures.clear();
    ResetWorldState();
    host_ = std::make_unique<platform::EngineHost>(std::make_shared<platform::FixedStepClock>(dt_),
                                                   std::move(renderer_));
}

void TestTown::EndProcess() {
    if (driver_) {
        if (SessionDriver::session_ref == driver_->session.get())
            SessionDriver::session_ref = nullptr;
        driver_.reset();
        CirrantPlatform::Reset();
    }
    pacer_.reset();
    // The scene objects registered with the game's resources go with the scene.
    OrvelGameResources::Reset();
    host_.reset();
    // The reward widgets' pool is the process's; its widgets went with the scene.
    KXGUIRewardWidget::widgetsPool.reset();
    ResetWorldState();
    ZNTextureLibrary::textures.clear();
}

void TestTown::LoadContent() {
    StaticContentLoader::RegisterWorldAtlas();
    // A piece a frame, as the loading spreads them: the content one manager at a time, the
    // blueprint files one by one, then their display assets a few blueprints at a time.
    loader_.BeginContent(*session_);
    while (loader_.LoadNextContent()) host_->Run(1);
    while (loader_.LoadNextBlueprint()) host_->Run(1);
    loader_.Initialize();
    loader_.TheTerrain()->CreateTerrainMeshes();
    while (loader_.TheEntityManager()->LoadNextBlueprintResources()) host_->Run(1);
}

Game* TestTown::TheGame() const {
    if (game_) return game_.get();
    return driver_ && driver_->session ? driver_->session->TheGame().get() : nullptr;
}

Game& TestTown::LoadGame(const std::string& playerId) {
    if (driver_) throw InvalidOperationException("on the road the loading makes the game");
    game_.reset();
    auto player = std::make_shared<Player>(playerId);
    const std::optional<std::string> path = Game::GamePath(*player);
    const std::optional<std::string> text =
        path ? platform::FileSystem::ReadAllText(*path) : std::nullopt;
    if (!text) throw IOException("No game.json for " + playerId);
    DictPtr state = Json::Parse(*text).AsDictionary();
    auto buffer = std::make_unique<PersistedActionBuffer>(
        *player, PersistedActionBuffer::LoadActionList(*player));
    game_ = std::make_shared<Game>(nullptr, state, player, loader_, std::move(buffer), nullptr);
    Attach(player);
    // The saved generated quests, as the loading steps bring them back; ids never saved keep
    // the values the test set.
    const DictPtr farm = MVUtils::LoadDict(state, "farm");
    if (farm->ContainsKey("random_quest_id")) game_->LoadLastRandomQuestId();
    if (farm->ContainsKey("auto_quest_id")) game_->LoadLastAutoQuestId();
    game_->LoadQuestDefinitions(0);
    return *game_;
}

void TestTown::StartDriver() {
    if (!library_) library_.emplace();
    // The road's backend answers: whether the machine has a network must not matter.
    if (!reachability_) reachability_.emplace();
    KXSettings::Init();
    if (backend_)
        backend_->Restart();
    else
        backend_.emplace(tables_, deviceId_);
    // The device's boot clock runs on the town's fake time, as the host's runs on the machine's.
    platform::PhonePlugin::SetClass(CirrantPlatformAndroid::kPluginClass,
                                    std::make_shared<BootClockPlugin>());
    // Each frame sees the replies to the one before it, refusals offline too.
    pacer_ = platform::SceneObject::Create("pacer");
    pacer_->AddComponent<peer::LoopbackPacer>();
    // Not on a scene object: the town runs the driver's frame itself, before each engine frame.
    driver_ = std::make_shared<SessionDriver>();
    driver_->firstState = "Authorizing";
    playingEntered_ = false;
    driver_->onStateEntered = [this](const std::string& name) {
        entered_.push_back(name);
        if (name == "Playing") playingEntered_ = true;
    };
    // The world's camera is in the scene before the session, and the GUI's view before the
    // world's sprites, as the host puts them there.
    WorldSceneCamera::Make();
    GUIMainView::GetInstance();
    auto startup = std::make_shared<WorldCameraStartup>();
    startup->base = SessionStartup::SetCurrent(startup);
    driver_->Start();
    SessionStartup::SetCurrent(startup->base);
    roadStart_ = time_;
}

void TestTown::StartRoad() {
    // A driver that has not reached its town yet goes on with it, as the process it stands for.
    if (driver_ && driver_->session && StateName(*driver_->session) != "Playing") return;
    if (session_) {
        // The town's own session and game go: from here on the road's are the town's.
        if (SessionDriver::session_ref == session_.get()) SessionDriver::session_ref = nullptr;
        game_.reset();
        session_.reset();
    }
    // The next process: the library's delegates, the engine and the screen counts as a new one
    // finds them.
    EndProcess();
    library_.reset();
    ForgetScreenContexts();
    MakeEngine();
    StartDriver();
}

bool TestTown::RoadArrived() {
    if (!driver_ || !driver_->session) throw InvalidOperationException("no road is running");
    Session& session = *driver_->session;
    const std::string state = StateName(session);
    // A reply that came in quickly may already have put a dialog over the first frame of play.
    if (playingEntered_ && session.TheGame()) {
        TriggerRouter::ObserverList& observers = session.TheGame()->triggerRouter->Observers();
        if (std::find(observers.begin(), observers.end(), observer_) == observers.end())
            observers.push_back(observer_);
        return true;
    }
    // The loading's step, where the start-up stands in it.
    const auto* loading = dynamic_cast<const Session::GameStarting*>(session.TheState());
    const bool stopped = loading && loading->currentState == Session::GameStarting::STATE_ERROR;
    if (!stopped && time_ - roadStart_ <= kRoadSeconds) return false;
    std::string errors;
    for (const std::string& line : log_.Texts(platform::LogLevel::Error)) errors += "\n" + line;
    const std::string where =
        loading ? state + ", step " + std::to_string(loading->currentState) : state;
    throw std::runtime_error(
        (stopped ? "start-up stopped (state: " : "start-up did not finish (state: ") + where + ")" +
        errors);
}

Game& TestTown::PlayTown() {
    StartRoad();
    while (!RoadArrived()) Frame();
    return *TheGame();
}

void TestTown::Quit() {
    if (!driver_) throw InvalidOperationException("no road is running");
    driver_->OnApplicationQuit();
    EndProcess();
}

void TestTown::Pause() {
    if (!driver_) throw InvalidOperationException("no road is running");
    driver_->OnApplicationPause(true);
}

void TestTown::Attach(const std::shared_ptr<Player>& player) {
    game_->CanSave = true;
    game_->triggerRouter->Observers().push_back(observer_);
    TheSession().SetThePlayer(player);
    TheSession().SetTheGame(game_);
    game_->simulation = game_->MakeSimulation(game_->entities.get(), game_->terrain.get(), true);
}

void TestTown::DropGame() {
    game_.reset();
    TheSession().SetTheGame(nullptr);
}

Session& TestTown::TheSession() {
    if (driver_ && driver_->session) return *driver_->session;
    if (session_) return *session_;
    throw InvalidOperationException("no session: the app has quit");
}

void TestTown::Frame() {
    if (!host_) {
        // Between a quit and the next start no process runs; only the time passes.
    } else if (driver_) {
        driver_->Update();

        host_->Run(1);
    } else if (host_->Run(1) > 0 && game_ && game_->simulation) {
        game_->simulation->OnUpdate(TheSession());
    }
    clock_->Advance(dt_);
    time_ += dt_;
}

}  // namespace town::test

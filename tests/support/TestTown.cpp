#include "support/TestTown.h"

#include <stdexcept>

#include "app/peer/LoopbackPacer.h"
#include "backend/accounts/CirrantPlatform.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/Random.h"
#include "presentation/WorldSceneCamera.h"
#include "services/sync/KXSettings.h"
#include "session/ContentLoad.h"
#include "session/OwnTownStart.h"
#include "session/SessionDriver.h"
#include "session/SessionStartup.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/TerrainSector.h"
#include "world/grid/TerrainTextureLibrary.h"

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

}  // namespace

TestTown::TestTown(double dt, uint64_t unixSeconds, uint64_t seed,
                   std::unique_ptr<platform::IRenderer> renderer,
                   const std::vector<std::string>& patchSheets, std::string dataFolder, bool road,
                   const std::optional<RoadBackend::Tables>& backend)
    : dataFolder_(std::move(dataFolder)),
      savedDatabase_(DatabaseManager::Instance()),
      dt_(dt),
      session_(road ? nullptr : std::make_unique<Session>()) {
    platform::Clock::SetSource(clock_);
    clock_->SetUnixSeconds(static_cast<int64_t>(unixSeconds));
    platform::Random::Shared().Seed(seed);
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
    MVUtils::Init();
    MVUtils::RefreshSAFiles();
    ZNTextureLibrary::textures.clear();
    ResetWorldState();
    host_ = std::make_unique<platform::EngineHost>(std::make_shared<platform::FixedStepClock>(dt),
                                                   std::move(renderer));
    if (road) StartDriver(backend);
    std::string error;
    if (!RunContentLoad(*host_, TheSession(), loader_, error))
        throw std::runtime_error("Content load failed: " + error);
    if (!road) SessionDriver::session_ref = session_.get();
    log_.ClearLines();
}

TestTown::~TestTown() {
    if (SessionDriver::session_ref == &TheSession()) SessionDriver::session_ref = nullptr;
    game_.reset();
    if (driver_) {
        driver_.reset();
        CirrantPlatform::Reset();
    }
    // The scene objects registered with the game's resources go with the scene.
    OrvelGameResources::Reset();
    host_.reset();
    ResetWorldState();
    ZNTextureLibrary::textures.clear();
    DatabaseManager::Instance() = savedDatabase_;
    platform::Clock::SetSource(nullptr);
}

Game& TestTown::LoadGame(const std::string& playerId) {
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

Game& TestTown::NewTown(const std::string& playerId) {
    game_.reset();
    auto player = std::make_shared<Player>(playerId);
    int32_t status = 0;
    game_ = Game::CreateNew(nullptr, player, loader_, status, nullptr);
    return Start(status);
}

Game& TestTown::LoadTown(const std::string& playerId) {
    game_.reset();
    auto player = std::make_shared<Player>(playerId);
    int32_t status = 0;
    game_ = Game::LoadFromCache(player, nullptr, loader_, status, nullptr);
    if (!game_) throw InvalidOperationException("game.json of " + playerId + " is too new");
    return Start(status);
}

void TestTown::StartDriver(const std::optional<RoadBackend::Tables>& backend) {
    library_.emplace();
    // The road's backend answers: whether the machine has a network must not matter.
    reachability_.emplace();
    KXSettings::Init();
    backend_.emplace(backend);
    // Each frame sees the replies to the one before it, refusals offline too.
    pacer_ = platform::SceneObject::Create("pacer");
    pacer_->AddComponent<peer::LoopbackPacer>();
    // Not on a scene object: the town runs the driver's frame itself, before each play frame.
    driver_ = std::make_shared<SessionDriver>();
    driver_->firstState = "Authorizing";
    driver_->onStateEntered = [this](const std::string& name) { entered_.push_back(name); };
    // The world's camera is in the scene before the session, and the GUI's view before the
    // world's sprites, as the host puts them there.
    WorldSceneCamera::Make();
    GUIMainView::GetInstance();
    auto startup = std::make_shared<WorldCameraStartup>();
    startup->base = SessionStartup::SetCurrent(startup);
    driver_->Start();
    SessionStartup::SetCurrent(startup->base);
}

void TestTown::Attach(const std::shared_ptr<Player>& player) {
    game_->CanSave = true;
    game_->triggerRouter->Observers().push_back(observer_);
    TheSession().SetThePlayer(player);
    TheSession().SetTheGame(game_);
    game_->simulation = game_->MakeSimulation(game_->entities.get(), game_->terrain.get(), true);
    // On the road a game reaches the session when its loading ends, which starts it running.
    if (driver_) TheSession().GameInitialized(true);
}

Game& TestTown::Start(int32_t migrationStatus) {
    migrationStatus_ = migrationStatus;
    game_->triggerRouter->Observers().push_back(observer_);
    // One loading call a frame, the test clocks moving on with it.
    const auto loadingFrame = [this] {
        if (onLoadingCall) onLoadingCall();
        host_->Run(1);
        clock_->Advance(dt_);
        time_ += dt_;
    };
    StartOwnTown(TheSession(), game_, migrationStatus, loadingFrame, [this] { Frame(); });
    if (driver_) TheSession().GameInitialized(true);
    return *game_;
}

void TestTown::DropGame() {
    game_.reset();
    TheSession().SetTheGame(nullptr);
}

void TestTown::Frame() {
    if (driver_) driver_->Update();
    RunPlayFrame(*host_, TheSession(), game_.get());
    clock_->Advance(dt_);
    time_ += dt_;
}

}  // namespace town::test

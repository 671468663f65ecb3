// The composition root of the game model: builds the per-game managers of every layer.
#include "gamestate/Game.h"

#include <exception>
#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/calls/CirrantPurchasable.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/services/CirrantAnalytics.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "content/StaticContentLoader.h"
#include "economy/EconomyServices.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardCap.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/GameStateServices.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/NewBuildingAction.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ScreenServices.h"
#include "gui/toolkit/KXGUI.h"
#include "guidance/GuidanceServices.h"
#include "guidance/SessionActionManager.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/TimeZone.h"
#include "presentation/PresentationServices.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/QuestManager.h"
#include "quests/QuestServices.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "services/store/NotificationManager.h"
#include "services/store/RmtStore.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXSettings.h"
#include "session/SessionServices.h"
#include "session/debug/DebugManager.h"
#include "session/modes/ModeServices.h"
#include "world/behaviours/BehaviourServices.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

using platform::FileSystem;

// A bare game has its services but none of the managers that the other constructor sets, which is
// why many methods below test a manager before using it.
Game::Game() { InstallServices(); }

// Defined here, where the includes make the managers' types complete, because a unique_ptr needs
// the complete type to delete its object.
Game::~Game() = default;

// Both constructors call this first, so the services are in place before any manager is created or
// any saved data is read. The behaviour services come last and get only the services table, not
// the game.
void Game::InstallServices() {
    InstallPresentationServices(*this);
    InstallEconomyServices(*this);
    InstallQuestServices(*this);
    InstallScreenServices(*this);
    InstallGameStateServices(*this);
    InstallSessionServices(*this);
    InstallModeServices(*this);
    InstallGuidanceServices(*this);
    InstallBehaviourServices(services);
}

// Lends the game's own table: the reference is good only as long as the game lives.
const GameServices& ServicesOf(const Game& game) { return game.services; }

Game::Game(std::shared_ptr<KXAnalytics> analytics, DictPtr gameState,
           std::shared_ptr<Player> player, const StaticContentLoader& loader,
           std::unique_ptr<PersistedActionBuffer> actionBuffer,
           std::shared_ptr<PlayHavenController> adController, bool inFriendsGame) {
    // The numbered steps below follow their dependencies. The state, the resource manager and the
    // leveling manager are set before LoadResources uses them, and the quest manager is set before
    // the trigger router and LoadVariables need it. Keep that order when adding a step.
    InstallServices();
    // 1
    playHavenController = std::move(adController);
    // The parameter has the member's name and is emptied by this move, so every later use in this
    // constructor must say this->gameState.
    this->gameState = std::move(gameState);
    this->actionBuffer = std::move(actionBuffer);
    // A friend's town never writes over the player's own save.
    gameFile = player && !inFriendsGame ? player->CacheFile(GAME_FILE).value_or("") : "";
    // Moved only after gameFile was worked out, since that line still reads the parameter.
    this->player = std::move(player);
    resourceManager = loader.TheResourceManager();
    this->analytics = std::move(analytics);
    levelingManager = loader.TheLevelingManager();
    // 2 - 4
    SaveVersionInfo();
    LoadResources();
    LoadPlaytime();
    // 5, 6
    inventory = std::make_unique<PlayerInventory>();
    rewardCap = std::make_unique<RewardCap>();
    entities = loader.TheEntityManager();
    // 7, 8
    dialogPackageManager = std::make_unique<DialogPackageManager>(this->gameState);
    sessionActionManager = std::make_shared<SessionActionManager>();
    // 9
    craftManager = loader.TheCraftingManager();
    vendingManager = loader.TheVendingManager();
    paytableManager = loader.ThePaytableManager();
    featureManager = loader.TheFeatureManager();
    buildingUnlockManager = loader.TheBuildingUnlockManager();
    treasureManager = loader.TheTreasureManager();
    communityEventManager = loader.TheCommunityEventManager();
    taskManager = loader.TheTaskManager();
    microEventManager = loader.TheMicroEventManager();
    costumeManager = loader.TheCostumeManager();
    wishTableManager = loader.TheWishTableManager();
    movieManager = loader.TheMovieManager();
    // 10, 11
    dropManager = std::make_unique<ItemDropManager>();
    catalog = loader.TheCatalog();
    autoQuestDatabase = loader.TheAutoQuestDatabase();
    questManager = loader.TheQuestManager();
    // The quest manager gets a bare pointer, while the game keeps ownership of the dialog manager.
    if (questManager) questManager->SetDialogManager(dialogPackageManager.get());
    // 12
    notificationManager = std::make_shared<NotificationManager>();
    upsightADManager = loader.TheUpsightADManager();
    // 13: every trigger reaches the quest, notification and guidance managers in this order.
    TriggerRouter::ObserverList observers;
    // Without a quest manager the list simply starts with the notification manager; a null
    // observer is never added for it.
    if (questManager) observers.push_back(questManager);
    observers.push_back(notificationManager);
    observers.push_back(sessionActionManager);
    triggerRouter = std::make_shared<TriggerRouter>(std::move(observers));
    // 14
    sessionStateChangeObservers.push_back(
        [](Game& game) { game.sessionActionManager->RequestProcess(game); });
    // 15
    terrain = loader.TheTerrain();
    border = loader.TheBorder();
    enclosureManager = loader.TheEnclosureManager();
    // Waits until here because it needs both the resource manager and the crafting manager of step
    // 9.
    if (resourceManager && craftManager) resourceManager->UpdateProductGroups(*craftManager);
    // 16 - 19
    SetClockOffsets(inFriendsGame);
    // Writes into the quest manager, so it has to follow step 11.
    LoadVariables();
    if (autoQuestDatabase)
        autoQuestDatabase->SetPreviousAutoQuestDataFramGameState(this->gameState);
    m_fLocalSaveTimer = 0;
    // The version fields that SaveVersionInfo wrote do not raise the save flag by themselves; they
    // stay in memory until something else causes a save.
    m_bNeedsLocalSave = false;
}

// Stamps the running build into the saved "farm" entry, replacing what an earlier build left
// there. The handle points into gameState, so setting a key changes the state itself.
void Game::SaveVersionInfo() {
    DictPtr farm = MVUtils::AssertCast<DictPtr>(gameState, "farm");
    farm->Set("game_version", KXSettings::BundleVersion());
    farm->Set("bundle_id", KXSettings::BundleIdentifier());
    farm->Set("manifest_url", Value(KXSettings::MANIFEST_URL()));
}

// Loads the resource amounts first and then sets up what depends on the leveling manager. Without
// a leveling manager there is no calculator and the experience milestones are not updated; without
// a resource manager only the calculator is made.
void Game::LoadResources() {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    MVUtils::AssertKeyExists(farm, "resources");
    const ListPtr resources = MVUtils::LoadList(farm, "resources", ListKind::Any);
    if (resourceManager) resourceManager->LoadResources(resources);
    if (levelingManager) {
        resourceCalculatorManager = std::make_unique<ResourceCalculatorManager>(levelingManager);
        if (resourceManager) resourceManager->UpdateLevelExpToMilestone(*levelingManager);
    }
}

// The playtime entry is required here, whereas SetClockOffsets, which reads the same entry later,
// accepts that it is absent.
void Game::LoadPlaytime() {
    MVUtils::AssertKeyExists(gameState, PLAYTIME);
    playtimeRegistrar = std::make_unique<PlaytimeRegistrar>(
        PlaytimeRegistrar::FromDict(MVUtils::LoadDict(gameState, PLAYTIME)));
}

void Game::SetClockOffsets(bool inFriendsGame) {
    // The offsets are static and outlive a game, so they are cleared first; otherwise a game
    // without saved offsets would run on those of the game before it.
    MVUtils::DebugTimeOffset = 0;
    MVUtils::FastForwardOffset = 0;
    MVUtils::AddTimeOffset = 0;
    // A friend's saved debug times must not move the player's own clock.
    if (inFriendsGame) return;
    const DictPtr playtime = MVUtils::TryLoadDict(gameState, PLAYTIME);
    if (!playtime) return;
    // A key stored as null counts as absent. A saved value of 3600 goes into both DebugTimeOffset
    // and FastForwardOffset, while "debug_add_time" below is read independently and touches only
    // AddTimeOffset.
    if (const Value* adjusted = playtime->Find("adjusted_debug_time");
        adjusted && !adjusted->IsNull()) {
        const uint64_t seconds = MVUtils::LoadUlong(playtime, "adjusted_debug_time", 0);
        MVUtils::DebugTimeOffset = seconds;
        MVUtils::FastForwardOffset = seconds;
    }
    if (const Value* added = playtime->Find("debug_add_time"); added && !added->IsNull())
        MVUtils::AddTimeOffset = MVUtils::LoadUlong(playtime, "debug_add_time", 0);
}

// Restores the auto quest counters of the saved game into the quest manager. A save without
// "variables" is accepted and leaves the manager as it is.
void Game::LoadVariables() {
    const DictPtr variables = MVUtils::TryLoadDict(gameState, "variables");
    if (!variables || !questManager) return;
    // Keeps three cases apart: an absent key gives nullopt and leaves the manager's field alone, a
    // null gives 0, and anything else is read as a number.
    auto number = [&](const char* key) -> std::optional<uint64_t> {
        const Value* value = variables->Find(key);
        if (!value) return std::nullopt;
        return value->IsNull() ? 0 : MVUtils::LoadUlong(variables, key, 0);
    };
    // The test asks whether there is a value, not whether it is nonzero, so a stored 0 is still
    // assigned.
    if (auto time = number("auto_quest_completion_time"))
        questManager->m_uQuestCompletionTimestamp = *time;
    // The same three cases as in number, written out because this field is read as an int.
    if (const Value* count = variables->Find("current_auto_quest_completion_count"))
        questManager->m_autoQuestCount =
            count->IsNull() ? 0
                            : MVUtils::LoadInt(variables, "current_auto_quest_completion_count");
    if (auto start = number("first_auto_quest_completion_timestamp"))
        questManager->m_uAutoQuestStartTime = *start;
}

// --- Changes -------------------------------------------------------------------------------

void Game::RunChangeSteps(const std::shared_ptr<PersistedTriggerableAction>& action,
                          const DictPtr& triggerData) {
    // The action works on the live game first, so the recording, the playtime step and the trigger
    // below all meet the game as the action left it.
    action->Process(*this);
    if (simulation && simulation->RecordAction) simulation->RecordAction(action);
    // Without an action file the saved state is changed right away and only flagged, so the
    // writing to disk happens later. With an action file this method leaves gameState alone.
    if (!KXSettings::UseActionFile()) {
        action->Confirm(gameState);
        m_bNeedsLocalSave = true;
    }
    if (playtimeRegistrar) {
        // Read after Process, so a level gained through the action already counts. Without a
        // resource manager the level is 0.
        const int32_t level = resourceManager ? resourceManager->PlayerLevelAmount() : 0;
        playtimeRegistrar->Process(*action, level, analytics.get());
    }
    const DebugManager* debug = simulation ? simulation->TheDebugManager() : nullptr;
    // While debug placing is on, the change has been made and recorded by this point, but no
    // trigger is created and the observers hear nothing of it.
    if (debug && debug->debugPlaceObjects) return;
    TriggerPtr trigger = action->CreateTrigger(triggerData);
    if (trigger && triggerRouter) triggerRouter->RouteTrigger(trigger, *this);
}

// Runs the shared steps with empty trigger data. A null action is ignored.
void Game::ModifyGameState(const std::shared_ptr<PersistedTriggerableAction>& action) {
    if (!action) return;
    RunChangeSteps(action, Dictionary::Create());
}

void Game::ModifyGameStateSimulated(Simulated& simulated,
                                    const std::shared_ptr<PersistedSimulatedAction>& action) {
    if (!action) return;
    // Tells the trigger which object the action concerns. Whoever receives the trigger must not
    // keep this entry after the call, because it does not keep the object alive.
    DictPtr data = Dictionary::Create();
    // The object is only lent for the call: the handle does not own it.
    data->Set(PersistedSimulatedAction::SIMULATED,
              Value::FromObject(std::shared_ptr<Simulated>(&simulated, [](Simulated*) {})));
    RunChangeSteps(action, data);
}

// Takes the same parameters as ModifyGameState and does nothing, so it can be used in its place
// where a change is to be dropped. The next method does the same for ModifyGameStateSimulated.
void Game::NULL_ModifyGameState(const std::shared_ptr<PersistedTriggerableAction>& /*action*/) {}

void Game::NULL_ModifyStateSimulated(Simulated& /*simulated*/,
                                     const std::shared_ptr<PersistedSimulatedAction>& /*action*/) {}

// Stores an action without carrying it out: unlike RunChangeSteps it does not process the action,
// count playtime or route a trigger.
void Game::Record(const std::shared_ptr<PersistedTriggerableAction>& action) {
    if (!action) return;
    if (KXSettings::UseActionFile()) {
        // With an action file the buffer alone takes the action, and the saved state and the save
        // flag stay untouched.
        if (actionBuffer) actionBuffer->Record(action);
        return;
    }
    action->Confirm(gameState);
    m_bNeedsLocalSave = true;
}

// The change and its save happen under one lock, so no other holder of gameStateLock can alter the
// state between them. If writer throws, the lock is released and the save is skipped.
void Game::LockedGameStateChange(const GamestateWriter& writer) {
    std::lock_guard lock(gameStateLock);
    writer(gameState);
    SaveLocally(0, true, false, false);
}

// Hands out the parts of a reward one after another: listed lands, resources, buildings, the
// unlocks, and a random land last. A part whose manager is missing is skipped, except for
// buildings: those need the entity manager, and the inventory too when they have no position.
void Game::ApplyReward(const RewardPtr& reward, uint64_t buildCompleteTime, bool analyticsOn) {
    if (!reward) return;
    if (reward->ClearedLands() && terrain) {
        for (int32_t land : *reward->ClearedLands()) terrain->AddAndClearExpansionSlot(*this, land);
    }
    for (const auto& [resource, amount] : *reward->ResourceAmounts())
        if (resourceManager) resourceManager->Add(resource, amount, *this);
    const DictPtr labels = reward->BuildingLabels();
    const PositionMapPtr& positions = reward->BuildingPositions();
    for (const auto& [did, count] : *reward->BuildingAmounts()) {
        // Tested before the labels are read, so an entry without buildings needs no list of
        // labels.
        if (count < 1) continue;
        // The iterator has a meaning only when there is a position map, so placed tests positions
        // first and never compares the empty iterator.
        const auto at = positions ? positions->find(did) : PositionMap::const_iterator();
        const bool placed = positions && at != positions->end();
        // Fresh labels are a list of texts, read ones a list of any values: both read as texts.
        const ListPtr names = MVUtils::LoadList(labels, std::to_string(did), ListKind::String);
        // Label i becomes the identity of copy i: a count of 2 uses labels 0 and 1, so the list
        // must hold at least count texts.
        for (int32_t i = 0; i < count; ++i) {
            const Identity identity(names->Get(static_cast<size_t>(i)).AsString());
            EntityPtr building = entities->Create(EntityType::BUILDING, did, &identity, true);
            if (craftManager)
                building->GetDecorator<BuildingEntity>()->SetSlots(
                    craftManager->GetInitialSlots(did));
            // A building with a position goes straight into the world and gets its completion time
            // there; buildCompleteTime serves only those that go to the inventory.
            if (placed) {
                PlaceRewardBuilding(building, at->second);
                continue;
            }
            // Erection and activation get the same moment, so the building enters the inventory
            // with both dated to buildCompleteTime.
            building->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(
                buildCompleteTime);
            building->GetDecorator<ActivatableDecorator>()->SetActivated(buildCompleteTime);
            inventory->AddItem(building, std::nullopt);
            // The only place where analyticsOn matters; a building placed in the world is not
            // logged here.
            if (analyticsOn && analytics)
                analytics->LogBuildingAddToInventory(building->BlueprintName().value_or(""),
                                                     AmountOf(ResourceManager::LEVEL));
        }
    }
    for (int32_t recipe : *reward->RecipeUnlocks())
        if (craftManager) craftManager->UnlockRecipe(recipe, *this);
    for (int32_t movie : *reward->MovieUnlocks())
        if (movieManager) movieManager->UnlockMovie(movie);
    for (int32_t costume : *reward->CostumeUnlocks())
        if (costumeManager) costumeManager->UnlockCostume(costume);
    for (int32_t building : *reward->BuildingUnlocks())
        if (buildingUnlockManager) buildingUnlockManager->UnlockBuilding(building);
    // Comes after the listed lands at the top have been added and cleared.
    if (reward->RandomLand() && terrain) terrain->AddRandomAvailableSlot(*this);
}

// Puts a rewarded building into the world as a new one that still has to be built, and records it
// like any other change.
void Game::PlaceRewardBuilding(const EntityPtr& building, const platform::Vector2& position) {
    const uint64_t now = MVUtils::EpochTime();
    const auto erectable = building->GetDecorator<ErectableDecorator>();
    // The building time starts now: at 1000 with an erection time of 60, the building is complete
    // at 1060.
    const uint64_t complete = now + erectable->ErectionTime();
    erectable->SetErectionCompleteTime(complete);
    // Without a world or its loader (a bare game) there is nothing to place it in.
    WorldObjectService* objects = services.worldObjects.get();
    if (!simulation || !objects) return;
    std::shared_ptr<Simulated> placed =
        objects->LoadBuilding(building, *simulation, position, false, now);
    // When the loader returns no object, nothing is recorded and the camera stays where it is.
    if (!placed) return;
    // Paid with an empty Cost, because the building is a reward. This change runs through all its
    // steps, trigger included, before ApplyReward goes on to its next item.
    ModifyGameStateSimulated(
        *placed, std::make_shared<NewBuildingAction>(
                     building->Id(), building->BlueprintName().value_or(""),
                     building->DefinitionId(), static_cast<uint32_t>(EntityType::BUILDING), false,
                     complete, false, position.x, position.y, std::make_shared<Cost>()));
    if (services.buildingLooks)
        services.buildingLooks->PanCameraTo(placed->PositionCenter(), kRewardPanSafeZone);
}

// --- Reload flags and hooks ---------------------------------------------------------------

void Game::RequestReload() {
    CirrantDebug::Log("Request Reload()");
    // Only sets flags; nothing is loaded inside this call. needsReload names the kind of request,
    // while pendingReload is shared with RequestLoadFriendPark, which pairs it with
    // loadFriendGame.
    needsReload = true;
    pendingReload = true;
}

void Game::RequestLoadFriendPark(const std::string& /*parkName*/) {
    loadFriendGame = true;
    pendingReload = true;
}

// Lets every observer run even when one fails, then reports the first failure. If the second and
// third of three observers throw, the third has still been called, and the caller gets the
// exception of the second.
void Game::OnChangeSessionState() {
    std::exception_ptr failure;
    for (const SessionStateChangeObserver& observer : sessionStateChangeObservers) {
        try {
            observer(*this);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

// Empties the running parts but keeps the managers and gameState. The last two steps reach beyond
// this game, since the GUI instance and OrvelGameResources are found through static calls.
void Game::Clear() {
    if (sessionActionManager) sessionActionManager->ClearActions();
    if (simulation) simulation->Clear();
    if (KXGUI* gui = KXGUI::GetCurrentInstance()) gui->ResetWhiteList();
    OrvelGameResources::Reset();
}

// --- Queries -------------------------------------------------------------------------------

Value Game::LastAction() const {
    const Value* last = MVUtils::LoadDict(gameState, "farm")->Find("last_action");
    // An empty Value stands for a farm that has no "last_action" yet.
    return last ? *last : Value();
}

// Counts the "units" list of the saved state, whereas CountTown counts the residents present in
// the live world, so the two can differ. A missing list counts as 0.
int32_t Game::GetResidentPopulation() const {
    const ListPtr units =
        MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "units", ListKind::Any);
    return units ? static_cast<int32_t>(units->Count()) : 0;
}

// Uses the finish time of the first building in the saved list as the start of play. An empty list
// or a standard exception on the way gives 0.
uint64_t Game::FirstPlayTime() const {
    try {
        const ListPtr buildings =
            MVUtils::LoadList(MVUtils::LoadDict(gameState, "farm"), "buildings", ListKind::Any);
        if (!buildings || buildings->Count() == 0) return 0;
        const DictPtr first = buildings->Get(0).AsDictionary();
        first->Get("build_finish_time");  // a KeyNotFoundException when absent
        return MVUtils::LoadUlong(first, "build_finish_time", 0);
    } catch (const std::exception&) {
        return 0;
    }
}

// --- Analytics objects -----------------------------------------------------------------------

Game::TownCounts Game::CountTown() const {
    // Works on the live world and terrain; whichever of the two is missing leaves its counts at
    // their defaults.
    TownCounts counts;
    if (simulation) {
        for (const std::shared_ptr<Simulated>& simulated : simulation->GetSimulateds()) {
            const EntityPtr& entity = simulated->Entity();
            if (entity->Type() == EntityType::RESIDENT) ++counts.characters;
            // A building can be a house only when its definition has a residents entry. The type
            // is tested first, so the building decorator below is asked of buildings alone.
            if (entity->Type() != EntityType::BUILDING ||
                !entity->Invariable().ContainsKey(BuildingEntity::RESIDENTS))
                continue;
            // A house counts only when it lists at least one resident, and it counts once however
            // many it lists.
            const ListPtr residents = entity->GetDecorator<BuildingEntity>()->ResidentDids();
            if (residents && residents->Count() > 0) ++counts.houses;
        }
    }
    // One slot is not counted as an expansion: 4 purchased slots give 3. The cast comes before the
    // subtraction, so it is done in signed numbers.
    if (terrain) counts.landExpansions = static_cast<int32_t>(terrain->purchasedSlots.size()) - 1;
    return counts;
}

// Reads the same value as FirstPlayTime, but through the Try loaders, so that a missing list or
// key gives 0 without an exception.
uint64_t Game::AnalyticsFirstPlayTime() const {
    if (!gameState) return 0;  // a bare game: analytics must not fail its caller
    const ListPtr buildings =
        MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "buildings", ListKind::Any);
    if (!buildings || buildings->Count() == 0) return 0;
    return MVUtils::TryLoadUlong(buildings->Get(0).AsDictionary(), "build_finish_time", 0)
        .value_or(0);
}

// Gives 0 for a missing manager, a negative id or a resource that is not in the table, so callers
// can pass an id without checking it, and Query is asked only about known resources.
int32_t Game::AmountOf(int32_t resourceId) const {
    if (!resourceManager || resourceId < 0) return 0;
    const ResourceTable& resources = resourceManager->Resources();
    return resources.find(resourceId) == resources.end() ? 0 : resourceManager->Query(resourceId);
}

namespace {

// The text is empty when the backend has no current player.
std::string BackendUserId() {
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    return player ? player->UserID() : std::string();
}

// The device and build fields that the meta object and the flat form share.
struct DeviceFields {
    // These initialisers run for each new DeviceFields, so every event reads the values afresh.
    std::string deviceName = platform::DeviceFacts::Model();
    std::string binaryVersion = CirrantInternal::GameVersion().ToString();
    std::string osVersion = platform::DeviceFacts::OperatingSystem();
    std::string manifest = KXSettings::MANIFEST_FILE().value_or("");
    std::string platform = CirrantPlatform::PrimaryPlatformName().value_or("");
};

}  // namespace

// A negative trackingVersion selects the default TRACKING_VERSION; 0 is passed on as a version of
// its own.
KXJTAnalytics::MetaObject Game::GetAnalyticsMetaObject(const std::string& eventName,
                                                       int32_t trackingVersion) const {
    const DeviceFields device;
    // Taken in this order: a first device GUID restarts the sequence the event then takes.
    const std::string guid = CirrantAnalytics::GenerateGUID();
    const std::string deviceGuid = CirrantAnalytics::DeviceGUID();
    // Held in a local because C++ does not fix the order in which the arguments below are
    // evaluated, and the order described above has to hold.
    const uint64_t sequence = CirrantAnalytics::DeviceSequenceID();
    return KXJTAnalytics::MetaObject(
        "meta", eventName, device.deviceName, device.binaryVersion, device.osVersion,
        device.manifest, device.platform, guid, deviceGuid,
        trackingVersion >= 0 ? trackingVersion : KXJTAnalytics::TRACKING_VERSION, sequence,
        CirrantAnalytics::AnalyticTime());
}

KXJTAnalytics::PlayerObject Game::GetAnalyticsPlayerObject() const {
    const TownCounts counts = CountTown();
    const std::shared_ptr<CommunityEvent> event =
        communityEventManager ? communityEventManager->GetActiveEvent() : nullptr;
    // Both stay -1 when there is no active event or the event names no resource. An amount of 0 is
    // different: it is an answer from AmountOf.
    int32_t eventResource = -1;
    int32_t eventAmount = -1;
    if (event) {
        eventResource = event->m_nValueID;
        if (eventResource >= 0) eventAmount = AmountOf(eventResource);
    }
    return KXJTAnalytics::PlayerObject(
        "player", BackendUserId(), event ? event->m_sName : std::string(), AnalyticsFirstPlayTime(),
        AmountOf(ResourceManager::LEVEL), counts.characters, counts.houses, counts.landExpansions,
        AmountOf(ResourceManager::SOFT_CURRENCY), AmountOf(ResourceManager::HARD_CURRENCY),
        eventResource, eventAmount, KXAuth::campaigns);
}

// Gathers in one flat object what GetAnalyticsMetaObject and GetAnalyticsPlayerObject spread over
// two, and adds the seasonal currency and eligibility.
KXJTAnalytics::CommonData Game::GetAnalyticsCommonData() const {
    const TownCounts counts = CountTown();
    const DeviceFields device;
    KXJTAnalytics::CommonData data;
    data.eventTime = CirrantAnalytics::AnalyticTime();
    data.firstPlayTime = AnalyticsFirstPlayTime();
    data.playerLevel = AmountOf(ResourceManager::LEVEL);
    data.softCurrency = AmountOf(ResourceManager::SOFT_CURRENCY);
    data.premiumCurrency = AmountOf(ResourceManager::HARD_CURRENCY);
    data.characters = counts.characters;
    data.houses = counts.houses;
    data.landExpansions = counts.landExpansions;
    data.seasonalCurrency = AmountOf(ResourceManager::QUIBBLY_GAMES_CURRENCY);
    if (const std::shared_ptr<CommunityEvent> event =
            communityEventManager ? communityEventManager->GetActiveEvent() : nullptr) {
        // Either of two event ids counts as seasonal, so eligibility carries on from one event to
        // the other.
        const bool seasonal = event->m_sID == CommunityEventManager::_sQuibblyGamesEventID ||
                              event->m_sID == CommunityEventManager::_sQuibblyGamesLastDayEventID;
        // A negative id means that no quest is required. With a prerequisite of 40, quest 40 must
        // be completed, and without a quest manager the player is not eligible. The sign is tested
        // before the cast, which would turn -1 into a huge quest id.
        const int32_t prerequisite = event->m_nQuestPrereqID;
        data.eligibleForSeasonalGames =
            seasonal &&
            (prerequisite < 0 ||
             (questManager && questManager->IsQuestCompleted(static_cast<uint32_t>(prerequisite))));
    }
    data.playerId = BackendUserId();
    data.platform = device.platform;
    data.deviceName = device.deviceName;
    data.binaryVersion = device.binaryVersion;
    data.osVersion = device.osVersion;
    data.manifest = device.manifest;
    // The same order as in GetAnalyticsMetaObject, with the device GUID before the sequence
    // number.
    data.guid = CirrantAnalytics::GenerateGUID();
    data.deviceGuid = CirrantAnalytics::DeviceGUID();
    data.deviceSequenceNumber = CirrantAnalytics::DeviceSequenceID();
    data.campaigns = KXAuth::campaigns;
    return data;
}

// Each number goes through AmountOf, so a game without a resource manager reports zeros.
KXJTDeltaDNA::PlayerObject Game::GetDeltaDNAPlayerObject() const {
    return KXJTDeltaDNA::PlayerObject(
        "player", AmountOf(ResourceManager::LEVEL), AmountOf(ResourceManager::XP),
        AmountOf(ResourceManager::HARD_CURRENCY), AmountOf(ResourceManager::SOFT_CURRENCY));
}

KXJTDeltaDNA::DeviceObject Game::GetDeltaDNADeviceObject() const {
    const platform::DeviceFacts::Facts facts = platform::DeviceFacts::Get();
    // The zone's offset now: asked at UTC, then again at the local time it gives, which is
    // where the zone reads its rules.
    const auto now = static_cast<int64_t>(MVUtils::EpochTime());
    // If the inner call gives -18000, the outer one asks at now - 18000. The second answer counts,
    // which matters when a change of the zone's rules lies between the two moments.
    const int64_t offset = platform::TimeZone::OffsetAt(now + platform::TimeZone::OffsetAt(now));
    return KXJTDeltaDNA::DeviceObject("device_data", facts.name, facts.platformName, facts.model,
                                      facts.operatingSystem, facts.operatingSystem, "",
                                      KXJTDeltaDNA::DeviceObject::TimezoneOffsetText(offset),
                                      facts.locale);
}

// The result is nullopt when the name cannot be found. The table can hold an id with a null entry,
// so both the id and the entry are tested.
std::optional<std::string> Game::AnalyticsResourceName(int32_t did) const {
    if (!resourceManager) return std::nullopt;
    const auto& table = resourceManager->Resources();
    const auto found = table.find(did);
    if (found == table.end() || !found->second) return std::nullopt;
    return found->second->Name();
}

std::optional<std::string> Game::AnalyticsCostumeName(int32_t did) const {
    if (!costumeManager) return std::nullopt;
    const auto costume = costumeManager->GetCostume(did);
    if (!costume) return std::nullopt;
    return costume->m_sName;
}

// Prices come from the store's product list; a missing store, an unknown product or a null entry
// gives nullopt rather than a price of 0.
std::optional<int32_t> Game::AnalyticsProductUsdPrice(const std::string& productId) const {
    if (!store) return std::nullopt;
    const auto found = store->cirrantProducts.find(productId);
    if (found == store->cirrantProducts.end() || !found->second) return std::nullopt;
    return found->second->USDPrice();
}

std::optional<std::string> Game::AnalyticsRecipeName(int32_t did) const {
    if (!craftManager) return std::nullopt;
    const auto& recipe = craftManager->GetRecipeById(did);
    if (!recipe) return std::nullopt;
    // A known recipe without a name gives an empty text, which keeps it apart from the nullopt of
    // an unknown recipe.
    return recipe->recipeName.value_or("");
}

// Returns the same object seen through its AnalyticsSubject base, not a copy, so the reference
// must not outlive the game.
AnalyticsSubject& AnalyticsOf(Game& game) { return game; }
const AnalyticsSubject& AnalyticsOf(const Game& game) { return game; }

// A player without a cache path counts as having no saved game, and the file system is not asked.
bool Game::GameExists(const Player& player) {
    const std::optional<std::string> path = GamePath(player);
    return path && FileSystem::FileExists(*path);
}

std::optional<std::string> Game::GamePath(const Player& player) {
    return player.CacheFile(GAME_FILE);
}

bool Game::GameCacheExists(const std::string& playerId) {
    const std::optional<std::string> path = GameCachePath(playerId);
    return path && FileSystem::FileExists(*path);
}

// Builds the path from the id alone, so a saved game can be looked up without a Player object;
// GamePath asks an existing player instead.
std::optional<std::string> Game::GameCachePath(const std::string& playerId) {
    return Player::PlayerCacheFile(playerId, GAME_FILE);
}

}  // namespace town

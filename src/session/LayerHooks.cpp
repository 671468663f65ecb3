#include "session/LayerHooks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/LogDumpSender.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/EconomyServices.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftCollectAction.h"
#include "economy/crafting/CraftCompleteAction.h"
#include "economy/crafting/CraftRecords.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureLockHooks.h"
#include "economy/features/FeatureManager.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/rewards/ItemDrop.h"
#include "economy/rewards/ItemDropHooks.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardCap.h"
#include "economy/rewards/RewardDropManager.h"
#include "economy/rewards/RewardManager.h"
#include "economy/swarm/SwarmManager.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskQuestQueries.h"
#include "economy/tasks/TaskRecords.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/treasure/TreasureSessionHooks.h"
#include "economy/vending/VendingAction.h"
#include "economy/vending/VendingDecorator.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gamestate/RecordHooks.h"
#include "gamestate/RecordReader.h"
#include "gamestate/TreasureRecordHooks.h"
#include "gamestate/actions/CollectRentAction.h"
#include "gamestate/actions/CompleteBuildingAction.h"
#include "gamestate/actions/DebrisCompleteAction.h"
#include "gamestate/actions/GameResidentRecords.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gamestate/actions/MoveAction.h"
#include "gamestate/actions/NewBuildingAction.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/RushBuildAction.h"
#include "gamestate/actions/RushCraftAction.h"
#include "gamestate/actions/RushDebrisAction.h"
#include "gamestate/actions/RushRentAction.h"
#include "gamestate/actions/UpgradeCompleteAction.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogMatcher.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/ScreenHooks.h"
#include "gui/screens/ScreenServices.h"
#include "gui/toolkit/GUIView.h"
#include "guidance/GuidanceServices.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/BasicSprite.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "presentation/ParticleSystemManager.h"
#include "presentation/PresentationServices.h"
#include "presentation/QuadHitObject.h"
#include "quests/ConditionQueries.h"
#include "quests/ConstantCondition.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventActions.h"
#include "quests/MicroEventManager.h"
#include "quests/QuestAction.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestLayerHooks.h"
#include "quests/QuestManager.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/NotificationManager.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/KXSettings.h"
#include "session/ResourceSideEffects.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "session/SessionServices.h"
#include "session/debug/DebugManager.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/BrowseRecipesTransition.h"
#include "session/modes/ClearDebrisControl.h"
#include "session/modes/Playing.h"
#include "session/modes/RejectControl.h"
#include "session/modes/RotateControl.h"
#include "session/modes/SellControl.h"
#include "session/modes/StashControl.h"
#include "session/modes/TimebarGroup.h"
#include "session/modes/VendingTransition.h"
#include "world/behaviours/BehaviourHooks.h"
#include "world/behaviours/KindStatesRegistration.h"
#include "world/behaviours/SimulatedAnnex.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/behaviours/SimulatedTreasure.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

namespace {

// Takes out the three block-everything entries (the UI element, then the world's expansion and
// object sentinels when there is a world), one count each, so guided play's own entries stay.
void RemoveBlockEverythingEntries(Simulation* simulation) {
    using R = RestrictInteraction;
    R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    if (!simulation) return;
    R::RemoveWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    R::RemoveWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
}

// The end of the tutorial lock takes out those of the three block-everything entries that are
// there. One already gone is only a warning: the quest that lifts the lock has started by now,
// and failing here would leave it half started.
void LiftTutorialLock(Simulation* simulation) {
    using R = RestrictInteraction;
    auto missing = [](const std::string& entry) {
        MVUtils::WarningLog(Value("Tutorial lock lifted without its block-everything " + entry));
    };
    if (R::ContainsWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT()))
        R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    else
        missing("GUI element");
    if (!simulation) return;
    if (R::ContainsWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID))
        R::RemoveWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    else
        missing("expansion entry");
    if (R::ContainsWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID))
        R::RemoveWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
    else
        missing("world object entry");
}

// The records' steps on the economy managers.
void InstallRecordHooks() {
    RecordHooks::DressInCostume = [](CostumeManager& costumes, Simulated& resident, int32_t did) {
        const CostumeManager::CostumePtr costume = costumes.GetCostume(did);
        if (!costume) return false;
        resident.GetEntity<ResidentEntity>()->SetCostumeDID(did);
        resident.SetCostume(costume.get());
        return true;
    };
    RecordHooks::AddPickupTrigger = [](ItemDropManager& drops, const DictPtr& trigger) {
        drops.AddPickupTrigger(trigger);
    };
    RecordHooks::RemovePickupTrigger = [](ItemDropManager& drops, const Identity& dropId) {
        drops.RemovePickupTrigger(dropId);
    };
    RecordHooks::RemovePickupTriggerFromGameState =
        &ItemDropManager::RemovePickupTriggerFromGameState;
    RecordHooks::ResetRewardCap = [](RewardCap& cap, int32_t jelly, int32_t recipes,
                                     uint64_t expiration) {
        cap.Reset(jelly, recipes, expiration);
    };
    RecordHooks::InitialSlots = [](CraftingManager& crafts, int32_t did) {
        return crafts.GetInitialSlots(did);
    };
    RecordHooks::RushCraftInstance = [](CraftingManager& crafts, const Identity& building,
                                        int32_t slot) {
        if (CraftingInstancePtr craft = crafts.GetCraftingInstance(building, slot))
            craft->SetReadyTimeFromNow(0);
    };
    RecordHooks::SetRestockTime = [](Simulated& vendor, uint64_t restockTime) {
        if (!vendor.HasEntity<VendingDecorator>()) return false;
        vendor.GetEntity<VendingDecorator>()->SetRestockTime(restockTime);
        return true;
    };
    RecordHooks::UpdateRealtySigns = [](Game& game) {
        if (!game.terrain) return;
        game.terrain->UpdateRealtySigns(
            game.entities ? game.entities->GetDisplayControllerManager() : nullptr,
            &KXCamera::BillboardDefinition, game);
    };
    RecordHooks::RemoveResidentFromSwarm = [](Simulated& resident, Simulated* building) {
        if (resident.HasEntity<ResidentEntity>())
            SwarmManager::Instance()->RemoveResident(resident.GetEntity<ResidentEntity>(),
                                                     building);
    };
    RecordHooks::QuestComplete = [](CommunityEventManager& events, uint32_t questId) {
        events.QuestComplete(questId);
    };
}

// The economy managers and the dialog queue as the condition engine asks them.
void InstallConditionQueries() {
    using Q = ConditionQueries;
    Q::TaskName = [](Game& game, int32_t did) -> std::optional<std::string> {
        TaskDataPtr data = game.taskManager ? game.taskManager->GetTaskData(did, false) : nullptr;
        return data ? std::optional<std::string>(data->m_sName()) : std::nullopt;
    };
    Q::ActiveTaskTimeLeft = [](Game& game, int32_t did) -> std::optional<uint64_t> {
        TaskPtr task = game.taskManager ? game.taskManager->GetActiveTask(did) : nullptr;
        return task ? std::optional<uint64_t>(task->GetTimeLeft()) : std::nullopt;
    };
    Q::ActiveTaskCountForSimulated = [](Game& game, int32_t did) -> size_t {
        return game.taskManager
                   ? game.taskManager->GetActiveTasksForSimulated(did, std::nullopt, true).size()
                   : 0;
    };
    Q::CostumeName = [](Game& game, int32_t did) -> std::optional<std::string> {
        auto costume = game.costumeManager ? game.costumeManager->GetCostume(did) : nullptr;
        return costume ? std::optional<std::string>(costume->m_sName) : std::nullopt;
    };
    Q::IsRecipeUnlocked = [](Game& game, int32_t id) {
        return game.craftManager && game.craftManager->IsRecipeUnlocked(id);
    };
    Q::DialogMatcher = [](uint32_t sequenceId) -> std::unique_ptr<IMatcher> {
        return std::make_unique<DialogMatcher>(sequenceId);
    };
}

// The guidance steps of quest definitions, which the quests layer names but cannot build.
// What the task manager asks of the quest and micro-event managers.
void InstallTaskQuestQueries() {
    using Q = TaskQuestQueries;
    Q::IsQuestActive = [](Game& game, int32_t did) {
        return did >= 0 && game.questManager &&
               game.questManager->IsQuestActive(static_cast<uint32_t>(did));
    };
    Q::IsQuestCompleted = [](Game& game, int32_t did) {
        return did >= 0 && game.questManager &&
               game.questManager->IsQuestCompleted(static_cast<uint32_t>(did));
    };
}

// A feature's unlock action starts at once.
void InstallFeatureLockHooks() {
    using H = FeatureLockHooks;
    H::CreateStep = [](const DictPtr& unlockAction) {
        return SessionActionFactory::Create(unlockAction,
                                            std::make_shared<ConstantCondition>(0, true));
    };
    H::RequestStep = [](Game& game, const H::StepPtr& step) {
        if (game.sessionActionManager)
            game.sessionActionManager->Request(std::make_shared<SessionActionTracker>(step), game);
    };
}

void InstallQuestSessionActionHooks() {
    using H = QuestSessionActionHooks;
    H::Create = [](const DictPtr& data, ConditionPtr starting, uint32_t questDid, uint32_t index) {
        return SessionActionFactory::Create(data, std::move(starting), questDid, index);
    };
    H::ToDict = [](const SessionActionDefinition& actions) { return actions.ToDict(); };
    H::ToString = [](const SessionActionDefinition& actions) { return actions.ToString(); };
    H::Instantiate = [](const SessionActionsPtr& actions) {
        return std::make_shared<SessionActionTracker>(actions);
    };
}

// The readers of the record codes whose types live above the game-state layer.
// Of the crafting and costume managers and the dialog queue: the recipes a random quest never
// asks for, the costume of an unlocked dialog, and the dialog records quests queue.
void InstallQuestLayerHooks() {
    using H = QuestLayerHooks;
    H::FindCostume = [](Game& game, int32_t did) -> std::optional<H::CostumeFacts> {
        auto costume = game.costumeManager ? game.costumeManager->GetCostume(did) : nullptr;
        if (!costume) return std::nullopt;
        return H::CostumeFacts{costume->m_sName,
                               costume->m_sPortrait.empty()
                                   ? std::nullopt
                                   : std::optional<std::string>(costume->m_sPortrait),
                               costume->m_nUnitDID};
    };
    H::MakeQuestDialog = [](H::QuestDialogKind kind, uint32_t sequenceId, const DictPtr& prompt,
                            const DictPtr& context,
                            std::optional<uint32_t> questId) -> DialogInputPtr {
        if (kind == H::QuestDialogKind::Start)
            return std::make_shared<QuestStartDialogInputData>(sequenceId, prompt, context,
                                                               questId);
        return std::make_shared<QuestCompleteDialogInputData>(sequenceId, prompt, context, questId);
    };
    H::MakeCharacterDialog = [](uint32_t sequenceId, const DictPtr& prompt) -> DialogInputPtr {
        return std::make_shared<CharacterDialogInputData>(sequenceId, prompt);
    };
    H::PackageSequence = [](DialogPackageManager& manager, uint32_t packageId, uint32_t sequenceId,
                            const DictPtr& context,
                            uint32_t questId) -> std::optional<DialogInputList> {
        const DialogPackage* package = manager.FindDialogPackage(packageId);
        if (!package) return std::nullopt;
        return package->GetDialogInputsInSequence(sequenceId, context, questId);
    };
    H::AddDialogInputBatch = [](DialogPackageManager& manager, Game& game,
                                const DialogInputList& batch, uint32_t sequenceId) {
        return manager.AddDialogInputBatch(game, batch, sequenceId);
    };
    auto facts = [](const CraftingRecipePtr& recipe) -> std::optional<H::RecipeFacts> {
        if (!recipe) return std::nullopt;
        return H::RecipeFacts{recipe->identity,  recipe->productId, recipe->buildingId,
                              recipe->craftTime, recipe->cost,      recipe->rewardDefinition};
    };
    H::RecipeById = [facts](Game& game, int32_t did) -> std::optional<H::RecipeFacts> {
        if (!game.craftManager || !game.craftManager->ContainsRecipe(did)) return std::nullopt;
        return facts(game.craftManager->GetRecipeById(did));
    };
    H::RecipeOfProduct = [facts](Game& game, int32_t productId) {
        return game.craftManager ? facts(game.craftManager->GetRecipeByProductId(productId))
                                 : std::nullopt;
    };
    H::AutoQuestLength = [](Game& game, int32_t level) {
        return game.levelingManager ? game.levelingManager->AutoQuestLength(level) : 0;
    };
    H::JellyBasedRecipes = [](Game& game) {
        if (!game.craftManager) return std::vector<int32_t>();
        const IdSet ids = game.craftManager->JellyBasedRecipesCopy();
        return std::vector<int32_t>(ids.begin(), ids.end());
    };
    H::QuestCompleteDialogTrigger = [](uint32_t sequenceId, uint32_t questId, uint64_t utcTime) {
        return QuestCompleteDialogInputData(sequenceId, nullptr, nullptr, questId)
            .CreateTrigger(utcTime);
    };
    H::ClearDialogs = [](Game& game) {
        if (game.dialogPackageManager) game.dialogPackageManager->ClearDialogs(game);
    };
    H::RequestSessionAction = [](Game& game, const std::shared_ptr<SessionActionTracker>& tracker,
                                 const std::string& tag) {
        if (game.sessionActionManager && tracker)
            game.sessionActionManager->Request(tracker, game, tag);
    };
    H::ObliterateSessionActions = [](Game& game, const std::string& tag) {
        if (game.sessionActionManager) game.sessionActionManager->ObliterateAnyTagged(tag, game);
    };
    H::CheckFeature = [](Game& game, const std::string& name) {
        return game.featureManager && game.featureManager->CheckFeature(name);
    };
    H::ActivateFeatureActions = [](Game& game, const std::string& name) {
        if (game.featureManager) game.featureManager->ActivateFeatureActions(game, name);
    };
    H::CheckBuildingUnlock = [](Game& game, int32_t did) {
        return !game.buildingUnlockManager || game.buildingUnlockManager->CheckBuildingUnlock(did);
    };
    H::IsCostumeUnlocked = [](Game& game, int32_t did) {
        return !game.costumeManager || game.costumeManager->IsCostumeUnlocked(did);
    };
    H::LogBuildingUnlocked = [](Game& game, int32_t did) {
        std::optional<std::string> name;
        std::optional<std::string> type;
        if (game.catalog) game.catalog->GetNameAndTypeForDID(did, name, type);
        AnalyticsWrapper::LogFeatureUnlocked(game, name, Catalog::ConvertTypeToDeltaDNAType(type));
    };
    H::LiftTutorialRestrictions = [](Game& game) { LiftTutorialLock(game.simulation.get()); };
    H::RequestPlacement = [](Game& game, const std::string& placement) {
        if (game.playHavenController) game.playHavenController->RequestContent(placement);
    };
    H::MakeBillboardCallback = [] { return BillboardDelegate(&KXCamera::BillboardDefinition); };
    H::IgnoreRandomQuestRecipes = [](Game& game) {
        if (!game.craftManager) return std::vector<int32_t>();
        const IdSet ids = game.craftManager->IgnoreRandomQuestRecipesCopy();
        return std::vector<int32_t>(ids.begin(), ids.end());
    };
}

void InstallRecordReaders() {
    using Action = PersistedActionBuffer::PersistedAction;
    Action::InstallReader(AutoQuestAllDoneAction::TYPE, ReaderOf<AutoQuestAllDoneAction>());
    Action::InstallReader(AutoQuestCleanupAction::TYPE, ReaderOf<AutoQuestCleanupAction>());
    Action::InstallReader(AutoQuestCraftCollectAction::TYPE,
                          ReaderOf<AutoQuestCraftCollectAction>());
    Action::InstallReader(AutoQuestCreateAction::TYPE, ReaderOf<AutoQuestCreateAction>());
    Action::InstallReader(MicroEventStartAction::TYPE, ReaderOf<MicroEventStartAction>());
    Action::InstallReader(MicroEventCompleteAction::TYPE, ReaderOf<MicroEventCompleteAction>());
    Action::InstallReader(MicroEventOpenAction::TYPE, ReaderOf<MicroEventOpenAction>());
    Action::InstallReader(MicroEventCloseAction::TYPE, ReaderOf<MicroEventCloseAction>());
    Action::InstallReader(QuestProgressAction::TYPE, ReaderOf<QuestProgressAction>());
    Action::InstallReader(QuestStartAction::TYPE, ReaderOf<QuestStartAction>());
    Action::InstallReader(QuestCompleteAction::TYPE, ReaderOf<QuestCompleteAction>());
    Action::InstallReader(RandomQuestCleanupAction::TYPE, ReaderOf<RandomQuestCleanupAction>());
    Action::InstallReader(RandomQuestCreateAction::TYPE, ReaderOf<RandomQuestCreateAction>());
    Action::InstallReader(VendingAction::TYPE, ReaderOf<VendingAction>());
}

// What item drops ask of the sprites, guided play's blocking and the play mode; the particle
// hooks stay empty until the world's particle effects serve drops.
// A reward drop as a particle client, fixed at the point it was asked for.
class DropParticleClient : public ParticleSystemManager::Request::IDelegate {
  public:
    explicit DropParticleClient(platform::Vector3 where) : where(where) {}
    platform::Transform* ParentTransform() override { return nullptr; }
    platform::Vector3 Position() override { return where; }
    bool isVisible() override { return true; }

  private:
    platform::Vector3 where;
};

// The last effect asked for per pooled drop, so a tap's clean-up can withdraw it.
std::map<const ItemDrop*, std::shared_ptr<DropParticleClient>>& DropParticleClients() {
    static std::map<const ItemDrop*, std::shared_ptr<DropParticleClient>> clients;
    return clients;
}

void InstallItemDropHooks() {
    RewardDropManager::MakeSprite =
        [](const std::optional<std::string>& material, const std::optional<std::string>& texture,
           float width, float height, float hitWidth, float hitHeight, const std::string& name) {
            auto sprite = std::make_shared<BasicSprite>(
                material, texture, platform::Vector2(0, 0), width, height,
                std::make_shared<QuadHitObject>(platform::Vector2(0, 0), hitWidth, hitHeight));
            sprite->Initialize();
            sprite->sceneObject->SetName(name);
            sprite->SetVisible(false);
            return std::static_pointer_cast<IDisplayController>(sprite);
        };
    ItemDropHooks::ReleaseDisplayController = [](Session& session,
                                                 const std::shared_ptr<IDisplayController>& drop) {
        Game* game = session.TheGame().get();
        if (game && game->simulation)
            RewardManager::ReleaseDisplayController(*game->simulation, drop);
    };
    RewardDropManager::ResizeSprite = [](IDisplayController& display, float width, float height) {
        if (auto* sprite = dynamic_cast<BasicSprite*>(&display))
            sprite->Resize(platform::Vector2(0, 0), width, height);
    };
    ItemDropHooks::TheGame = [](Session& session) { return session.TheGame().get(); };
    ItemDropHooks::AddToMailbox = [](Session& session, const std::string& key, int64_t amount) {
        const Value previous = session.CheckAsyncRequest(key);
        const int64_t arrived = previous.IsInteger() ? previous.AsInt64() : 0;
        session.AddAsyncResponse(key, Value(arrived + amount));
    };
    ItemDropHooks::ResetRotation = [](IDisplayController& sprite) {
        sprite.Billboard(&KXCamera::BillboardDefinition);
    };
    // A drop's effect plays in world space where the drop stood when it was asked for: the
    // drop itself goes back to its pool while the effect may still run.
    ItemDropHooks::RequestParticles = [](Session& session, const std::string& effect,
                                         ItemDrop& drop) {
        Game* game = session.TheGame().get();
        if (!game || !game->simulation || !game->simulation->particleSystemManager) return;
        auto client = std::make_shared<DropParticleClient>(drop.Position());
        game->simulation->particleSystemManager->RequestParticles(effect, 0, 0, 0.0f, client);
        DropParticleClients()[&drop] = client;
    };
    ItemDropHooks::RemoveParticles = [](Session& session, ItemDrop& drop) {
        auto& clients = DropParticleClients();
        auto found = clients.find(&drop);
        if (found == clients.end()) return;
        Game* game = session.TheGame().get();
        if (game && game->simulation && game->simulation->particleSystemManager)
            game->simulation->particleSystemManager->RemoveRequestWithDelegate(found->second.get());
        clients.erase(found);
    };
    // A faint blue quad over the drop sprite's hit area.
    ItemDropHooks::MakeDebugSprite = [](IDisplayController& drop, const std::string& name) {
        const std::shared_ptr<QuadHitObject> hit = drop.HitObject();
        const float width = hit ? hit->Width() : drop.Width();
        const float height = hit ? hit->Height() : drop.Height();
        auto outline = std::make_shared<BasicSprite>(
            std::optional<std::string>("Materials/unique/footprint"), std::nullopt,
            platform::Vector2(0, 0), width, height,
            std::make_shared<QuadHitObject>(platform::Vector2(0, 0), width, height));
        outline->Initialize();
        outline->sceneObject->SetName(name);
        outline->SetVisible(true);
        outline->SetColor(platform::Color(0.0f, 0.0f, 1.0f, 0.2f));
        outline->SetAlpha(0.2f);
        return std::static_pointer_cast<IDisplayController>(outline);
    };
    ItemDropHooks::ShowAmount = [](Session&, int32_t amount, platform::Vector2 point) {
        Session::Playing::DisappearingResourceAmount(point, amount);
    };
    // The three block-everything sentinels, one count each, so guided play's own entries stay.
    ItemDropHooks::BlockAllTouches = [](Session& session, bool block) {
        Game* game = session.TheGame().get();
        Simulation* simulation = game ? game->simulation.get() : nullptr;
        using R = RestrictInteraction;
        if (block) {
            if (simulation) {
                R::AddWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
                R::AddWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
            }
            R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
        } else {
            RemoveBlockEverythingEntries(simulation);
        }
    };
}

// What the building states and the building records ask of the layers above them.
void InstallBuildingHooks() {
    RecordHooks::LoadBuilding = &Simulated::Building::Load;
    RecordHooks::LoadResident = [](const EntityPtr& resident, const RecordHooks::ResidentLoad& load,
                                   Simulation& world, uint64_t utcNow) {
        return Simulated::Resident::Load(resident, load.residence, load.wishExpiresAt,
                                         load.hungerId, load.prevHungerId, load.nextHungerTime,
                                         load.fullnessLength, nullptr, world, utcNow)
            .get();
    };
    RecordHooks::ExtendAnnex = [](Simulated& building, Simulation& world) {
        Simulated::Annex::Extend(building, world);
    };
    RecordHooks::AdjustWorkerPosition = &Simulated::Building::AdjustWorkerPosition;
    RecordHooks::RunningGame = []() -> Game* {
        Session* session = SessionDriver::session_ref;
        return session ? session->TheGame().get() : nullptr;
    };
    RecordHooks::AddResidentToGameState = &Simulated::Building::AddResidentToGameState;
    RecordHooks::RemoveResidentsFromGameState = &Simulated::Building::RemoveResidentsFromGameState;

    using H = BehaviourHooks;
    H::GenerateRewardDrops = [](const RewardPtr& reward, Simulation& world, Simulated& building,
                                uint64_t now) -> H::DropIds {
        auto results = RewardManager::GenerateRewardDrops(reward, world, building, now, false);
        if (!results) return std::nullopt;
        return results->dropIdentities;
    };
    H::RecordCompleteBuilding = [](Simulation& world, Simulated& building,
                                   const H::ResidentList& residents, const RewardPtr& reward,
                                   const std::optional<Identity>& dropId) {
        auto record = std::make_shared<CompleteBuildingAction>(building, residents, reward);
        record->AddDropData(building, dropId);
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(building, record);
        if (dropId) record->AddPickup(world);
    };
    H::RecordCollectRent = [](Simulation& world, Simulated& building, const RewardPtr& reward,
                              uint64_t readyTime, const std::optional<Identity>& dropId) {
        // With the action file off the record carries the running world's ready time.
        auto record = KXSettings::UseActionFile()
                          ? std::make_shared<CollectRentAction>(building, reward)
                          : std::make_shared<CollectRentAction>(building, reward, readyTime);
        record->AddDropData(building, dropId);
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(building, record);
        if (dropId) record->AddPickup(world);
    };
    H::RecordUpgradeComplete = [](Simulation& world, Simulated& building, const RewardPtr& reward,
                                  const std::optional<Identity>& dropId) {
        auto record = std::make_shared<UpgradeCompleteAction>(building, reward);
        record->AddDropData(building, dropId);
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(building, record);
        if (dropId) record->AddPickup(world);
    };
    H::SaveUpgradeRush = [](Simulation& world, Simulated& building, const CostPtr& cost,
                            int32_t level) {
        Game* game = world.game;
        if (!game) return;
        const bool paid = cost && game->resourceManager && game->resourceManager->CanPay(cost);
        if (paid) game->resourceManager->Spend(cost, *game);
        const Identity id = building.Id();
        game->LockedGameStateChange([&](const DictPtr& gameState) {
            if (DictPtr entry = RecordFields::SavedBuilding(gameState, id)) {
                entry->Remove("upgrade_finish_time");
                entry->Set("upgrade_level", level);
            }
            if (paid) ResourceManager::ApplyCostToGameState(cost, gameState);
        });
    };
    H::RecordMove = [](Simulation& world, Simulated& building, const H::ResidentList& residents) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(building,
                                           std::make_shared<MoveAction>(building, residents));
    };
    H::RecordCraftComplete = [](Simulation& world, Simulated& building, int32_t slot,
                                const RewardPtr& reward) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                building, std::make_shared<CraftCompleteAction>(building.Id(), reward, slot));
    };
    H::RecordCraftCollect = [](Simulation& world, Simulated& building, const RewardPtr& reward,
                               const std::optional<Identity>& dropId) {
        auto record = std::make_shared<CraftCollectAction>(building.Id(), reward);
        record->AddDropData(building, dropId);
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(building, record);
        if (dropId) record->AddPickup(world);
    };
    H::RecordRushCraft = [](Simulation& world, Simulated& building, int32_t slot,
                            const CostPtr& cost, uint64_t readyTime, const RewardPtr& reward) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                building,
                std::make_shared<RushCraftAction>(building.Id(), slot, cost, readyTime, reward));
    };
    H::RecordRushRent = [](Simulation& world, Simulated& building, const CostPtr& cost,
                           uint64_t readyTime) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                building, std::make_shared<RushRentAction>(building.Id(), cost, readyTime));
    };
    H::RecordCompleteDebris = [](Simulation& world, Simulated& debris, const RewardPtr& reward,
                                 const std::optional<Identity>& dropId) {
        auto record = std::make_shared<DebrisCompleteAction>(debris.Id(), reward);
        record->AddDropData(debris, dropId);
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(debris, record);
        if (dropId) record->AddPickup(world);
    };
    H::RecordRushDebris = [](Simulation& world, Simulated& debris, const CostPtr& cost,
                             uint64_t readyTime) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                debris, std::make_shared<RushDebrisAction>(debris.Id(), cost, readyTime));
    };
    H::FreePlacement = [](Simulation& world) {
        return world.TheDebugManager() && world.TheDebugManager()->debugPlaceObjects;
    };
    H::PostToMailbox = [](Session& session, const std::string& key, Value value,
                          bool warnDuplicate) {
        session.AddAsyncResponse(key, std::move(value), warnDuplicate);
    };
    H::TaskDisplayState = [](Simulation& world, const Simulated& building,
                             const std::string& returnState) -> std::optional<std::string> {
        if (!world.game || !world.game->taskManager) return std::nullopt;
        TaskPtr task;
        std::optional<std::string> state =
            world.game->taskManager->GetActiveDisplayStateForTarget(building.Id(), task);
        if (!task || !task->m_bAtTarget || !state || state->empty()) return std::nullopt;
        task->m_sTargetPrevDisplayState = returnState;
        return state;
    };
    H::BrowseRecipesTransition = [](Simulated& building) {
        return std::make_shared<Session::BrowseRecipesTransition>(building);
    };
    H::VendingTransition = [](Simulated& building) {
        return std::make_shared<Session::VendingTransition>(building);
    };

    using B = BehaviourHooks;
    B::StashControl = [](Simulated& building, bool enabled, std::string error) {
        return std::make_shared<Session::StashControl>(building, enabled, std::move(error));
    };
    B::SellControl = [](Simulated& building, bool enabled, std::string error) {
        return std::make_shared<Session::SellControl>(building, enabled, std::move(error));
    };
    B::AcceptPlacementControl = [] { return std::make_shared<Session::AcceptPlacementControl>(); };
    B::RotateControl = [](Simulated& building, bool enabled, Simulation* world) {
        return std::make_shared<Session::RotateControl>(building, enabled, world);
    };
    B::RejectControl = [] { return std::make_shared<Session::RejectControl>(); };
    B::ClearDebrisControl = [](Simulated& debris) {
        return std::make_shared<Session::ClearDebrisControl>(debris);
    };
    B::NewBuildingRecord = [](Simulated& building, const CostPtr& cost) {
        return std::make_shared<NewBuildingAction>(building, cost);
    };
    B::RushBuildRecord = [](Simulated& building, const CostPtr& cost, uint64_t readyTime) {
        return std::make_shared<RushBuildAction>(building.Id(), cost, readyTime);
    };
    H::HasActiveTasks = [](Simulation& world, int32_t did, const std::optional<Identity>& id,
                           bool includeReady) {
        return world.game && world.game->taskManager &&
               !world.game->taskManager->GetActiveTasksForSimulated(did, id, includeReady).empty();
    };
}

// What the world behaviours ask of the game hub and the economy managers. The play
// modes' controls, the timebar group and the building records are installed with those
// pieces.
// A building paying a resident's match bonus records it as the resident's own collection does.
void InstallResidentFeedingHooks() {
    BehaviourHooks::RecordBuildingMatchBonus = &GameResidentRecords::CollectMatchBonus;
}

void InstallBehaviourHooks() {
    using H = BehaviourHooks;
    H::CheckFeature = [](Simulation& world, std::string_view feature) {
        FeatureManager* manager = world.featureManager;
        if (!manager && world.game) manager = world.game->featureManager.get();
        return manager && manager->CheckFeature(feature);
    };
    H::GetInitialSlots = [](Simulation& world, int32_t did) {
        return world.craftManager ? world.craftManager->GetInitialSlots(did) : -1;
    };
    H::Crafting = [](Simulation& world, const Identity& building) {
        return world.craftManager && world.craftManager->Crafting(building);
    };
    H::CraftInSlot = [](Simulation& world, const Identity& building,
                        int32_t slot) -> std::optional<H::SlotCraft> {
        if (!world.craftManager) return std::nullopt;
        const CraftingInstancePtr craft = world.craftManager->GetCraftingInstance(building, slot);
        if (!craft) return std::nullopt;
        H::SlotCraft found;
        found.recipeId = craft->recipeId;
        found.readyTime = craft->readyTimeUtc;
        found.reward = craft->reward;
        if (world.craftManager->ContainsRecipe(craft->recipeId)) {
            const CraftingRecipe& recipe = *world.craftManager->GetRecipeById(craft->recipeId);
            found.hasRecipe = true;
            found.craftTime = recipe.craftTime;
            found.rushCost = recipe.rushCost;
            found.readySoundImmediate = recipe.readySoundImmediate;
            found.readySoundBeat = recipe.readySoundBeat;
            found.beatLength = recipe.beatLength;
        }
        return found;
    };
    H::RemoveCraft = [](Simulation& world, const Identity& building, int32_t slot) {
        if (world.craftManager) world.craftManager->RemoveCraftingInstance(building, slot);
    };
    H::RecipeName = [](Simulation& world, int32_t did) -> std::optional<std::string> {
        if (!world.craftManager || !world.craftManager->ContainsRecipe(did)) return std::nullopt;
        return world.craftManager->GetRecipeById(did)->recipeName.value_or("");
    };
    H::MatchBonusSourcesForTarget = [](Simulation& world, const Identity& building) {
        return world.game && world.game->taskManager
                   ? world.game->taskManager->GetActiveSourcesWithMatchBonusForTarget(world,
                                                                                      building)
                   : std::vector<int32_t>{};
    };
    H::SetSelected = [](Simulation& world, Simulated* selected) {
        if (world.game) world.game->selected = selected;
    };
    H::WorldOf = [](Session& session) -> Simulation* {
        return session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
    };
    H::CancelNotification = [](Simulation& world, const std::string& label) {
        if (world.game && world.game->notificationManager)
            world.game->notificationManager->CancelNotification(label);
    };
    H::CameraBillboard = &KXCamera::BillboardDefinition;
    H::EndConstructionLook = [](IDisplayController& display) {
        // A picture drawn without an alpha texture loses the construction tint.
        if (platform::Transform* node = display.Transform())
            if (auto renderer = node->sceneObject()->GetComponent<platform::MeshRenderer>())
                if (auto material = renderer->sharedMaterial();
                    material && !material->HasProperty("_AlphaTex"))
                    display.SetColor(platform::Color(1, 1, 1, 1));
        if (dynamic_cast<BasicSprite*>(&display)) display.SetMaskPercentage(0.0f);
    };
    // The bars belong to the screen builder's pool; the group only opens them.
    H::OpenSelectedTimebar = [](Session& session) {
        Session::TimebarGroup().ActivateOnSelected(session);
    };
    H::AddSwarmResident = [](const std::shared_ptr<ResidentEntity>& resident) {
        SwarmManager::Instance()->AddResident(resident);
    };
}

// The treasure spawners' session and the records' spawners.
void InstallTreasureHooks() {
    using S = TreasureSessionHooks;
    S::Take = [](Session& session, const std::string& key) {
        return session.CheckAsyncRequest(key);
    };
    S::InFriendsGame = [](Session& session) { return session.InFriendsGame; };

    using R = TreasureRecordHooks;
    R::Placed = [](Game& game, const EntityPtr& chest, const std::string& persistName) {
        const auto treasure = chest->GetDecorator<TreasureEntity>();
        if (!treasure->TreasureTiming() && game.treasureManager)
            treasure->SetTreasureTiming(game.treasureManager->FindTreasureSpawner(persistName));
        if (const auto spawner = treasure->TreasureTiming()) spawner->MarkComplete();
    };
    R::Collected = [](const EntityPtr& chest) {
        if (const auto spawner = chest->GetDecorator<TreasureEntity>()->TreasureTiming())
            spawner->MarkCollected();
    };
    R::ResetSpawner = [](Game& game, const std::string& persistName, uint64_t time) {
        const auto spawner =
            game.treasureManager ? game.treasureManager->FindTreasureSpawner(persistName) : nullptr;
        if (!spawner) {
            MVUtils::WarningLog(
                Value("TreasureCooldownAction: no treasure spawner " + persistName));
            return;
        }
        spawner->Reset(time);
    };
    R::LoadTreasure = &Simulated::Treasure::Load;
}
}  // namespace

void InstallLayerHooks() {
    LogDumpSender::Install();
    MVUtils::SetSessionGameReader(
        [](Session* session) { return MVUtils::GetGameJsonFile(session->ThePlayer().get()); });
    CommonUtils::ReadResolutionFactor = [] { return GUIView::ResolutionScaleFactor(); };
    CommonUtils::ResetResolutionFactor = [] { GUIView::ResetResolutionFactor(); };
    CommonUtils::ResizeOpenGuiViews = [] { GUIView::ResizeOpenViews(); };
    KXUIBuilder::CameraEventHandler = [](Session& session, KXGUIEvent& event) {
        if (session.TheCamera != nullptr) session.TheCamera->HandleGUIEvent(event);
    };
    RegisterKindStates();
    RegisterDisplayPrototypes();
    RegisterResourceSideEffects();
    InstallRecordHooks();
    InstallConditionQueries();
    InstallQuestLayerHooks();
    InstallTaskQuestQueries();
    RegisterCraftRecords();
    TaskRecords::Register();
    InstallItemDropHooks();
    InstallEconomyRegistries();
    InstallPresentationRegistries();
    InstallSessionRegistries();
    InstallGuidanceRegistries();
    InstallScreenRegistries();
    CirrantCommunityEventManager::SetSignatureHandler([](bool valid) {
        if (KXUpsightADManager* manager = KXUpsightADManager::Instance())
            manager->SignatureValidated(valid);
    });
    InstallRecordReaders();
    InstallBuildingHooks();
    InstallBehaviourHooks();
    InstallResidentFeedingHooks();
    InstallQuestSessionActionHooks();
    InstallFeatureLockHooks();
    InstallScreenHooks();
    InstallTreasureHooks();
}

}  // namespace town

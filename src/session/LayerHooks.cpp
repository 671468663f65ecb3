#include "session/LayerHooks.h"

#include <memory>
#include <optional>
#include <string>

#include "backend/BackendServices.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantValue.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/EconomyServices.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/paytables/Paytable.h"
#include "economy/paytables/PaytableManager.h"
#include "economy/rewards/RewardManager.h"
#include "economy/swarm/SwarmManager.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskStateAccess.h"
#include "economy/treasure/FriendTreasureTally.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/wishes/WishTableManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/CollectMatchBonusAction.h"
#include "gamestate/actions/EarnMatchBonusAction.h"
#include "gamestate/actions/FailWishAction.h"
#include "gamestate/actions/FeedUnitAction.h"
#include "gamestate/actions/HideWandererAction.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gamestate/actions/NewWishAction.h"
#include "gamestate/actions/RushHungerAction.h"
#include "gamestate/actions/TapWandererAction.h"
#include "gamestate/actions/TreasureCollectAction.h"
#include "gamestate/actions/TreasureStateEntry.h"
#include "gamestate/actions/TreasureUncoverAction.h"
#include "gamestate/actions/WandererRecords.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/ScreenServices.h"
#include "gui/toolkit/ToolkitServices.h"
#include "guidance/GuidanceServices.h"
#include "guidance/RestrictInteraction.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "presentation/PresentationServices.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventManager.h"
#include "quests/QuestServices.h"
#include "services/ads/AdServices.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/KXJTCirrant.h"
#include "session/Session.h"
#include "session/SessionServices.h"
#include "session/modes/ShowTreasureRewardTransition.h"
#include "session/modes/UnitBusyTransition.h"
#include "session/modes/UnitIdleTransition.h"
#include "world/behaviours/BehaviourServices.h"
#include "world/behaviours/ResidentHooks.h"
#include "world/behaviours/SimulatedWanderer.h"
#include "world/behaviours/TreasureHooks.h"
#include "world/behaviours/WandererHooks.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

namespace {

// What the resident wish, feeding and match-bonus states ask of the layers above them.
void InstallResidentFeedingHooks() {
    using F = ResidentHooks;
    // Records go to the world's change callback; a bare world records nothing.
    auto submit = [](Simulation& world, Simulated& resident,
                     const std::shared_ptr<PersistedSimulatedAction>& record) {
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(resident, record);
    };
    F::RecordNewWish = [submit](Simulation& world, Simulated& resident, int32_t wish,
                                std::optional<int32_t> previous, uint64_t expiresAt) {
        submit(world, resident,
               std::make_shared<NewWishAction>(resident.Id(), wish, previous, expiresAt));
    };
    F::RecordFailWish = [submit](Simulation& world, Simulated& resident) {
        submit(world, resident, std::make_shared<FailWishAction>(resident));
    };
    F::RecordFeedUnit = [submit](Simulation& world, Simulated& resident, uint64_t period,
                                 int32_t food, std::optional<int32_t> previous,
                                 const RewardPtr& reward, const std::optional<Identity>& dropId) {
        auto record = std::make_shared<FeedUnitAction>(resident, period, food, previous, reward);
        record->AddDropData(resident, dropId);
        submit(world, resident, record);
        if (reward && dropId) record->AddPickup(world);
    };
    F::RecordEarnMatchBonus = [submit](Simulation& world, Simulated& resident,
                                       const RewardPtr& bonus) {
        submit(world, resident, std::make_shared<EarnMatchBonusAction>(resident.Id(), bonus));
    };
    // The drop data are those of the object the bonus dropped from.
    const auto collectBonus = [submit](Simulation& world, Simulated& resident,
                                       const Simulated& dropSource, const RewardPtr& bonus,
                                       const std::optional<Identity>& dropId) {
        auto record = std::make_shared<CollectMatchBonusAction>(resident.Id(), bonus);
        record->AddDropData(dropSource, dropId);
        submit(world, resident, record);
        if (dropId) record->AddPickup(world);
    };
    F::RecordCollectMatchBonus = [collectBonus](Simulation& world, Simulated& resident,
                                                const RewardPtr& bonus,
                                                const std::optional<Identity>& dropId) {
        collectBonus(world, resident, resident, bonus, dropId);
    };
    F::RecordRushHunger = [submit](Simulation& world, Simulated& resident, const CostPtr& cost,
                                   uint64_t hungryAt) {
        submit(world, resident, std::make_shared<RushHungerAction>(resident.Id(), cost, hungryAt));
    };
    F::SpinBonusPaytables = [](Simulation& world, const ResidentEntity& resident,
                               int32_t fedId) -> RewardPtr {
        RewardPtr reward;
        if (const auto paytables = resident.BonusPaytables()) {
            for (const PaytablePtr& paytable : *paytables) {
                if (!paytable) continue;
                reward = Reward::Sum(paytable->Spin(fedId, world, Paytable::CONSOLATION_REWARD()),
                                     reward);
            }
        }
        return reward;
    };
    F::ReserveRecipe = [](Simulation& world, int32_t recipe) {
        if (world.craftManager) world.craftManager->ReserveRecipe(recipe);
    };
    F::UnlockedProducts = [](Simulation& world) -> std::span<const int32_t> {
        if (!world.craftManager) return {};
        return world.craftManager->UnlockedProductsDeepSorted();
    };
    F::LogCharacterFeed = [](Simulation& world, Simulated& resident, int32_t food,
                             const RewardPtr& reward) {
        if (!world.game) return;
        auto entity = resident.GetEntity<ResidentEntity>();
        AnalyticsWrapper::Character character;
        character.name = entity->Name().value_or("");
        character.did = entity->DefinitionId();
        character.wishId = entity->HungerResourceId();
        character.hungryAt = entity->HungryAt();
        std::optional<int32_t> costumeDid = entity->CostumeDID();
        if (!costumeDid) costumeDid = entity->DefaultCostumeDID();
        if (costumeDid && world.game->costumeManager) {
            if (auto costume = world.game->costumeManager->GetCostume(*costumeDid))
                character.costume =
                    AnalyticsWrapper::Character::Costume{costume->m_sName, *costumeDid};
        }
        std::string foodName;
        if (world.resourceManager) {
            const auto& table = world.resourceManager->Resources();
            if (auto found = table.find(food); found != table.end() && found->second)
                foodName = found->second->Name();
        }
        AnalyticsWrapper::LogCharacterFeed(*world.game, character, food, foodName, reward,
                                           MVUtils::EpochTime());
    };
    F::LogBonusChest = [](Simulation& world, Simulated& resident, const RewardPtr& bonus) {
        if (world.game)
            AnalyticsWrapper::LogBonusChest(*world.game, resident.Entity()->Name().value_or(""),
                                            bonus);
    };
    F::AddFoodToCharacter = [](int32_t amount, int32_t residentDid) {
        KXJTCirrant::AddFoodToCharacter(std::make_shared<CirrantValue>(amount),
                                        std::make_shared<CirrantValue>(residentDid), -1, nullptr);
    };
}

// What the resident states ask of the task, paytable, wish-table, costume and crowd managers,
// the mailbox and the play modes' resident windows.
void InstallResidentHooks() {
    using R = ResidentHooks;
    R::FirstActiveTaskType = [](Simulation& world, int32_t did,
                                const Identity& id) -> std::optional<int32_t> {
        if (!world.game || !world.game->taskManager) return std::nullopt;
        const auto tasks = world.game->taskManager->GetActiveTasksForSimulated(did, id, true);
        if (tasks.empty() || !tasks.front() || !tasks.front()->m_pTaskData) return std::nullopt;
        return static_cast<int32_t>(tasks.front()->m_pTaskData->m_eTaskType());
    };
    R::BonusPaytables = [](Simulation& world, const ListPtr& ids, bool join) {
        auto paytables = std::make_shared<R::PaytableArray>();
        PaytableManager* manager = world.game ? world.game->paytableManager.get() : nullptr;
        if (!manager || !ids) return paytables;
        PaytablePtr joined;
        for (const Value& id : *ids) {
            PaytablePtr paytable = manager->Get(static_cast<uint32_t>(id.NumberAsDouble()));
            if (!join)
                paytables->push_back(paytable);
            else if (paytable)
                joined = paytable->Join(joined);
        }
        if (join && joined) {
            joined->Normalize();
            paytables->push_back(joined);
        }
        return paytables;
    };
    R::GetWishTable = [](Simulation& world, int32_t did) -> R::WishTablePtr {
        return world.game && world.game->wishTableManager
                   ? world.game->wishTableManager->GetWishTable(did)
                   : nullptr;
    };
    R::Costumes = [](Simulation& world) -> const CostumeManager* {
        return world.game ? world.game->costumeManager.get() : nullptr;
    };
    R::PaytablesPay = [](const R::PaytableArray& paytables, int32_t wager) {
        bool pays = false;
        for (const PaytablePtr& paytable : paytables) {
            if (!paytable) continue;
            pays = paytable->CanWager(static_cast<uint32_t>(wager)) || pays;
            paytable->ValidateProbabilities();
        }
        return pays;
    };
    R::StoreResident = [](Simulation& world, const std::shared_ptr<ResidentEntity>& resident) {
        SwarmManager::Instance()->StoreResident(world, resident);
    };
    R::InTask = [](Simulation& world, Simulated& resident) {
        return world.game && world.game->taskManager &&
               world.game->taskManager->GetTaskingStateForSimulated(
                   &world, resident.Entity()->DefinitionId(), resident.Id(), &resident) !=
                   TaskManager::_eBlueprintTaskingState::eNone;
    };
    R::UnitTransition = [](Simulated& resident,
                           bool busy) -> std::shared_ptr<BaseTransitionBinding> {
        if (busy) return std::make_shared<Session::UnitBusyTransition>(resident);
        return std::make_shared<Session::UnitIdleTransition>(resident);
    };
    R::TakeFromMailbox = [](Session& session, const std::string& key) {
        session.CheckAsyncRequest(key);
    };
    ResidentTaskAccess::Install(std::make_unique<TaskStateAccess>());
}

// The wanderer loader for the records, and the wanderer states' records.
void InstallWandererHooks() {
    WandererRecords::LoadWanderer = &Simulated::Wanderer::Load;
    WandererRecords::AddWandererToGameState = &Simulated::Wanderer::AddWandererToGameState;
    // Records go to the world's change callback; a bare world records nothing.
    WandererHooks::RecordTapWanderer = [](Simulation& world, Simulated& wanderer) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(wanderer, std::make_shared<TapWandererAction>(wanderer));
    };
    WandererHooks::RecordHideWanderer = [](Simulation& world, Simulated& wanderer,
                                           uint64_t hideExpiresAt) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                wanderer, std::make_shared<HideWandererAction>(wanderer, hideExpiresAt));
    };
}

// The chest behaviour's records.
void InstallTreasureHooks() {
    using H = TreasureHooks;
    H::GenerateDropsAt = [](const RewardPtr& reward, Simulation& world, platform::Vector3 at,
                            uint64_t now) -> RewardDropService::DropIds {
        auto results = RewardManager::GenerateRewardDrops(reward, world, at, now, false);
        if (!results) return std::nullopt;
        return results->dropIdentities;
    };
    H::RecordUncover = [](Simulation& world, Simulated& chest, uint64_t completionTime) {
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                chest, std::make_shared<TreasureUncoverAction>(chest.Id(), completionTime));
    };
    H::Collected = [](Simulation& world, Simulated& chest, const RewardPtr& reward,
                      const std::optional<Identity>& dropId) {
        const auto spawner = chest.GetEntity<TreasureEntity>()->TreasureTiming();
        if (spawner) spawner->MarkCollected();
        if (world.analytics) world.analytics->LogChestPickup(chest.Entity()->DefinitionId());
        if (world.game)
            AnalyticsWrapper::LogChestPickup(*world.game, chest.Entity()->DefinitionId(), reward);
        auto record = std::make_shared<TreasureCollectAction>(
            chest.Id(), reward,
            spawner ? spawner->PersistName() : TreasureStateEntry::DEFAULT_SPAWNER,
            spawner ? spawner->TimeToTreasure() : std::nullopt);
        record->AddDropData(chest, dropId);
        if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(chest, record);
        if (dropId) record->AddPickup(world);
    };
    H::CollectedInFriendTown = [](Simulation& world, Simulated& chest, const RewardPtr& reward) {
        FriendTreasureTally::Claim(Cirrant::Player().get(), reward);
        if (world.game)
            AnalyticsWrapper::LogWendleChestPickup(*world.game, chest.Entity()->DefinitionId(),
                                                   reward);
    };
    H::ShowRewardTransition = [](Simulated& chest) -> std::shared_ptr<BaseTransitionBinding> {
        return std::make_shared<Session::ShowTreasureRewardTransition>(chest);
    };
}
}  // namespace

void InstallLayerHooks() {
    InstallBackendRegistries();
    InstallToolkitRegistries();
    InstallBehaviourRegistries();
    InstallEconomyRegistries();
    InstallPresentationRegistries();
    InstallSessionRegistries();
    InstallGuidanceRegistries();
    InstallScreenRegistries();
    InstallAdRegistries();
    InstallQuestRegistries();
    InstallResidentHooks();
    InstallResidentFeedingHooks();
    InstallWandererHooks();
    InstallTreasureHooks();
}

}  // namespace town

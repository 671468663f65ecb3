// The quest manager's activation at load and the start of one quest, with the feature,
// building, costume and resident unlocks both apply.
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/BuildingUnlocksAction.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "gamestate/actions/UnlockCostumeAction.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/ConditionState.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestAnalytics.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/grid/Terrain.h"
#include "world/simulation/ReevaluateTrigger.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

// Used only by PaidTutorialItemOnlyInInventory, which looks for this did first in the town and
// then in the inventory.
constexpr int32_t kPaidTutorialItem = 9010;

// Gives back a state that already carries the saved progress, so no caller stores or examines one
// before it is hydrated. Every end chunk of a quest is hydrated from the same EndProgress.
std::unique_ptr<ConditionState> HydratedState(const ConditionPtr& condition,
                                              const ConditionalProgress& progress, Game& game) {
    auto state = std::make_unique<ConditionState>(condition);
    state->Hydrate(progress, &game);
    return state;
}

// The simulation's change function: the game's own, or nothing while visiting a friend.
void ChangeGameState(Game& game, const std::shared_ptr<PersistedTriggerableAction>& action) {
    // Both the simulation and its function may be missing; the action then goes to the game
    // directly instead of being dropped.
    if (game.simulation && game.simulation->ModifyGameState)
        game.simulation->ModifyGameState(action);
    else
        game.ModifyGameState(action);
}

void RequestQuestSessionActions(Game& game, const QuestDefinition& definition, const Quest& quest) {
    // Without session actions or a guidance service there is nothing to request, and the quest
    // runs on without guidance.
    if (!definition.SessionActions() || !game.services.guidance) return;
    game.services.guidance->Request(Quest::InstantiateSessionAction(definition.SessionActions()),
                                    quest.TrackerTag());
}

void LogBuildingsUnlocked(Game& game, const std::vector<int32_t>& buildings) {
    if (!game.services.reports) return;
    for (int32_t did : buildings) game.services.reports->LogBuildingUnlocked(did);
}

bool PaidTutorialItemOnlyInInventory(Game& game) {
    // An item standing in the town decides the answer at once: with one placed and another in the
    // inventory the result is still false.
    if (game.simulation &&
        game.simulation->FindSimulated(std::optional<int32_t>(kPaidTutorialItem)))
        return false;
    return game.inventory && game.inventory->HasItem(kPaidTutorialItem);
}

// Unlocks each did not unlocked yet and lists them; a game without the unlock service unlocks
// nothing.
std::vector<int32_t> UnlockMissing(Game& game, const std::vector<int32_t>& dids,
                                   bool (UnlockService::*isUnlocked)(int32_t) const,
                                   void (UnlockService::*unlock)(int32_t)) {
    std::vector<int32_t> unlocked;
    UnlockService* unlocks = game.services.unlocks.get();
    if (!unlocks) return unlocked;
    for (int32_t did : dids) {
        // Testing before unlocking keeps the result to what changed in this call. With dids 1, 2
        // and 3 of which 2 is already unlocked, the list is 1, 3, and the callers that record from
        // it record just those two.
        if ((unlocks->*isUnlocked)(did)) continue;
        (unlocks->*unlock)(did);
        unlocked.push_back(did);
    }
    return unlocked;
}

}  // namespace

void QuestManager::Activate(Game& game) {
    // The flag is raised only on the last line of this method; isActive, raised midway, is the one
    // that opens trigger processing.
    if (activated) return;
    // All records get their condition states before any quest is resumed or started, because the
    // second loop examines them and later passes rely on them. A record without a definition has
    // no conditions to build from and is left as it is.
    for (auto& [did, quest] : questList) {
        const DefinitionPtr definition = GetQuestDefinition(did);
        if (!definition) continue;
        const auto& startChunks = definition->Start().Chunks;
        // Only the first start chunk counts. A definition with no start chunk gets no start state
        // here, and a quest without one is not started below.
        if (!startChunks.empty())
            quest->SetStartConditions(
                HydratedState(startChunks.front().Condition, quest->StartProgress(), game));
        auto& endStates = quest->EndConditions();
        // Cleared first so that the list ends up with exactly one state per end chunk, in chunk
        // order.
        endStates.clear();
        for (const auto& chunk : definition->End().Chunks)
            endStates.push_back(HydratedState(chunk.Condition, quest->EndProgress(), game));
    }

    // Resume or start, over a snapshot: starting a quest routes triggers.
    std::vector<uint32_t> dids;
    dids.reserve(questList.size());
    for (const auto& [did, quest] : questList) dids.push_back(did);
    for (uint32_t did : dids) {
        // Looked up again by did instead of keeping pointers in the snapshot: a record can be
        // replaced while earlier quests start, which would leave an old pointer dangling.
        Quest* quest = GetQuest(did);
        const DefinitionPtr definition = GetQuestDefinition(did);
        if (!quest || !definition || InInactiveMicroEvent(game, did)) continue;
        // Three cases: started and completed is skipped, started but not completed is resumed
        // without being started again, and not started goes on to have its start conditions
        // examined.
        if (quest->StartTime()) {
            if (quest->CompletionTime()) continue;
            RequestQuestSessionActions(game, *definition, *quest);
            // The resumed guidance waits on its start dialog, which is not shown again.
            if (const auto& sequence = definition->Start().DialogSequenceId;
                sequence && game.services.dialogs)
                game.triggerRouter->RouteTrigger(game.services.dialogs->QuestCompleteTrigger(
                                                     *sequence, did, MVUtils::EpochTime()),
                                                 game);
            continue;
        }
        ConditionState* start = quest->StartConditions();
        // Anything but PASS leaves the quest unstarted, to be advanced by later trigger passes.
        if (!start || start->Examine() != ConditionResult::PASS) continue;
        // The order matters: the met ids are recorded while the quest is not yet started,
        // ActivateQuest then stamps the start time, and only after that is the start action built
        // from the record.
        ProgressTowardsStartConditions(*quest, game, start->Dehydrate().MetIds());
        ActivateQuest(*quest, game);
        game.ModifyGameState(std::make_shared<QuestStartAction>(*quest));
    }
    // From here on ProcessTrigger reacts. Triggers routed by the loop above did not advance
    // quests; the completion triggers routed below can.
    isActive = true;

    std::vector<std::string> features;
    std::vector<int32_t> buildings;
    std::vector<int32_t> costumes;
    // Gathers over all completed and running quests, so that features and buildings are each
    // recorded in one action however many quests contributed.
    auto collect = [&](const QuestDefinition& definition) {
        for (auto& name : HandleFeatureUnlocks(game, definition)) features.push_back(name);
        for (int32_t did : HandleBuildingUnlocks(game, definition)) buildings.push_back(did);
        for (int32_t did : HandleCostumeUnlocks(game, definition)) costumes.push_back(did);
    };
    std::vector<TriggerPtr> completionTriggers;
    // A copy, so the walk keeps its footing whatever happens to the live set.
    const DidSet completed = completedDids;
    for (uint32_t did : completed) {
        Quest* quest = GetQuest(did);
        const DefinitionPtr definition = GetQuestDefinition(did);
        if (!quest) continue;
        try {
            // Triggers are only collected here and routed after the loop, so the quest lines count
            // every completed quest before a trigger can complete another. A quest whose trigger
            // cannot be made is logged and still gets its unlocks and its count.
            completionTriggers.push_back(
                QuestCompleteAction(*quest, nullptr, nullptr).CreateTrigger(Dictionary::Create()));
        } catch (const Exception& error) {
            MVUtils::ErrorLog(Value("Quest " + std::to_string(did) +
                                    ": no completion trigger at load: " + error.Message()));
        }
        if (definition) collect(*definition);
        // Rebuilds the line's count from the completed quests: two completed quests of one
        // counting line raise it by 2. This needs the record but no definition here.
        UpdateQuestLineProgress(*quest);
    }
    for (const TriggerPtr& trigger : completionTriggers)
        game.triggerRouter->RouteTrigger(trigger, game);
    // Taken after the completion triggers were routed, so quests they started are included as
    // well.
    const DidSet running = activatedDids;
    for (uint32_t did : running)
        if (const DefinitionPtr definition = GetQuestDefinition(did)) collect(*definition);

    // Empty lists make no record, so a load at which nothing was missing leaves no unlock actions
    // behind.
    if (!features.empty()) ChangeGameState(game, std::make_shared<FeatureUnlocksAction>(features));
    if (!buildings.empty()) {
        ChangeGameState(game, std::make_shared<BuildingUnlocksAction>(buildings));
        LogBuildingsUnlocked(game, buildings);
    }
    for (int32_t costume : costumes) RecordCostumeUnlock(game, costume);

    // The newest auto quest may no longer be possible in this town: it is retired and counts as
    // a completion for pacing.
    if (Quest* last = GetQuest(QuestDefinition::LastAutoQuestId); last && !last->CompletionTime()) {
        const DefinitionPtr definition = GetQuestDefinition(last->Did());
        // Without a definition validity cannot be judged, and the quest is kept.
        if (definition && !AutoQuestDatabase::IsQuestValid(game, *definition)) {
            game.ModifyGameState(std::make_shared<AutoQuestCleanupAction>(*last));
            AutoQuestCompletionBookkeeping(game);
        }
    }
    // Hydrated progress may already satisfy a running quest's end conditions. These passes examine
    // the states once, so such a quest need not wait for the player's next action.
    game.triggerRouter->RouteTrigger(Trigger::Null(), game);
    game.triggerRouter->RouteTrigger(ReevaluateTrigger::CreateTrigger(), game);
    activated = true;
}

void QuestManager::ActivateQuest(Quest& quest, Game& game) {
    const uint32_t did = quest.Did();
    // The start time and the activated set come before everything else, so whatever the unlocks
    // and triggers below set off finds the quest already running.
    quest.Start(MVUtils::EpochTime());
    activatedDids.Add(did);
    const DefinitionPtr definition = GetQuestDefinition(did);
    // A quest without a definition still counts as started; it has nothing to unlock, show or log,
    // and only the reevaluation follows.
    if (!definition) {
        game.triggerRouter->RouteTrigger(ReevaluateTrigger::CreateTrigger(), game);
        return;
    }
    // The returned list is ignored and the definition's full list recorded, unlike in Activate. If
    // it names A and B and A is already available, only B is unlocked but the record names both.
    // Buildings work the same way, in their record and their report.
    if (definition->HasFeatureUnlocks()) {
        HandleFeatureUnlocks(game, *definition);
        game.Record(std::make_shared<FeatureUnlocksAction>(definition->FeatureUnlocks()));
    }
    if (definition->HasBuildingUnlocks()) {
        game.Record(std::make_shared<BuildingUnlocksAction>(definition->BuildingUnlocks()));
        HandleBuildingUnlocks(game, *definition);
        LogBuildingsUnlocked(game, definition->BuildingUnlocks());
    }
    const auto facts = QuestAnalytics::Facts(*this, *definition);
    // An auto quest is logged twice: once as an auto quest with its items, then as a quest like
    // the others.
    if (IsAutoQuestDid(did))
        AnalyticsWrapper::LogAutoQuestStarted(game, facts,
                                              QuestAnalytics::AutoQuestItems(*definition));
    AnalyticsWrapper::LogQuestStarted(game, facts);
    // Queued ahead of the costume dialogs. Since only the head of the queue is released, a start
    // dialog postponed by 5 seconds also holds back a costume entry queued behind it with 0.
    if (definition->Start().DialogSequenceId)
        QueueDialogSequences(definition->DialogPackageDid(), *definition->Start().DialogSequenceId,
                             SummaryRewards(*definition), definition->Start().Postpone, did);
    // Here the returned list does count: a costume unlocked earlier gets neither a record nor a
    // dialog.
    if (definition->HasCostumeUnlocks())
        for (int32_t costume : HandleCostumeUnlocks(game, *definition)) {
            RecordCostumeUnlock(game, costume);
            // For this sequence the package id carries the costume's did, and the quest id is the
            // sequence id itself, so the entry is not taken for one of this quest's dialogs.
            QueueDialogSequences(static_cast<uint32_t>(costume), COSTUME_UNLOCKED_SEQUENCE, {},
                                 0.0f, COSTUME_UNLOCKED_SEQUENCE);
        }
    if (definition->HasResidentUnlocks()) HandleResidentUnlocks(game, *definition);
    RequestQuestSessionActions(game, *definition, quest);
    // Routed last, so conditions are reevaluated with the unlocks and new residents in place.
    game.triggerRouter->RouteTrigger(ReevaluateTrigger::CreateTrigger(), game);
}

// Does not touch the unlock service: Activate and ActivateQuest pass in costumes that
// HandleCostumeUnlocks has just unlocked.
void QuestManager::RecordCostumeUnlock(Game& game, int32_t costume) {
    // A costume the costume manager does not know is still unlocked, without its event.
    if (const auto known =
            game.services.costumes ? game.services.costumes->FindCostume(costume) : std::nullopt)
        AnalyticsWrapper::LogCostumeUnlocked(game, {known->name, costume, known->unitDid});
    ChangeGameState(game, std::make_shared<UnlockCostumeAction>(costume));
}

std::vector<std::string> QuestManager::HandleFeatureUnlocks(Game& game,
                                                            const QuestDefinition& questDef) {
    std::vector<std::string> unlocked;
    for (const std::string& name : questDef.FeatureUnlocks()) {
        UnlockService* unlocks = game.services.unlocks.get();
        // Without an unlock service every name counts as newly unlocked and the side effects below
        // still run, whereas UnlockMissing then reports nothing.
        if (unlocks && unlocks->CheckFeature(name)) continue;
        unlocked.push_back(name);
        if (unlocks) {
            unlocks->UnlockFeature(name);
            unlocks->ActivateFeatureActions(name);
        }
        if (name == "unrestrict_clicks") {
            // A lock lifted before skips the guidance and placement steps, so they run only on the
            // change from locked to unlocked. The name stays in the result either way.
            if (!game.tutorialLocked) continue;
            game.tutorialLocked = false;
            if (game.services.guidance) game.services.guidance->LiftTutorialLock();
            if (PaidTutorialItemOnlyInInventory(game) && game.services.placements)
                game.services.placements->RequestPlacement(
                    "end_tutorial_paymium_item_in_inventory");
        } else if (name == "purchase_expansions" || name == "purchase_expansions_boardwalk") {
            if (game.terrain)
                game.terrain->UpdateRealtySigns(
                    game.entities ? game.entities->GetDisplayControllerManager() : nullptr,
                    BillboardCallback(game), game);
        }
    }
    return unlocked;
}

const BillboardDelegate& QuestManager::BillboardCallback(Game& game) {
    // Static because a reference is returned; a local delegate would be gone by the time the
    // caller used it.
    static const BillboardDelegate none;
    return game.services.buildingLooks ? game.services.buildingLooks->CameraBillboard() : none;
}

std::vector<int32_t> QuestManager::HandleBuildingUnlocks(Game& game,
                                                         const QuestDefinition& questDef) {
    return UnlockMissing(game, questDef.BuildingUnlocks(), &UnlockService::IsBuildingUnlocked,
                         &UnlockService::UnlockBuilding);
}

std::vector<int32_t> QuestManager::HandleCostumeUnlocks(Game& game,
                                                        const QuestDefinition& questDef) {
    return UnlockMissing(game, questDef.CostumeUnlocks(), &UnlockService::IsCostumeUnlocked,
                         &UnlockService::UnlockCostume);
}

void QuestManager::HandleResidentUnlocks(Game& game, const QuestDefinition& questDef) {
    if (!game.simulation) return;
    Simulation& simulation = *game.simulation;
    for (int32_t buildingDid : questDef.ResidentUnlocks()) {
        Simulated* building =
            simulation.FindSimulated(std::optional<int32_t>(buildingDid), EntityType::BUILDING);
        auto entity = building ? building->GetEntity<BuildingEntity>() : nullptr;
        // A match that has no building entity is treated like a building that was not found, and
        // the remaining buildings are still handled.
        if (!entity) {
            MVUtils::WarningLog(Value("Quest " + std::to_string(questDef.Did()) +
                                      ": resident unlock building " + std::to_string(buildingDid) +
                                      " is not in the town"));
            continue;
        }
        const ListPtr residents = entity->ResidentDids();
        if (!residents) continue;
        for (const Value& value : *residents) {
            const int32_t residentDid = value.AsInt32();
            // The search covers the whole town, not just this building: a resident living
            // elsewhere is neither moved nor added twice.
            if (simulation.FindSimulated(std::optional<int32_t>(residentDid), EntityType::RESIDENT))
                continue;
            Simulated* resident = Simulated::Building::TryAddResident(simulation, *building,
                                                                      residentDid, std::nullopt);
            // When no resident could be added, the saved game and the playtime stay untouched, so
            // the saved game lists no resident the town lacks.
            if (!resident) continue;
            // Read once, so the saved resident and the playtime update carry the same time.
            const uint64_t now = MVUtils::EpochTime();
            Simulated::Building::AddResidentToGameState(game.gameState, resident->Id(), residentDid,
                                                        building->Id(), now);
            if (game.playtimeRegistrar) game.playtimeRegistrar->UpdatePlaytime(now);
        }
    }
}

}  // namespace town

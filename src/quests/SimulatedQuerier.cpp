/*
 * Answers a quest condition by looking at the present game instead of at the trigger. FromDict
 * picks one finder and registers the properties to test. MatchAmount builds a fresh query
 * dictionary from what the finder reports and hands it to the base matcher, and the callbacks
 * registered here read their values back out of that dictionary. A value must therefore be set
 * under its key before the base call. World objects are tried one at a time, then once more as a
 * bare count that can include stored items.
 */
#include "quests/SimulatedQuerier.h"

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// A building still under construction: not activated yet.
bool UnfinishedBuilding(const Simulated& simulated) {
    // Compares against the whole mask, so an entity with just some of the bits of BUILDING does
    // not pass.
    if ((simulated.Entity()->AllTypes() & EntityType::BUILDING) != EntityType::BUILDING)
        return false;
    // A building without this decorator counts as finished.
    return simulated.HasEntity<ActivatableDecorator>() &&
           simulated.GetEntity<ActivatableDecorator>()->Activated() == 0;
}

std::shared_ptr<Simulated> Candidate(const DictPtr& query) {
    const Value* candidate = query->Find(SimulatedQuerier::SIMULATED_CANDIDATE);
    return candidate ? candidate->AsObject<Simulated>() : nullptr;
}

// A missing or non-numeric amount gives 0 without a comparison. An "instance_count" property in a
// task query ends here, because that query carries a task count alone.
uint32_t NumericMatch(const MatchableProperty& property, const DictPtr& query, const char* key) {
    const Value* amount = query->Find(key);
    if (!amount || !amount->IsNumber()) return 0;
    return Matcher::CompareOperandRangesToAmount(property.Target(),
                                                 static_cast<int64_t>(amount->NumberAsDouble()));
}

}  // namespace

std::vector<Simulated*> SimulatedQuerier::InstanceFinder::FindCandidatesToQuery(Game& game) const {
    if (!game.simulation) return {};
    Simulated* simulated = game.simulation->FindSimulated(id);
    if (!simulated || !simulated->SimulatedQueryable()) return {};
    if (m_bOnlyCompleteBuildings && UnfinishedBuilding(*simulated)) return {};
    return {simulated};
}

int32_t SimulatedQuerier::InstanceFinder::GetNumInventoryItems(Game& game) const {
    return game.inventory ? game.inventory->GetNumItems(id) : 0;
}

std::vector<Simulated*> SimulatedQuerier::TypeFinder::FindCandidatesToQuery(Game& game) const {
    if (!game.simulation) return {};
    std::vector<Simulated*> candidates = game.simulation->FindAllSimulateds(definitionId, {});
    if (m_bOnlyCompleteBuildings)
        std::erase_if(candidates,
                      [](Simulated* simulated) { return UnfinishedBuilding(*simulated); });
    return candidates;
}

int32_t SimulatedQuerier::TypeFinder::GetNumInventoryItems(Game& game) const {
    return game.inventory ? game.inventory->GetNumItems(std::optional<int32_t>(definitionId)) : 0;
}

std::unique_ptr<SimulatedQuerier> SimulatedQuerier::FromDict(const DictPtr& dict) {
    auto querier = std::make_unique<SimulatedQuerier>();
    // Captured by the callbacks below; the object stays at this address when the unique_ptr is
    // returned.
    SimulatedQuerier* self = querier.get();
    querier->m_bIncludeInventory = MVUtils::TryLoadInt(dict, INCLUDE_INVENTORY) == 1;
    // Must be read before the finders are made, since their constructors copy the flag.
    querier->buildingComplete =
        dict->ContainsKey(BUILDING_COMPLETE) && MVUtils::LoadBool(dict, BUILDING_COMPLETE);
    if (dict->ContainsKey(INSTANCE_ID)) {
        querier->simFinder = std::make_unique<InstanceFinder>(
            Identity(MVUtils::LoadString(dict, INSTANCE_ID).value_or("")),
            querier->buildingComplete);
    } else if (dict->ContainsKey(DEFINITION_ID)) {
        querier->simFinder = std::make_unique<TypeFinder>(MVUtils::LoadInt(dict, DEFINITION_ID),
                                                          querier->buildingComplete);
    } else if (dict->ContainsKey(TASK_ID)) {
        querier->taskFinder = std::make_unique<TaskFinder>(MVUtils::LoadInt(dict, TASK_ID));
    } else if (dict->ContainsKey(RESOURCE_ID)) {
        querier->resourceFinder =
            std::make_unique<ResourceFinder>(MVUtils::LoadInt(dict, RESOURCE_ID));
    } else {
        MVUtils::ErrorLog(TextFormat::Format(
            "Not enough information to find a simulated to query. Requires either '{0}' or '{1}' "
            "or '{2}'\nData={3}",
            INSTANCE_ID, DEFINITION_ID, TASK_ID, MVUtils::DebugDictToString(dict)));
    }
    querier->RegisterNumericProperty(INSTANCE_COUNT, dict,
                                     [self](const MatchableProperty& property, const DictPtr& query,
                                            Game*) { return self->MatchCount(property, query); });
    auto taskCount = [self](const MatchableProperty& property, const DictPtr& query, Game*) {
        return self->MatchTaskCount(property, query);
    };
    // A task query that names no count still needs something to test, so a target of 1 is
    // registered for it with the same callback. MatchAmount supplies 1 for a task that counts as
    // active and 0 otherwise. Object and resource queries get no such implied property.
    if (!querier->RegisterNumericProperty(TASK_COUNT, dict, taskCount) && querier->taskFinder) {
        auto implicitCount = Dictionary::Create();
        implicitCount->Set(TASK_COUNT, 1);
        querier->RegisterProperty(TASK_COUNT, implicitCount, taskCount);
    }
    querier->collectReady = MVUtils::TryLoadInt(dict, COLLECT_READY) == 1;
    // The nested dictionary becomes a resource matcher of its own, which MatchCraftReward runs on
    // a building's rewards; without the key it stays null. A nested "balance" or "delta" that
    // lacks "resource_id" throws out of this call.
    if (querier->RegisterProperty(
            CRAFT_REWARD, dict, [self](const MatchableProperty&, const DictPtr& query, Game* game) {
                return self->MatchCraftReward(query, game);
            }))
        querier->resourceSubMatcher =
            ResourceMatcher::FromDict(MVUtils::LoadDict(dict, CRAFT_REWARD));
    querier->RegisterNumericProperty(
        COSTUME_ID, dict, [self](const MatchableProperty& property, const DictPtr& query, Game*) {
            return self->MatchCostume(property, query);
        });
    return querier;
}

uint32_t SimulatedQuerier::MatchCount(const MatchableProperty& property,
                                      const DictPtr& query) const {
    return NumericMatch(property, query, INSTANCE_COUNT);
}

uint32_t SimulatedQuerier::MatchTaskCount(const MatchableProperty& property,
                                          const DictPtr& query) const {
    return NumericMatch(property, query, TASK_COUNT);
}

uint32_t SimulatedQuerier::MatchCostume(const MatchableProperty& property,
                                        const DictPtr& query) const {
    const std::shared_ptr<Simulated> candidate = Candidate(query);
    // Asked before GetEntity, which would give a candidate without one a resident decorator.
    if (!candidate || !candidate->HasEntity<ResidentEntity>()) return 0;
    const std::optional<int32_t> costume = candidate->GetEntity<ResidentEntity>()->CostumeDID();
    // No costume is no match; it is not compared as costume 0.
    if (!costume) return 0;
    return CompareOperandRangesToAmount(property.Target(), *costume);
}

uint32_t SimulatedQuerier::MatchCraftReward(const DictPtr& query, Game* game) const {
    const std::shared_ptr<Simulated> candidate = Candidate(query);
    if (!candidate || !resourceSubMatcher || !candidate->HasEntity<BuildingEntity>()) return 0;
    const RewardPtr rewards = candidate->GetEntity<BuildingEntity>()->CraftRewards();
    if (!rewards) return 0;
    // The rewards are written in the form of trigger data, so the sub-matcher can read them
    // exactly as it reads the data of a real trigger.
    auto data = Dictionary::Create();
    rewards->AddDataToTrigger(data);
    return resourceSubMatcher->MatchAmount(game, data);
}

uint32_t SimulatedQuerier::MatchAmount(Game* game, const DictPtr& /*data*/) const {
    if (!game || !HasFinder()) return 0;
    auto query = Dictionary::Create();
    if (taskFinder) {
        // Set first, so that an undefined, inactive or not yet ready task is compared as a real 0
        // instead of failing on a missing key.
        query->Set(TASK_COUNT, 0);
        const int32_t did = taskFinder->definitionId;
        const TaskService* tasks = game->services.tasks.get();
        const bool defined = tasks && tasks->TaskName(did);
        const std::optional<uint64_t> timeLeft =
            defined ? tasks->ActiveTaskTimeLeft(did) : std::nullopt;
        // With "ready_to_collect" set to 1, an active task with 30 left keeps the count at 0 and
        // one with 0 left gets 1. Without it both get 1.
        if (timeLeft && !(collectReady && *timeLeft > 0)) query->Set(TASK_COUNT, 1);
        return Matcher::MatchAmount(game, query);
    }
    if (resourceFinder) {
        // A resource that is not found, or a game without a resource manager, is compared as 0.
        query->Set(INSTANCE_COUNT, 0);
        if (game->resourceManager) {
            const auto& resources = game->resourceManager->Resources();
            const auto it = resources.find(resourceFinder->definitionId);
            if (it != resources.end()) query->Set(INSTANCE_COUNT, it->second->Amount());
        }
        return Matcher::MatchAmount(game, query);
    }
    // The finder is non-null here: HasFinder passed, and the task and resource branches have
    // already returned.
    const std::vector<Simulated*> candidates = simFinder->FindCandidatesToQuery(*game);
    // This first count covers world objects alone; stored items are added after the loop.
    query->Set(INSTANCE_COUNT, static_cast<int32_t>(candidates.size()));
    // The task count is only summed when a property reads it.
    int64_t tasks = 0;
    if (FindProperty(TASK_COUNT) && game->services.tasks)
        for (Simulated* candidate : candidates)
            tasks += static_cast<int64_t>(game->services.tasks->ActiveTaskCountForSimulated(
                candidate->Entity()->DefinitionId()));
    query->Set(TASK_COUNT, static_cast<int32_t>(tasks));
    // Without a property that reads the candidate every candidate gives the same product, so
    // the first one stands for all.
    const bool readsCandidate = FindProperty(COSTUME_ID) || FindProperty(CRAFT_REWARD);
    for (Simulated* candidate : candidates) {
        // The shared pointer comes from the object's own weak reference, so it joins the existing
        // ownership instead of starting a second one. The costume and craft callbacks fetch it
        // through Candidate.
        query->Set(SIMULATED_CANDIDATE, Value::FromObject(candidate->weak_from_this().lock()));
        // The first non-zero result ends the query, so the answer belongs to one candidate and is
        // not a sum over them.
        if (const uint32_t amount = Matcher::MatchAmount(game, query)) return amount;
        if (!readsCandidate) break;
    }
    // Reached when there were no candidates or none that was tried matched. With 2 objects
    // standing and 1 stored, the loop tested a count of 2 and this pass tests 3 if
    // "include_inventory" is 1.
    int64_t count = static_cast<int64_t>(candidates.size());
    if (m_bIncludeInventory) count += simFinder->GetNumInventoryItems(*game);
    // Cleared so that the last object tried is not tested again under the larger count.
    query->Set(SIMULATED_CANDIDATE, Value());
    query->Set(INSTANCE_COUNT, static_cast<int32_t>(count));
    return Matcher::MatchAmount(game, query);
}

}  // namespace town

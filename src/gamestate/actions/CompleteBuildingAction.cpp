/*
 * Records the opening of a finished building: its residents, its reward and the start of its first
 * production period. Apply activates the live building, picks its state, brings in the residents
 * and pays the reward; Confirm writes the same outcome to the saved building, the farm units and
 * the reward state. Apply also updates the record itself, its product ready time and its resident
 * list, so a Confirm that runs afterwards saves what the replay settled on.
 */
#include "gamestate/actions/CompleteBuildingAction.h"

#include <string>
#include <utility>

#include "content/EntityManager.h"
#include "economy/rewards/RewardStateService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/FarmUnits.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Keeps no list apart from an empty one: ToDict writes null for the first and an empty dictionary
// for the second. The pointers are dereferenced untested, so each must be a resident.
CompleteBuildingAction::ResidentInfos InfosOf(
    const std::optional<std::vector<Simulated*>>& residents) {
    if (!residents) return std::nullopt;
    std::vector<CompleteBuildingAction::ResidentInfo> infos;
    for (const Simulated* resident : *residents)
        infos.push_back({resident->Id().Describe(), resident->Entity()->DefinitionId(),
                         resident->GetEntity<ResidentEntity>()->HungryAt()});
    return infos;
}

}  // namespace

CompleteBuildingAction::CompleteBuildingAction(
    const Simulated& building, const std::optional<std::vector<Simulated*>>& residents,
    RewardPtr reward)
    : CompleteBuildingAction(building.Id(), MVUtils::EpochTime(), InfosOf(residents),
                             std::move(reward)) {
    // The delegated constructor has already set completeTime from the clock, so the first product
    // is due one period after the opening.
    if (building.HasEntity<PeriodicProductionDecorator>())
        productReady =
            completeTime + building.GetEntity<PeriodicProductionDecorator>()->RentProductionTime();
}

// Takes no product ready time, and ToDict does not write one; for a record read from a save, Apply
// derives it.
CompleteBuildingAction::CompleteBuildingAction(Identity target, uint64_t completeTime,
                                               ResidentInfos residents, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(target), "CompleteBuildingAction"),
      completeTime(completeTime),
      residents(std::move(residents)),
      reward(std::move(reward)) {}

std::shared_ptr<CompleteBuildingAction> CompleteBuildingAction::FromDict(const DictPtr& data) {
    std::vector<ResidentInfo> infos;
    if (const DictPtr listed = MVUtils::TryLoadDict(data, "residents")) {
        // Residents are keyed "0", "1" and so on, and reading stops at the first gap: keys 0, 1
        // and 3 yield two residents.
        for (size_t i = 0; listed->ContainsKey(std::to_string(i)); ++i) {
            const DictPtr resident = RecordFields::ObjectOf(listed->Get(std::to_string(i)));
            infos.push_back({resident->Get("id").AsString(), MVUtils::LoadInt(resident, "did"),
                             MVUtils::TryLoadUlong(resident, "hungry", 0).value_or(0)});
        }
    }
    // A record may instead name one resident in top-level fields; it is added after the listed
    // ones.
    if (const auto single = MVUtils::TryLoadString(data, "residentId")) {
        infos.push_back({*single, MVUtils::LoadInt(data, "residentDid"),
                         MVUtils::TryLoadUlong(data, "residentHungryTime", 0).value_or(0)});
    }
    RewardPtr reward;
    if (const DictPtr saved = MVUtils::TryLoadDict(data, "reward"))
        reward = Reward::FromDict(saved);
    // The list is passed even when empty, so a record saved without residents comes back with an
    // empty list, not with none.
    auto record = std::make_shared<CompleteBuildingAction>(
        RecordFields::TargetOf(data), MVUtils::TryLoadUlong(data, "completeTime", 0).value_or(0),
        std::move(infos), std::move(reward));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr CompleteBuildingAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("completeTime", completeTime);
    if (residents) {
        // A dictionary keyed by position, not a list, in the form FromDict counts through.
        DictPtr listed = Dictionary::Create();
        for (size_t i = 0; i < residents->size(); ++i) {
            const ResidentInfo& info = (*residents)[i];
            DictPtr resident = Dictionary::Create();
            resident->Set("id", info.id);
            resident->Set("did", info.did);
            resident->Set("hungry", info.hungryAt);
            listed->Set(std::to_string(i), resident);
        }
        data->Set("residents", listed);
    } else {
        data->Set("residents", Value());
    }
    // Left out when there is no reward, which FromDict reads back as null.
    if (reward) data->Set("reward", reward->ToDict());
    DropTargetDataToDict(data);
    return data;
}

void CompleteBuildingAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    if (building) {
        Simulation& simulation = *game.simulation;
        building->ClearPendingCommands();
        simulation.Router().CancelMatching(Command::TYPE::COMPLETE, target, target, nullptr);
        building->GetEntity<ActivatableDecorator>()->SetActivated(utcNow);
        building->Entity()->PatchReferences(game);
        // The state for a building without periodic production; the branch below replaces it for
        // the others.
        const char* state = "reflecting";
        if (building->HasEntity<PeriodicProductionDecorator>()) {
            auto production = building->GetEntity<PeriodicProductionDecorator>();
            // Derived again from the record's time. With a record at 5000 and a period of 600 the
            // product is due at 5600: a replay at 5200 enters "producing" and one at 5600
            // "produced".
            productReady = GetTime() + production->RentProductionTime();
            production->SetProductReadyTime(productReady);
            state = utcNow < productReady ? "producing" : "produced";
        }
        building->EnterInitialState(EntityManager::BuildingActions->at(state).get(), simulation);
        // In that example the replay at 5200 queues the completion 400 ahead. The test also keeps
        // the unsigned subtraction from wrapping when the time has passed.
        if (utcNow < productReady)
            building->AddPendingCommand(CompleteCommand::Create(target, target),
                                        static_cast<float>(productReady - utcNow));
        if (residents) {
            std::vector<ResidentInfo> loaded;
            for (const ResidentInfo& info : *residents) {
                const Identity id(info.id);
                EntityPtr resident =
                    game.entities->Create(EntityType::RESIDENT, info.did, &id, true);
                // A disabled resident is not put into the world and is dropped from the record.
                if (resident->GetDecorator<ResidentEntity>()->Disabled()) continue;
                WorldObjectService::ResidentLoad load;
                load.residence = target;
                load.nextHungerTime = info.hungryAt;
                if (game.services.worldObjects)
                    game.services.worldObjects->LoadResident(resident, load, simulation, utcNow);
                loaded.push_back(info);
            }
            // Later saves see only the residents kept: of three with the second disabled, two
            // remain, and ToDict numbers them 0 and 1.
            residents = std::move(loaded);
        }
        if (reward) game.ApplyReward(reward, GetTime(), true);
        if (dropID) AddPickup(simulation);
        building->FirstAnimate(simulation);
        building->RemoveScaffolding(simulation);
        building->RemoveFence(simulation);
        building->PlaceAtRest(true);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void CompleteBuildingAction::Confirm(const DictPtr& gameState) {
    if (DictPtr entry = RecordFields::SavedBuilding(gameState, target)) {
        ActivatableDecorator::Serialize(entry, completeTime);
        entry->Remove("build_finish_time");
        // A ready time of 0 means nothing is being produced and is saved as null.
        entry->Set("rent_ready_time", productReady != 0 ? Value(productReady) : Value());
    }
    // The loop keeps the temporary from value_or alive, and a record without a list adds no units.
    // The building is passed as each resident's home.
    for (const ResidentInfo& info : residents.value_or(std::vector<ResidentInfo>{}))
        FarmUnits::Add(gameState, Identity(info.id), info.did, target, info.hungryAt);
    if (reward) RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    // An opening that dropped nothing leaves no pickup to wait for.
    if (dropID) AddPickupToGameState(gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town

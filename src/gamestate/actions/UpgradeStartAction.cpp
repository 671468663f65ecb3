/*
 * Records that a building's upgrade has begun and, on Confirm, stores its finish time and sends a
 * worker to the building. Building a record from a live building fixes the finish time once; a
 * record read back reuses the stored time instead of computing a new one. Confirm always tries the
 * save first, then the running world, and the world part needs the building, a spawn site and a
 * worker in turn. The worker's identity ties the router commands, the live building and the saved
 * entry together.
 */
#include "gamestate/actions/UpgradeStartAction.h"

#include <memory>
#include <utility>

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RunningGameService.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/commands/ErectCommand.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/commands/UpgradeCommand.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

UpgradeStartAction::UpgradeStartAction(Simulated& building)
    : PersistedSimulatedAction(TYPE, building.Id(), "UpgradeStartAction") {
    auto erectable = building.GetEntity<ErectableDecorator>();
    const uint64_t complete = MVUtils::EpochTime() + erectable->UpgradeTime();
    // Constructing the record already changes the live building. Confirm sets the same time again,
    // which a record made by FromDict needs because its constructor touches no building.
    erectable->SetUpgradeCompleteTime(complete);
    Initialize(building.Entity()->DefinitionId(), false, complete,
               static_cast<uint32_t>(building.Entity()->AllTypes()));
}

UpgradeStartAction::UpgradeStartAction(Identity target, int32_t did, bool upgraded,
                                       uint64_t upgradeCompleteTime, uint32_t entityType)
    : PersistedSimulatedAction(TYPE, std::move(target), "UpgradeStartAction") {
    Initialize(did, upgraded, upgradeCompleteTime, entityType);
}

void UpgradeStartAction::Initialize(int32_t did, bool upgraded, uint64_t upgradeCompleteTime,
                                    uint32_t entityType) {
    dId = did;
    this->upgraded = upgraded;
    this->upgradeCompleteTime = upgradeCompleteTime;
    this->entityType = entityType;
}

std::shared_ptr<UpgradeStartAction> UpgradeStartAction::FromDict(const DictPtr& data) {
    return std::make_shared<UpgradeStartAction>(
        RecordFields::TargetOf(data), MVUtils::LoadInt(data, "did"),
        MVUtils::LoadBool(data, "upgraded"),
        MVUtils::TryLoadUlong(data, "upgrade_complete_time", 0).value_or(0),
        MVUtils::LoadUint(data, "entityType"));
}

DictPtr UpgradeStartAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("did", dId);
    data->Set("upgrade_complete_time", upgradeCompleteTime);
    // Written as null; FromDict does not read this key.
    data->Set("activatedTime", Value());
    data->Set("upgraded", upgraded);
    // Widened to a signed 64-bit value so that flags using the top bit of the 32 stay positive in
    // the dictionary.
    data->Set("entityType", static_cast<int64_t>(entityType));
    return data;
}

void UpgradeStartAction::Confirm(const DictPtr& gameState) {
    DictPtr entry = RecordFields::SavedBuilding(gameState, target);
    // The saved building's key is "upgrade_finish_time", while the record's own dictionary holds
    // the same value under "upgrade_complete_time".
    if (entry) entry->Set("upgrade_finish_time", upgradeCompleteTime);
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    Game* game = games ? games->RunningGame() : nullptr;
    Simulation* world = game ? game->simulation.get() : nullptr;
    Simulated* building = world ? world->FindSimulated(target) : nullptr;
    if (building) {
        building->GetEntity<ErectableDecorator>()->SetUpgradeCompleteTime(upgradeCompleteTime);
        Simulated* site = world->FindSimulated(dId, EntityType::BUILDING);
        // With no site or no worker, none of the commands below is sent and no employee is stored,
        // but the complete time set above stays.
        std::shared_ptr<Simulated> worker = site ? world->SpawnWorker(*site) : nullptr;
        if (worker) {
            const Identity workerId = worker->Id();
            const uint64_t now = MVUtils::EpochTime();
            // A complete time already past wraps round to commands due at once.
            const uint64_t delay = upgradeCompleteTime - now;
            CommandRouter& router = world->Router();
            router.Send(EmployCommand::Create(Identity::Null(), target, workerId));
            // This command and the return share one delay, the rest of the upgrade: with
            // completion at 1700 and the clock at 1400 it is 300. Since the stored time is used, a
            // record confirmed later waits only for what is left.
            router.Send(CompleteCommand::Create(target, workerId), delay);
            router.Send(ReturnCommand::Create(target, workerId), delay);
            router.Send(ErectCommand::Create(workerId, workerId, Identity::Null(), 0));
            // The live building keeps the worker's Identity as an object, whereas the saved entry
            // gets the text from Describe.
            const Value employee = Value::FromObject(std::make_shared<Identity>(workerId));
            building->Variable().SetItem("employee", employee);
            if (entry) entry->Set("employee", workerId.Describe());
            if (game->services.worldObjects)
                game->services.worldObjects->AdjustWorkerPosition(*building, *world);
            router.Send(UpgradeCommand::Create(workerId, target, target, upgradeCompleteTime));
        }
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town

// The rewarded-video speed-up of a building's timer: the live decorators first, then its
// "farm"/"buildings" record under the game-state lock.
#include <cstdint>
#include <memory>
#include <string>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gui/screens/KXUIBuilder.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "session/modes/TimebarMixin.h"
#include "world/behaviours/BuildingRentStates.h"
#include "world/behaviours/BuildingUpgradingState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

namespace {

// A record for a building that lost its own, made from the live object.
DictPtr RecordFromLiveBuilding(Simulated& building) {
    DictPtr entry = Dictionary::Create();
    entry->Set("did", building.Entity()->DefinitionId());
    entry->Set("label", building.Id().Describe());
    entry->Set("x", building.Position().x);
    entry->Set("y", building.Position().y);
    entry->Set("flip", building.Flip());
    building.Entity()->Serialize(entry);
    return entry;
}

Value TimeValue(std::optional<uint64_t> time) { return time ? Value(*time) : Value(); }

}  // namespace

void Session::TimebarMixin::SpeedUp(Session& session, Simulated& simulated,
                                    const std::shared_ptr<WorldBar>& bar, int32_t amount) {
    // An invalid reward pays 0 minutes: nothing is skipped and nothing acknowledged.
    if (amount <= 0) return;
    Game* game = session.TheGame().get();
    if (!game || !game->simulation) return;
    Simulation& world = *game->simulation;
    // Read first, so that a farm or a list of another kind fails before anything changes.
    RecordFields::SavedEntry(game->gameState, "buildings", simulated.Id());
    if (!simulated.HasEntity<BuildingEntity>()) return;

    const uint64_t now = MVUtils::EpochTime();
    const int64_t skip = static_cast<int64_t>(amount) * 60;
    Simulated::TimebarMixinArgs& args = simulated.timebarMixinArgs;
    // An overdue timer has nothing left to skip: it finishes.
    const uint64_t remaining = args.completeTime > now ? args.completeTime - now : 0;
    const bool producing =
        dynamic_cast<Simulated::Building::ProducingState*>(simulated.Action()) != nullptr;
    const bool upgrading =
        dynamic_cast<Simulated::Building::UpgradingState*>(simulated.Action()) != nullptr;
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    auto shortened = [skip](std::optional<uint64_t> time) -> std::optional<uint64_t> {
        if (!time) return time;
        return *time - static_cast<uint64_t>(skip);
    };

    // The record's keys and their new values, written under the lock once the live object
    // has changed.
    std::vector<std::pair<std::string, Value>> writes;
    std::vector<std::string> removals;
    if (remaining > static_cast<uint64_t>(skip)) {
        if (producing) {
            auto production = simulated.GetEntity<PeriodicProductionDecorator>();
            uint64_t ready = production->ProductReadyTime() - static_cast<uint64_t>(skip);
            production->SetProductReadyTime(ready);
            args.completeTime = ready;
            writes.emplace_back("rent_ready_time", Value(ready));
        } else if (upgrading) {
            std::optional<uint64_t> done = shortened(erectable->UpgradeCompleteTime());
            erectable->SetUpgradeCompleteTime(done);
            erectable->SetUpgradeFinishTime(done);
            if (done) args.completeTime = *done;
            writes.emplace_back("upgrade_complete_time", TimeValue(done));
            writes.emplace_back("upgrade_finish_time", TimeValue(done));
        } else {
            std::optional<uint64_t> done = shortened(erectable->ErectionCompleteTime());
            erectable->SetErectionCompleteTime(done);
            if (done) args.completeTime = *done;
            writes.emplace_back("build_finish_time", TimeValue(done));
        }
    } else if (producing) {
        simulated.GetEntity<PeriodicProductionDecorator>()->SetProductReadyTime(now);
        // The record keeps the finish too, or a reload brings the old ready time back.
        writes.emplace_back("rent_ready_time", Value(now));
        simulated.ClearPendingCommands();
        world.Router().CancelMatching(Command::TYPE::COMPLETE, simulated.Id(), simulated.Id(),
                                      nullptr);
        simulated.EnterInitialState(EntityManager::BuildingActions->at("produced").get(), world);
    } else {
        simulated.ClearPendingCommands();
        args.hasTimebar = false;
        simulated.RemoveScaffolding(world);
        simulated.RemoveFence(world);
        if (upgrading) {
            erectable->SetUpgradeCompleteTime(now);
            erectable->SetUpgradeFinishTime(now);
            removals.push_back("upgrade_finish_time");
            erectable->IncrementUpgradeLevel();
            int32_t level = erectable->UpgradeLevel().value_or(0);
            writes.emplace_back("upgrade_level", Value(level));
            std::string name = simulated.Entity()->Name().value_or(std::string());
            AnalyticsWrapper::LogBuildingUpgrade(*game, name, "automatic",
                                                 name + "_upgradeLevel_" + std::to_string(level));
        } else {
            erectable->SetErectionCompleteTime(now);
            // The record keeps the finish too, or a reload builds the building again.
            writes.emplace_back("build_finish_time", Value(now));
        }
        Value employee;
        if (simulated.Variable().TryGetValue("employee", employee) && employee.IsObject()) {
            if (auto worker = employee.AsObject<Identity>()) {
                if (Simulated* inWorld = world.FindSimulated(*worker))
                    inWorld->ClearPendingCommands();
                world.Router().Send(ReturnCommand::Create(simulated.Id(), *worker));
            }
        }
        simulated.EnterInitialState(EntityManager::BuildingActions->at("inactive").get(), world);
        simulated.FirstAnimate(world);
    }
    if (remaining <= static_cast<uint64_t>(skip) && bar) {
        bar->RemoveCompleteAction();
        bar->Close();
    }

    // Under the lock a save in between cannot lose the writes; the change saves the game.
    Simulated* building = &simulated;
    game->LockedGameStateChange([&](const DictPtr& gameState) {
        DictPtr record = RecordFields::SavedEntry(gameState, "buildings", building->Id());
        if (!record) {
            MVUtils::ErrorLog("TimebarMixin.SpeedUp - No entry for " + building->Id().Describe() +
                              ", written from the live building");
            MVUtils::GetOrCreateList(MVUtils::LoadDict(gameState, "farm"), "buildings",
                                     ListKind::Any)
                ->Add(Value(RecordFromLiveBuilding(*building)));
            return;
        }
        for (const auto& [key, value] : writes) record->Set(key, value);
        for (const std::string& key : removals) record->Remove(key);
    });

    KXUIBuilder::MakeAndPushAcknowledgeDialog(
        &session, nullptr, "SUCCESSFUL", "You skipped " + std::to_string(amount) + "M!",
        std::string("TimeIcon.png"), "OK!", [] { KXUIBuilder::ReleaseTopScreen(); });
}

}  // namespace town

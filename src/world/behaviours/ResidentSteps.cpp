/*
 * Small shared steps that the resident's states call to message the resident itself, change its
 * look or speed, and reach the world's services. Each function is static and keeps nothing between
 * calls; what lasts is written to the resident, the command router or a service. Services are
 * looked up on each call and may be absent, in which case the step does nothing or gives the
 * "none" answer.
 */
#include "world/behaviours/ResidentSteps.h"

#include <memory>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "gamestate/GameServices.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

void ResidentSteps::SendSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type,
                             uint64_t delay) {
    // Sender and receiver are both the resident, and CancelSelf matches on that same pair, so a
    // command sent here can be withdrawn there.
    auto command = std::make_shared<Command>(type, simulated.Id(), simulated.Id());
    if (delay == 0)
        simulation.Router().Send(command);
    else
        simulation.Router().Send(command, delay);
}

void ResidentSteps::CancelSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type) {
    simulation.Router().CancelMatching(type, simulated.Id(), simulated.Id(), nullptr);
}

void ResidentSteps::ClickOnly(Simulated& simulated) {
    simulated.InteractionState().SetInteractions(false, false, false, true, nullptr, nullptr);
}

void ResidentSteps::ShowAnimation(Simulation& simulation, Simulated& simulated,
                                  const std::string& displayState,
                                  const std::optional<std::string>& thoughtState,
                                  const std::optional<std::string>& thoughtMaterial) {
    simulated.DisplayState(displayState);
    // The overload with a picture takes the material before the state, the reverse of this
    // function's own parameter order.
    if (thoughtMaterial)
        simulated.DisplayThoughtState(thoughtMaterial, thoughtState, simulation);
    else
        simulated.DisplayThoughtState(thoughtState, simulation);
}

// Without a task service the answer is false, so TaskOrWish then sends WISH.
bool ResidentSteps::HasActiveTask(Simulation& simulation, const Simulated& simulated) {
    const TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation);
    return tasks && tasks->HasActiveTasks(simulated.Entity()->DefinitionId(), simulated.Id(), true);
}

void ResidentSteps::SetHomeAvailable(Simulated& simulated, bool available) {
    simulated.GetEntity<ResidentEntity>()->SetHomeAvailability(available);
}

void ResidentSteps::ResetSpeed(Simulated& simulated) {
    // Only the variable copy is overwritten, so a state may set "speed" for its own walk and
    // return to the blueprint's value here.
    Value speed;
    if (simulated.Invariable().TryGetValue("base_speed", speed))
        simulated.Variable().SetItem("speed", speed);
}

void ResidentSteps::StopWalking(Simulation& simulation, Simulated& simulated) {
    // All three parts are needed: the empty "pathing" drops the search, ClearPathInfo drops the
    // route, and the warp to its own position ends a slide in progress.
    simulated.Variable().SetItem("pathing", Value());
    simulated.ClearPathInfo();
    simulated.Warp(simulated.Position(), simulation);
}

void ResidentSteps::TaskOrWish(Simulation& simulation, Simulated& simulated) {
    SendSelf(simulation, simulated,
             HasActiveTask(simulation, simulated) ? Command::TYPE::TASK : Command::TYPE::WISH);
}

void ResidentSteps::ReportBonusCollected(Simulation& simulation, Simulated& resident,
                                         const RewardPtr& bonus) {
    ReportService* reports = ServiceOf<&GameServices::reports>(simulation);
    if (reports) reports->LogBonusChest(simulation, resident, bonus);
    // A negative id means the content has no such currency. The chest is logged before this test,
    // so it is reported whatever it pays; a bonus paying 3 of the currency also sends 3 as food
    // under the resident's definition id, while an amount of 0 sends nothing.
    const int32_t seasonal = ResourceManager::QUIBBLY_GAMES_CURRENCY;
    if (seasonal < 0 || !bonus || !bonus->ResourceAmounts()) return;
    const auto paid = bonus->ResourceAmounts()->find(seasonal);
    if (paid != bonus->ResourceAmounts()->end() && paid->second != 0 && reports)
        reports->AddFoodToCharacter(paid->second, resident.Entity()->DefinitionId());
}

void ResidentSteps::PlaySound(Simulation& simulation, const std::string& soundId) {
    if (simulation.services && simulation.services->sounds)
        simulation.services->sounds->Play(simulation.soundEffectManager, soundId);
}

const Resource* ResidentSteps::ResourceOf(Simulation& simulation, std::optional<int32_t> did) {
    if (!did || !simulation.resourceManager) return nullptr;
    const auto& table = simulation.resourceManager->Resources();
    const auto found = table.find(*did);
    // The pointer is borrowed from the manager's table, so callers must not delete it or keep it
    // beyond the entry's life.
    return found == table.end() ? nullptr : found->second.get();
}

std::optional<std::string> ResidentSteps::IconOf(Simulation& simulation,
                                                 std::optional<int32_t> did) {
    const Resource* resource = ResourceOf(simulation, did);
    return resource ? resource->GetResourceTexture() : std::nullopt;
}

}  // namespace town

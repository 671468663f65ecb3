/*
 * Decides whether a building may be stashed or sold and builds the edit controls that show it.
 * StashAndSell merges the catalog's answer, the entity's stashability and the active tasks into a
 * Rule, and Build turns the Rule into controls through the selection service. PushInPlaceOfOwn
 * puts a finished set on the building's control stack and remembers it in the building's
 * variables, so that the next refresh can replace it.
 */
#include "world/behaviours/BuildingEditControls.h"

#include <memory>
#include <utility>

#include "content/Catalog.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

constexpr const char* kStowProduction = "!!CANNOT_STOW_PRODUCTION";

// With an id the question is about that one building; without one it covers the definition id
// alone, as for residents, who are known here only by their dids. No task service means no tasks.
bool HasTasks(Simulation& simulation, int32_t did, const std::optional<Identity>& id,
              bool includeReady) {
    const TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation);
    return tasks && tasks->HasActiveTasks(did, id, includeReady);
}

}  // namespace

BuildingEditControls::Rule BuildingEditControls::StashAndSell(Simulation& simulation,
                                                              Simulated& building,
                                                              bool residentsWithoutSellError) {
    const int32_t did = building.Entity()->DefinitionId();
    const auto entity = building.GetEntity<BuildingEntity>();
    const bool stashable = entity->Stashable();
    Rule rule;
    const std::optional<std::string> catalogError =
        simulation.catalog ? simulation.catalog->SellError(did) : std::nullopt;
    // Without a catalog selling is off and carries no error text.
    rule.sellEnabled = simulation.catalog && simulation.catalog->CanSell(did);
    rule.sellError = catalogError;
    rule.stashEnabled = stashable;
    if (!stashable) rule.stashError = kStowProduction;

    // A task always disables both buttons, but its text yields to a more lasting reason. An
    // unstashable building keeps the production text on stash and shows the task text on sell,
    // unless the catalog already gave a sell error.
    auto busy = [&](const char* stashText, const char* sellText) {
        rule.stashEnabled = false;
        rule.sellEnabled = false;
        rule.stashError = stashable ? stashText : kStowProduction;
        rule.sellError = catalogError ? catalogError : std::optional<std::string>(sellText);
    };
    // The building's own tasks are asked first and end the search, so their texts win over those
    // of a busy resident.
    if (HasTasks(simulation, did, building.Id(), false)) {
        busy("!!CANNOT_STOW_TASK_BUILDING", "!!CANNOT_SELL_TASK_BUILDING");
        return rule;
    }
    if (residentsWithoutSellError && catalogError) return rule;
    if (const ListPtr residents = entity->ResidentDids()) {
        for (const Value& resident : *residents) {
            // Entries that are not numbers are skipped. The first busy resident settles the rule,
            // as a later one could only set the same values again.
            if (!resident.IsNumber()) continue;
            if (HasTasks(simulation, MVUtils::LoadIntObjectHelper(resident), std::nullopt, true)) {
                busy("!!CANNOT_STOW_TASK_RESIDENT", "!!CANNOT_SELL_TASK_RESIDENT");
                break;
            }
        }
    }
    return rule;
}

ControlSetPtr BuildingEditControls::Build(Simulation& simulation, Simulated& building) {
    // Stops before the rule is worked out, since without the selection service no control could be
    // made from it.
    if (!ServiceOf<&GameServices::selection>(simulation)) return std::make_shared<ControlSet>();
    return Build(simulation, building, StashAndSell(simulation, building), true);
}

ControlSetPtr BuildingEditControls::Build(Simulation& simulation, Simulated& building,
                                          const Rule& rule, bool withReject) {
    auto controls = std::make_shared<ControlSet>();
    SelectionService* selection = ServiceOf<&GameServices::selection>(simulation);
    if (!selection) return controls;
    controls->push_back(
        selection->StashControl(building, rule.stashEnabled, rule.stashError.value_or("")));
    controls->push_back(
        selection->SellControl(building, rule.sellEnabled, rule.sellError.value_or("")));
    controls->push_back(selection->AcceptPlacementControl());
    controls->push_back(selection->RotateControl(
        building, building.GetEntity<BuildingEntity>()->Flippable(), nullptr));
    if (withReject) controls->push_back(selection->RejectControl());
    return controls;
}

void BuildingEditControls::PushInPlaceOfOwn(Simulated& building, const char* key,
                                            ControlSetPtr controls) {
    town::InteractionState& interaction = building.InteractionState();
    const ControlSetPtr top = interaction.Controls();
    Value pushed;
    // Compared by identity with the set remembered under the key. If something else was pushed on
    // top since, nothing is popped, so another owner's controls are not removed by mistake.
    if (top && building.Variable().TryGetValue(key, pushed) && pushed.IsObject() &&
        pushed.AsObject<ControlSet>() == top)
        interaction.PopControls();
    interaction.PushControls(controls);
    // The remembered set is moved only after the push has used it.
    building.Variable().SetItem(key, Value::FromObject(std::move(controls)));
}

}  // namespace town

/*
 * Registers the keys of a world object without callbacks of its own, leaving the matching to the
 * base class, and turns their targets into a readable name. The description tries the blueprint
 * first, then the live object, and otherwise shows the raw id.
 */
#include "quests/SimulatedMatcher.h"

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

std::unique_ptr<SimulatedMatcher> SimulatedMatcher::FromDict(const DictPtr& dict) {
    auto matcher = std::make_unique<SimulatedMatcher>();
    matcher->RegisterProperty(INSTANCE_ID, dict);
    matcher->RegisterProperty(DEFINITION_ID, dict);
    matcher->RegisterProperty(TYPE, dict);
    return matcher;
}

std::string SimulatedMatcher::DescribeSubject(Game* game) const {
    // A required definition id settles the answer in this block: even when no name is found, the
    // instance id is not tried.
    if (IsRequired(DEFINITION_ID)) {
        const std::string didText = GetTarget(DEFINITION_ID);
        // The text is kept beside the number, so a did that does not parse still shows in the
        // fallback.
        const std::optional<int32_t> did = ParseInt32(didText);
        if (did && IsRequired(TYPE)) {
            if (auto blueprint = EntityManager::GetBlueprint(GetTarget(TYPE), *did, true)) {
                Value name;
                if (blueprint->Invariable().TryGetValue("name", name)) return name.ToString();
            }
        }
        return "simulated with did " + didText;
    }
    if (IsRequired(INSTANCE_ID)) {
        const std::string guid = GetTarget(INSTANCE_ID);
        if (game && game->simulation)
            if (Simulated* simulated = game->simulation->FindSimulated(Identity(guid))) {
                Value name;
                if (simulated->Invariable().TryGetValue("name", name)) return name.ToString();
            }
        return "simulated with id " + guid;
    }
    return "";
}

}  // namespace town

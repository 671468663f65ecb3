/*
 * Turns game events into analytics calls and one backend call. The logging methods look up
 * readable names in the game's managers first, and a missing manager or entry leaves a field empty
 * but does not stop the report. CharacterOf gathers the facts about a resident that the feeding
 * report sends.
 */
#include "economy/GameReports.h"

#include <optional>
#include <string>

#include "backend/data/CirrantValue.h"
#include "content/Catalog.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/sync/KXJTCirrant.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

void GameReports::LogBuildingUnlocked(int32_t buildingDid) {
    std::optional<std::string> name;
    std::optional<std::string> type;
    // Without a catalog both stay unset, and the unlock is still logged.
    if (game_.catalog) game_.catalog->GetNameAndTypeForDID(buildingDid, name, type);
    AnalyticsWrapper::LogFeatureUnlocked(game_, name, Catalog::ConvertTypeToDeltaDNAType(type));
}

AnalyticsWrapper::Character GameReports::CharacterOf(const Game& game, const Simulated& resident) {
    auto entity = resident.GetEntity<ResidentEntity>();
    AnalyticsWrapper::Character character;
    // A simulated object without a ResidentEntity yields a default Character, with no field filled
    // in.
    if (!entity) return character;
    character.name = entity->Name().value_or("");
    character.did = entity->DefinitionId();
    character.wishId = entity->HungerResourceId();
    character.hungryAt = entity->HungryAt();
    std::optional<int32_t> costumeDid = entity->CostumeDID();
    // The default counts only when no costume is worn. The costume stays unset when neither did
    // exists or the manager does not know the did.
    if (!costumeDid) costumeDid = entity->DefaultCostumeDID();
    if (costumeDid && game.costumeManager) {
        if (auto costume = game.costumeManager->GetCostume(*costumeDid))
            character.costume = AnalyticsWrapper::Character::Costume{costume->m_sName, *costumeDid};
    }
    return character;
}

void GameReports::LogCharacterFeed(Simulation& simulation, Simulated& resident, int32_t food,
                                   const std::shared_ptr<Reward>& reward) {
    // The game comes from the simulation here, not from game_, and without one nothing is logged.
    if (!simulation.game) return;
    const AnalyticsWrapper::Character character = CharacterOf(*simulation.game, resident);
    std::string foodName;
    if (simulation.resourceManager) {
        const auto& table = simulation.resourceManager->Resources();
        // A food that is not in the table, or has a null entry, is logged with its number and an
        // empty name.
        if (auto found = table.find(food); found != table.end() && found->second)
            foodName = found->second->Name();
    }
    AnalyticsWrapper::LogCharacterFeed(*simulation.game, character, food, foodName, reward,
                                       MVUtils::EpochTime());
}

void GameReports::LogBonusChest(Simulation& simulation, Simulated& resident,
                                const std::shared_ptr<Reward>& bonus) {
    // A resident without a name is reported with an empty one.
    if (simulation.game)
        AnalyticsWrapper::LogBonusChest(*simulation.game, resident.Entity()->Name().value_or(""),
                                        bonus);
}

// Uses no game state: both numbers are wrapped as backend values and passed on, the amount first.
void GameReports::AddFoodToCharacter(int32_t amount, int32_t residentDid) {
    KXJTCirrant::AddFoodToCharacter(std::make_shared<CirrantValue>(amount),
                                    std::make_shared<CirrantValue>(residentDid), -1, nullptr);
}

}  // namespace town

/*
 * Answers costume questions from whatever costume manager the game holds at the moment of the
 * call, keeping no copy of its own. The lookups turn a missing manager and an unknown did into the
 * same empty answer. Dressing makes that lookup before it touches the resident, so a refused
 * request changes nothing.
 */
#include "economy/costumes/GameCostumes.h"

#include "economy/costumes/CostumeManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

bool GameCostumes::DressInCostume(Simulated& resident, int32_t costumeDid) {
    if (!game_.costumeManager) return false;
    const CostumeManager::CostumePtr costume = game_.costumeManager->GetCostume(costumeDid);
    if (!costume) return false;
    // The did goes to the resident entity and the costume itself to the simulated, so the two must
    // change together. The resident must carry a ResidentEntity, since the result is used
    // unchecked.
    resident.GetEntity<ResidentEntity>()->SetCostumeDID(costumeDid);
    resident.SetCostume(costume.get());
    return true;
}

std::optional<CostumeService::CostumeFacts> GameCostumes::FindCostume(int32_t did) const {
    auto costume = game_.costumeManager ? game_.costumeManager->GetCostume(did) : nullptr;
    if (!costume) return std::nullopt;
    // An empty portrait string is reported as none, so callers need not test for "".
    return CostumeFacts{costume->m_sName,
                        costume->m_sPortrait.empty()
                            ? std::nullopt
                            : std::optional<std::string>(costume->m_sPortrait),
                        costume->m_nUnitDID};
}

std::optional<std::string> GameCostumes::CostumeName(int32_t did) const {
    auto costume = game_.costumeManager ? game_.costumeManager->GetCostume(did) : nullptr;
    return costume ? std::optional<std::string>(costume->m_sName) : std::nullopt;
}

const CostumeManager* GameCostumes::Costumes() const { return game_.costumeManager.get(); }

}  // namespace town

#include "world/behaviours/ResidentBonusStates.h"

#include <memory>

#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/ResidentFeedingStates.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using Steps = ResidentSteps;

const std::shared_ptr<Resident::TryBonusSpinState> Resident::TryBonusSpin =
    std::make_shared<TryBonusSpinState>();
const std::shared_ptr<Resident::WaitingForCollectBonusState> Resident::WaitingForCollectBonus =
    std::make_shared<WaitingForCollectBonusState>();
const std::shared_ptr<Resident::CheeringAfterBonusState> Resident::CheeringAfterBonus =
    std::make_shared<CheeringAfterBonusState>();
const std::shared_ptr<Resident::CheeringState> Resident::Cheering =
    std::make_shared<CheeringState>();

namespace {

// What a bonus that would unlock a recipe becomes while "recipe_drops" is locked.
constexpr int32_t kCoinsInsteadOfRecipe = 5;

// Its thought icon is the soft currency's.
RewardPtr CoinsInsteadOfRecipe(Simulation& simulation) {
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[ResourceManager::SOFT_CURRENCY] = kCoinsInsteadOfRecipe;
    return std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, false,
                                    Steps::IconOf(simulation, ResourceManager::SOFT_CURRENCY));
}

}  // namespace

// --- The bonus roll ----------------------------------------------------------------------------

void Resident::TryEatState::GenerateAndRecordBonusEarned(Simulation& simulation,
                                                         Simulated& simulated, int32_t fedId) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    RewardPtr reward;
    if (const RewardDefinitionPtr forced = resident->ForcedBonusReward()) {
        reward = forced->GenerateReward(simulation, true);
        resident->SetForcedBonusReward(nullptr);
    } else {
        if (auto* paytables = ServiceOf<&GameServices::paytables>(simulation))
            reward = paytables->SpinBonusPaytables(simulation, *resident, fedId);
        const bool unlocksRecipe =
            reward && reward->RecipeUnlocks() && !reward->RecipeUnlocks()->empty();
        if (unlocksRecipe && !FeatureOn(simulation, "recipe_drops"))
            reward = CoinsInsteadOfRecipe(simulation);
        if (auto* crafting = ServiceOf<&GameServices::crafting>(simulation);
            crafting && reward && reward->RecipeUnlocks())
            for (const int32_t recipe : *reward->RecipeUnlocks()) crafting->ReserveRecipe(recipe);
    }
    resident->SetMatchBonus(reward);
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation); records && reward)
        records->RecordEarnMatchBonus(simulation, simulated, reward);
}

// --- "try_spin" --------------------------------------------------------------------------------

void Resident::TryBonusSpinState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    auto resident = simulated.GetEntity<ResidentEntity>();
    resident->SetHomeAvailability(false);
    Steps::SendSelf(simulation, simulated,
                    resident->MatchBonus() ? Command::TYPE::COMPLETE : Command::TYPE::ABORT);
}

// --- "wait_bonus" ------------------------------------------------------------------------------

void Resident::WaitingForCollectBonusState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    simulated.DisplayState(std::string("acceptable"));
    simulated.DisplayThoughtState(std::string("bonus_ready"), simulation);
    Steps::PlaySound(simulation, "MatchBonus_Ready");
    Steps::ClickOnly(simulated);
    simulated.GetEntity<ResidentEntity>()->SetHomeAvailability(false);
}

void Resident::WaitingForCollectBonusState::Leave(Simulation& simulation, Simulated& simulated) {
    Steps::PlaySound(simulation, "MatchBonus_Open");
    CollectAndRecordRewards(simulation, simulated);
    StartHungerTimer(*simulated.GetEntity<ResidentEntity>(), simulation);
}

void Resident::WaitingForCollectBonusState::CollectAndRecordRewards(Simulation& simulation,
                                                                    Simulated& simulated) {
    RefreshModifiedDisplayState(simulated);
    auto resident = simulated.GetEntity<ResidentEntity>();
    const RewardPtr reward = resident->MatchBonus();
    resident->SetMatchBonus(nullptr);
    RewardDropService::DropIds drops;
    RewardDropService* dropper = ServiceOf<&GameServices::rewardDrops>(simulation);
    if (reward && dropper)
        drops = dropper->GenerateRewardDrops(reward, simulation, simulated, MVUtils::EpochTime());
    if (!drops) {
        MVUtils::ErrorLog(Value(
            "Resident.WaitingForCollectBonusState.CollectAndRecordRewards - dropResults is null"));
        return;
    }
    std::optional<Identity> dropId;
    if (!drops->empty()) dropId = drops->back();
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordCollectMatchBonus(simulation, simulated, reward, dropId);
    Steps::ReportBonusCollected(simulation, simulated, reward);
}

}  // namespace town

// The terrain's grants of land by rewards: a random slot on offer, or a named slot cleared.
#include <memory>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "gamestate/actions/NewExpansionAction.h"
#include "platform/services/Random.h"
#include "presentation/KXCamera.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "world/grid/Border.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CommandRouter.h"
#include "world/simulation/commands/PurchaseCommand.h"

namespace town {

namespace {

constexpr const char* kPurchaseFeature = "purchase_expansions";

// The signs and the border strip after land was bought outside the purchase modes.
void RefreshAfterGrant(Terrain& terrain, Game& game, int32_t id) {
    if (TerrainSlot::FeatureAvailable(game, kPurchaseFeature)) {
        DisplayControllerManager* dcm =
            game.entities ? game.entities->GetDisplayControllerManager() : nullptr;
        terrain.UpdateRealtySigns(dcm, &KXCamera::BillboardDefinition, game);
    }
    if (terrain.IsBorderSlot(id) && game.border) game.border->UpdateTerrainBorderStrip(terrain);
}

}  // namespace

void Terrain::GrantExpansionSlot(Game& game, TerrainSlot& slot, const CostPtr& cost) {
    const int32_t id = slot.Id();
    purchasedSlots.insert(id);
    MarkPurchase(slot);
    RefreshAfterGrant(*this, game, id);
    if (game.simulation) {
        CommandRouter& router = game.simulation->Router();
        for (const std::vector<TerrainSlotObject>* objects : {&slot.landmarks, &slot.debris}) {
            for (const TerrainSlotObject& object : *objects) {
                // An object without identity has no receiver to tell.
                if (object.id) router.Send(PurchaseCommand::Create(Identity::Null(), *object.id));
            }
        }
    }
    game.ModifyGameState(std::make_shared<NewExpansionAction>(
        id, cost ? cost : std::make_shared<Cost>(), slot.debris, slot.landmarks));
    AnalyticsWrapper::LogExpansion(game, id, cost);
}

void Terrain::AddRandomAvailableSlot(Game& game) {
    std::vector<TerrainSlotPtr> candidates;
    for (const auto& [id, slot] : slots) {
        if (!slot || purchasedSlots.count(id) || slot->Sectors().empty()) continue;
        if (slot->Available(purchasedSlots, game)) candidates.push_back(slot);
    }
    if (candidates.empty()) {
        MVUtils::DebugLog(Value("Warning: Add Random Available Slot has no available slot to add"));
        return;
    }
    const int32_t pick =
        platform::Random::Shared().Next(0, static_cast<int32_t>(candidates.size()));
    TerrainSlot& slot = *candidates[static_cast<size_t>(pick)];
    GrantExpansionSlot(game, slot, nullptr);
    MVUtils::DebugLog(Value("Rewared Random Expansion Slot: " + std::to_string(slot.Id())),
                      MVUtils::LogFilter::Terrain);
}

void Terrain::AddAndClearExpansionSlot(Game& pGame, int32_t nDID) {
    auto found = slots.find(nDID);
    if (found == slots.end() || !found->second) {
        MVUtils::ErrorLog(
            Value("AddAndClearExpansionSlot | no slot with id: " + std::to_string(nDID)));
        return;
    }
    TerrainSlot& slot = *found->second;
    if (!purchasedSlots.count(nDID)) {
        purchasedSlots.insert(nDID);
        MarkPurchase(slot);
        RefreshAfterGrant(*this, pGame, nDID);
        pGame.ModifyGameState(std::make_shared<NewExpansionAction>(
            nDID, std::make_shared<Cost>(), std::vector<TerrainSlotObject>{},
            std::vector<TerrainSlotObject>{}));
        AnalyticsWrapper::LogExpansion(pGame, nDID, nullptr);
    }

    for (const std::vector<TerrainSlotObject>* objects : {&slot.landmarks, &slot.debris}) {
        for (const TerrainSlotObject& object : *objects) {
            // An object without identity names no entity and no world object.
            if (!object.id) continue;
            if (pGame.entities) pGame.entities->Destroy(*object.id);
            if (!pGame.simulation) continue;
            if (Simulated* simulated = pGame.simulation->FindSimulated(*object.id)) {
                simulated->SetFootprint(pGame.simulation.get(), false);
                pGame.simulation->RemoveSimulated(*simulated);
            }
        }
    }
}

}  // namespace town

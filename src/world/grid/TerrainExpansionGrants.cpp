// The terrain's grants of land by rewards: a random slot on offer, or a named slot cleared.
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/MVUtils.h"
#include "gamestate/GameServices.h"
#include "gamestate/Identity.h"
#include "platform/services/Random.h"
#include "presentation/WorldCameraFacing.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "world/grid/Border.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// Gates only the sign refresh in RefreshAfterGrant; the border strip there is updated whether or
// not this feature is available.
constexpr const char* kPurchaseFeature = "purchase_expansions";

// The signs and the border strip after land was bought outside the purchase modes.
void RefreshAfterGrant(Terrain& terrain, Game& game, int32_t id) {
    // The land service may be absent: the signs are then still updated, with a null controller
    // manager, while the border strip is left alone.
    LandService* land = ServicesOf(game).land.get();
    if (TerrainSlot::FeatureAvailable(game, kPurchaseFeature)) {
        DisplayControllerManager* dcm = land ? land->DisplayControllers() : nullptr;
        terrain.UpdateRealtySigns(dcm, &WorldCameraFacing::Billboard, game);
    }
    Border* border = land ? land->TownBorder() : nullptr;
    if (terrain.IsBorderSlot(id) && border) border->UpdateTerrainBorderStrip(terrain);
}

}  // namespace

// Makes the slot owned without asking whether it already was. The id set absorbs a repeat, but the
// messages, the record and the log entry would go out again, so callers pass a slot not yet in
// purchasedSlots, as AddRandomAvailableSlot does.
void Terrain::GrantExpansionSlot(Game& game, TerrainSlot& slot, const CostPtr& cost) {
    const int32_t id = slot.Id();
    purchasedSlots.insert(id);
    MarkPurchase(slot);
    RefreshAfterGrant(*this, game, id);
    if (LandService* land = ServicesOf(game).land.get()) {
        for (const std::vector<TerrainSlotObject>* objects : {&slot.landmarks, &slot.debris}) {
            for (const TerrainSlotObject& object : *objects) {
                // An object without identity has no receiver to tell.
                if (object.id) land->SendPurchase(*object.id);
            }
        }
        // A free grant reaches the land service as an empty Cost, whereas the analytics call below
        // is handed the null pointer itself.
        land->RecordExpansion(id, cost ? cost : std::make_shared<Cost>(), slot.debris,
                              slot.landmarks);
    }
    AnalyticsWrapper::LogExpansion(game, id, cost);
}

void Terrain::AddRandomAvailableSlot(Game& game) {
    std::vector<TerrainSlotPtr> candidates;
    for (const auto& [id, slot] : slots) {
        if (!slot || purchasedSlots.count(id) || slot->Sectors().empty()) continue;
        if (slot->Available(purchasedSlots, game)) candidates.push_back(slot);
    }
    // Leaving here keeps the draw below from running on an empty range and indexing an empty list.
    if (candidates.empty()) {
        MVUtils::DebugLog(Value("Warning: Add Random Available Slot has no available slot to add"));
        return;
    }
    // The result is used directly as an index, so the upper bound must be exclusive: three
    // candidates ask for Next(0, 3) and expect 0, 1 or 2.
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
    // A slot already owned skips the grant but still has its objects cleared below, so a repeated
    // call records no second expansion.
    if (!purchasedSlots.count(nDID)) {
        purchasedSlots.insert(nDID);
        MarkPurchase(slot);
        RefreshAfterGrant(*this, pGame, nDID);
        // Unlike GrantExpansionSlot, no SendPurchase goes out and the object lists are passed
        // empty; the objects go to ClearSlotObject below instead.
        if (LandService* land = ServicesOf(pGame).land.get())
            land->RecordExpansion(nDID, std::make_shared<Cost>(), {}, {});
        AnalyticsWrapper::LogExpansion(pGame, nDID, nullptr);
    }

    for (const std::vector<TerrainSlotObject>* objects : {&slot.landmarks, &slot.debris}) {
        for (const TerrainSlotObject& object : *objects) {
            // An object without identity names no entity and no world object.
            if (!object.id) continue;
            if (LandService* land = ServicesOf(pGame).land.get()) land->ClearSlotObject(*object.id);
        }
    }
}

}  // namespace town

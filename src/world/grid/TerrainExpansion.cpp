// The terrain's expansion slots: what is on offer, prices, signs, outlines, selection and taps.
#include <algorithm>
#include <string>

#include "foundation/Exception.h"
#include "gamestate/GameServices.h"
#include "platform/engine/Camera.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSector.h"

namespace town {

namespace {

// Works out which land slots can be bought, what they cost and which one is selected, from the
// slot map and purchasedSlots. A tap runs from ProcessTap through CheckTap to the slot's
// HandleSelection and leaves the slot in selectedSlot, until DropSelection or MarkPurchase empties
// it. Slots draw their own outlines and signs, while highlighting is set on the sector objects.
// Nothing here marks a slot as bought.
constexpr const char* kPurchaseFeature = "purchase_expansions";

}  // namespace

// Being bought is the only test; Available is not asked, so the result can hold slots that are not
// on offer.
std::vector<TerrainSlotPtr> Terrain::UnpurchasedExpansionSlots() const {
    std::vector<TerrainSlotPtr> result;
    for (const auto& [id, slot] : slots) {
        if (!purchasedSlots.count(id)) result.push_back(slot);
    }
    return result;
}

CostPtr Terrain::GetExpansionCost(const TerrainSlot& slot) const {
    // The slot's own price is handed out as a copy: callers may change what they get.
    if (slot.cost && !slot.cost->ResourceAmounts()->empty())
        return std::make_shared<Cost>(*slot.cost);
    if (expansionCosts.empty()) {
        throw ArgumentException("No list price for expansion slot " + std::to_string(slot.Id()));
    }
    // With three list prices, no bought slots picks the first, two the third, and five still the
    // third. The empty check above keeps size() - 1 from wrapping. AddExpansionSlot raises the
    // count, so ask for a price before buying.
    const size_t index = std::min(purchasedSlots.size(), expansionCosts.size() - 1);
    const CostPtr& base = expansionCosts[index];
    CostPtr price = std::make_shared<Cost>();
    // Tier 3 adds the list price three times; tier 0 leaves the new cost as it was made.
    for (int32_t i = 0; i < slot.Tier(); ++i) price = price + base;
    return price;
}

bool Terrain::IsBorderSlot(int32_t id) const {
    auto found = slots.find(id);
    if (found == slots.end() || !found->second) return false;
    for (const GridPosition& sector : found->second->Sectors()) {
        if (sector.col + 1 == sectorWidth) return true;
    }
    return false;
}

void Terrain::UpdateRealtySigns(DisplayControllerManager* dcm, const BillboardDelegate& billboard,
                                const Game& game) {
    for (const auto& [id, slot] : slots) {
        if (!slot || !slot->Available(purchasedSlots, game)) continue;
        slot->Display(dcm, billboard);
        slot->OnUpdate(platform::Camera::main());
    }
}

void Terrain::OutlineAvailableExpansionSlots(const Game& game) {
    for (const auto& [id, slot] : slots) {
        if (slot && slot->Available(purchasedSlots, game)) slot->DrawOutline();
    }
}

void Terrain::HideAvailableExpansionSlots() {
    for (const auto& [id, slot] : slots) {
        // Clears every slot, not just those on offer, so outlines from OutlineAllExpansionSlots go
        // too.
        if (slot) slot->ClearOutline();
    }
}

void Terrain::HideAllExpansionSlots() { HideAvailableExpansionSlots(); }

void Terrain::OutlineAllExpansionSlots() {
    for (const auto& [id, slot] : slots) {
        if (slot) slot->DrawOutline();
    }
}

void Terrain::HighlightSelection(const TerrainSlotPtr& slot) {
    if (!slot) return;
    slot->DrawOutline();
    for (const GridPosition& sector : slot->Sectors()) {
        if (!ValidSectorIndex(sector)) continue;
        if (TerrainSector* mesh = GetSector(sector.row, sector.col)) mesh->Highlighted(true);
        UpdateAllSurroundingSectors(sector.row, sector.col);
    }
    selectedSlot = slot;
}

void Terrain::DropSelection(const TerrainSlotPtr& slot) {
    if (slot) {
        for (const GridPosition& sector : slot->Sectors()) {
            if (!ValidSectorIndex(sector)) continue;
            if (TerrainSector* mesh = GetSector(sector.row, sector.col)) mesh->Highlighted(false);
            UpdateAllSurroundingSectors(sector.row, sector.col);
        }
        slot->ClearOutline();
    }
    // Reset last, because the slot parameter may refer to selectedSlot itself. A null slot still
    // ends the selection.
    selectedSlot.reset();
}

TerrainSlotPtr Terrain::CheckTap(const platform::Ray& ray, const Game& game) const {
    if (!TerrainSlot::FeatureAvailable(game, kPurchaseFeature)) return nullptr;
    const LandService* land = ServicesOf(game).land.get();
    for (const auto& [id, slot] : slots) {
        if (!slot || !slot->CheckTap(ray)) continue;
        // Without a land service no slot is held back. A refused slot does not end the search, so
        // a later one under the same ray can still be taken.
        if (land && !land->ExpansionAllowed(id)) continue;
        return slot;
    }
    return nullptr;
}

bool Terrain::ProcessTap(const platform::Ray& ray, const Game& game) {
    TerrainSlotPtr slot = CheckTap(ray, game);
    if (!slot) return false;
    // The old selection goes first, since DropSelection empties selectedSlot and would wipe the
    // new one. The local copy keeps the old slot alive meanwhile.
    if (TerrainSlotPtr before = selectedSlot) DropSelection(before);
    selectedSlot = slot;
    // Called once selectedSlot is set, so listeners that ask for SelectedSlot get the tapped slot.
    slot->HandleSelection();
    return true;
}

}  // namespace town

/*
 * Moves a vendor's restock times and offers into the running game and into the saved game state.
 * Create turns live slot tables into dictionaries, and from then on the action handles the offers
 * only in that saved form, which ToDict, Apply and Confirm all use. In the game the times go to
 * the vendor's decorator and the offers to the vending manager; in the saved state the times go to
 * the "buildings" entry and the offers to the "vending" entry.
 */
#include "gamestate/actions/RestockVendorAction.h"

#include <string>
#include <utility>

#include "economy/vending/VendingDecorator.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Slot numbers become text because they serve as dictionary keys: an offer in slot 2 is stored
// under "2". A null table gives an empty dictionary, but an offer within a table must not be null,
// since it is dereferenced.
DictPtr Saved(const VendingManager::SlotTable* table) {
    DictPtr saved = Dictionary::Create();
    if (!table) return saved;
    for (const auto& [slot, offer] : *table) saved->Set(std::to_string(slot), offer->ToDict());
    return saved;
}

}  // namespace

RestockVendorAction::RestockVendorAction(Identity vendor, uint64_t nextRestock,
                                         uint64_t nextSpecialRestock, DictPtr generalInstances,
                                         DictPtr specialInstances)
    : PersistedSimulatedAction(TYPE, std::move(vendor), "RestockVendorAction"),
      nextRestock(nextRestock),
      nextSpecialRestock(nextSpecialRestock),
      generalInstances(generalInstances ? std::move(generalInstances) : Dictionary::Create()),
      specialInstances(specialInstances ? std::move(specialInstances) : Dictionary::Create()) {}

std::shared_ptr<RestockVendorAction> RestockVendorAction::Create(
    Identity id, uint64_t restockTime, uint64_t specialRestockTime,
    const VendingManager::SlotTable* generalInstances,
    const VendingManager::SlotTable* specialInstances) {
    return std::make_shared<RestockVendorAction>(std::move(id), restockTime, specialRestockTime,
                                                 Saved(generalInstances), Saved(specialInstances));
}

std::shared_ptr<RestockVendorAction> RestockVendorAction::FromDict(const DictPtr& data) {
    auto optionalDict = [&](const char* key) {
        // The key is tested first, so a record without the table gets an empty one and LoadDict
        // runs only for a key that is present.
        return data->ContainsKey(key) ? MVUtils::LoadDict(data, key) : Dictionary::Create();
    };
    return std::make_shared<RestockVendorAction>(
        RecordFields::TargetOf(data), MVUtils::TryLoadUlong(data, "general_restock", 0).value_or(0),
        MVUtils::TryLoadUlong(data, "special_restock", 0).value_or(0),
        optionalDict("general_instances"), optionalDict("special_instances"));
}

DictPtr RestockVendorAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("general_restock", nextRestock);
    data->Set("general_instances", generalInstances);
    data->Set("special_restock", nextSpecialRestock);
    data->Set("special_instances", specialInstances);
    return data;
}

void RestockVendorAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* vendor = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    if (vendor && vendor->HasEntity<VendingDecorator>()) {
        std::shared_ptr<VendingDecorator> vending = vendor->GetEntity<VendingDecorator>();
        vending->SetRestockTime(nextRestock);
        vending->SetSpecialRestockTime(nextSpecialRestock);
    }
    // This stands outside the vendor check because the manager takes the offers by identity and
    // does not need the vendor's object in the world.
    if (game.vendingManager)
        game.vendingManager->LoadVendorInstances(target, generalInstances, specialInstances);
    PersistedSimulatedAction::Apply(game, utcNow);
}

void RestockVendorAction::Confirm(const DictPtr& gameState) {
    DictPtr entry = RecordFields::SavedEntry(gameState, "vending", target);
    if (!entry) {
        entry = Dictionary::Create();
        entry->Set("label", target.Describe());
        // The new entry joins the list before its tables are set, so the list and this pointer
        // must share one dictionary. The label has to be there for SavedEntry to find the entry
        // next time, which keeps a second restock from adding another.
        MVUtils::GetOrCreateList(MVUtils::LoadDict(gameState, "farm"), "vending", ListKind::Any)
            ->Add(entry);
    }
    entry->Set("general_instances", generalInstances);
    entry->Set("special_instances", specialInstances);
    // Without a saved building the two times are not written, yet the offers above are kept and
    // the base step still runs.
    if (DictPtr building = RecordFields::SavedBuilding(gameState, target)) {
        building->Set("general_restock", nextRestock);
        building->Set("special_restock", nextSpecialRestock);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town

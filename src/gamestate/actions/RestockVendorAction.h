// The recorded action "vr": a vendor's next restock times and its new offers.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/vending/VendingManager.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the vendor building; not caused by the player.
class RestockVendorAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "vr";

    // The instance dictionaries map a slot's decimal text to a saved offer; null ones are empty.
    RestockVendorAction(Identity vendor, uint64_t nextRestock, uint64_t nextSpecialRestock,
                        DictPtr generalInstances, DictPtr specialInstances);

    // Turns the manager's two slot tables (each may be null) into saved dictionaries.
    static std::shared_ptr<RestockVendorAction> Create(
        Identity id, uint64_t restockTime, uint64_t specialRestockTime,
        const VendingManager::SlotTable* generalInstances,
        const VendingManager::SlotTable* specialInstances);
    // "target"; the two times default to 0 and the two tables to empty.
    static std::shared_ptr<RestockVendorAction> FromDict(const DictPtr& data);
    // The envelope, then "general_restock", "general_instances", "special_restock",
    // "special_instances".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "RestockVendorAction"; }
    // The vendor in the world (with its decorator) gets the two times; the offers are loaded
    // into the vending manager in every case.
    void Apply(Game& game, uint64_t utcNow) override;
    // The vendor's farm "vending" entry (made when missing) gets both tables; its farm
    // "buildings" entry, when there is one, gets both times.
    void Confirm(const DictPtr& gameState) override;

    uint64_t NextRestock() const { return nextRestock; }
    uint64_t NextSpecialRestock() const { return nextSpecialRestock; }

  private:
    uint64_t nextRestock;
    uint64_t nextSpecialRestock;
    DictPtr generalInstances;
    DictPtr specialInstances;
};

}  // namespace town

/*
 * Gives typed access to a building's properties: fixed definition values come from the invariable
 * bag, changing state from the variable bag. Registration comes first, since it attaches the other
 * decorators and files the annex list that RegisterAnnex later extends. Crafting state lives in
 * the same variable bag: finished rewards pile up until they are cleared, and the slot count grows
 * one at a time. Some getters fall back to a default while others need their key to be set
 * beforehand.
 */
#include "world/simulation/entities/BuildingEntity.h"

#include "economy/vending/VendingDecorator.h"
#include "foundation/List.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

void BuildingEntity::OnRegistered() {
    EntityDecorator::Make<StructureDecorator>(*this);
    EntityDecorator::Make<ErectableDecorator>(*this);
    EntityDecorator::Make<ActivatableDecorator>(*this);
    // An absent "product" counts as empty, like a null one.
    Value product;
    if (Invariable().TryGetValue("product", product))
        EntityDecorator::Make<PeriodicProductionDecorator>(*this);
    // Only the key matters here, so a null "vendor_id" still adds vending, while a null "product"
    // adds no rent. CanVend makes the same test and so agrees with this choice.
    if (Invariable().ContainsKey("vendor_id")) EntityDecorator::Make<VendingDecorator>(*this);
    // RegisterAnnex uses the list without a null check, so it has to be filed before any annex
    // registers.
    Variable().SetItem(ANNEXES, Value::FromObject(std::make_shared<EntityList>()));
}

std::shared_ptr<EntityList> BuildingEntity::Annexes() const {
    return PropertyBag::GetObject<EntityList>(Variable(), ANNEXES);
}

ListPtr BuildingEntity::ResidentDids() const {
    const Value& value = Invariable().Item(RESIDENTS);
    if (value.IsNull()) return nullptr;
    return PropertyBag::Read<ListPtr>(value, RESIDENTS);
}

bool BuildingEntity::HasResident() const {
    // A missing key gives true, a null value gives false, and a list gives true even when it is
    // empty.
    return !Invariable().ContainsKey(RESIDENTS) || !Invariable().Item(RESIDENTS).IsNull();
}

std::optional<int32_t> BuildingEntity::PetDid() const {
    const Value& value = Invariable().Item("pet");
    if (value.IsNull()) return std::nullopt;
    return PropertyBag::Read<int32_t>(value, "pet");
}

platform::Vector2 BuildingEntity::PointOfInterestOffset() const {
    const Value& value = Invariable().Item("point_of_interest");
    // A value that is not a Vector2 fails with a cast error below rather than yielding a default
    // offset.
    if (auto offset = value.AsObject<platform::Vector2>()) return *offset;
    PropertyBag::ThrowCast("point_of_interest", value, "Vector2");
}

bool BuildingEntity::CanCraft() const {
    Value menu;
    return Invariable().TryGetValue("crafting_menu", menu);
}

int32_t BuildingEntity::CraftMenu() const {
    return PropertyBag::Get<int32_t>(Invariable(), "crafting_menu");
}

bool BuildingEntity::ShuntsCrafting() const {
    return PropertyBag::Get<bool>(Invariable(), SHUNTS_CRAFTING);
}

bool BuildingEntity::CanVend() const { return Invariable().ContainsKey("vendor_id"); }

std::optional<std::string> BuildingEntity::OverrideRewardTexture() const {
    return PropertyBag::GetNullable<std::string>(Invariable(), "crafted_icon");
}

bool BuildingEntity::Stashable() const { return PropertyBag::Get<bool>(Invariable(), "stashable"); }

bool BuildingEntity::Flippable() const { return PropertyBag::Get<bool>(Invariable(), "flippable"); }

int32_t BuildingEntity::Slots() const {
    return PropertyBag::Get<int32_t>(Variable(), CRAFTING_SLOTS);
}

void BuildingEntity::SetSlots(int32_t value) { Variable().SetItem(CRAFTING_SLOTS, value); }

bool BuildingEntity::HasSlots() const {
    auto slots = PropertyBag::GetNullable<int32_t>(Variable(), CRAFTING_SLOTS);
    // Absent, null and -1 all mean no slots, but 0 counts as having them: -1 gives false, 0 and 3
    // give true.
    return slots && *slots != -1;
}

RewardPtr BuildingEntity::CraftRewards() const {
    if (!Variable().ContainsKey("craft_rewards")) return nullptr;
    return PropertyBag::GetObject<Reward>(Variable(), "craft_rewards");
}

void BuildingEntity::SetCraftRewards(const RewardPtr& value) {
    Variable().SetItem("craft_rewards", Value::FromObject(value));
}

int32_t BuildingEntity::TaskSourceFeedDID() const {
    return PropertyBag::GetOr<int32_t>(Variable(), "task_source_feed_did", 0);
}

void BuildingEntity::SetTaskSourceFeedDID(int32_t value) {
    Variable().SetItem("task_source_feed_did", value);
}

int32_t BuildingEntity::BusyAnnexCount() const {
    return PropertyBag::Get<int32_t>(Variable(), "busy_annex_count");
}

// Stores the count as given, with no lower or upper limit; callers do the adding and subtracting
// themselves.
void BuildingEntity::SetBusyAnnexCount(int32_t value) {
    Variable().SetItem("busy_annex_count", value);
}

void BuildingEntity::RegisterAnnex(const EntityPtr& annex) {
    std::shared_ptr<EntityList> annexes = Annexes();
    for (const EntityPtr& listed : *annexes) {
        // Compares the cores, not the pointers, because one annex can be reached through different
        // decorators. This keeps a repeated PatchReferences from listing it twice.
        if (&listed->Core() == &annex->Core()) return;
    }
    // The list is shared with the variable bag, so appending changes the stored one and no SetItem
    // is needed. Appending at the end also keeps the positions of earlier annexes.
    annexes->push_back(annex);
}

void BuildingEntity::CraftingComplete(const RewardPtr& reward) {
    // Sum gives the other operand when one is null.
    SetCraftRewards(Reward::Sum(CraftRewards(), reward));
}

void BuildingEntity::ClearCraftingRewards() {
    if (Variable().ContainsKey("craft_rewards")) {
        Variable().Remove("craft_rewards");
    } else if (Variable().ContainsKey("craft.rewards")) {
        Variable().Remove("craft.rewards");
    }
}

// Needs "crafting_slots" to be set already, because Slots has no default; 2 becomes 3.
void BuildingEntity::AddCraftingSlot() { SetSlots(Slots() + 1); }

}  // namespace town

// The kind decorator of buildings: their capabilities, annexes, residents and crafting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "platform/engine/Vector2.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

// Entities filed in a property bag as one object (a hub's annexes).
using EntityList = std::vector<EntityPtr>;

class BuildingEntity : public EntityDecorator {
  public:
    static constexpr const char* TYPE = "building";
    static constexpr const char* ANNEXES = "annexes";
    static constexpr const char* TASKBOOK_ID = "taskbook_id";
    static constexpr const char* SHUNTS_CRAFTING = "shunts_crafting";
    static constexpr const char* CRAFTING_SLOTS = "crafting_slots";
    static constexpr const char* RESIDENTS = "residents";

    explicit BuildingEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    EntityType Type() const override { return EntityType::BUILDING; }

    // Variable "annexes": the live list, in registration order.
    std::shared_ptr<EntityList> Annexes() const;
    // Invariable "residents" (required): a list of Int32; null for a null value.
    ListPtr ResidentDids() const;
    // False only when "residents" is present and null.
    bool HasResident() const;
    // Invariable "pet" (required, may be null).
    std::optional<int32_t> PetDid() const;
    // Invariable "point_of_interest" (required).
    platform::Vector2 PointOfInterestOffset() const;
    // "crafting_menu" is present and not null.
    bool CanCraft() const;
    int32_t CraftMenu() const;    // "crafting_menu", required
    bool ShuntsCrafting() const;  // required
    // "vendor_id" is present, even when null.
    bool CanVend() const;
    // Invariable "crafted_icon"; no value when absent or null.
    std::optional<std::string> OverrideRewardTexture() const;
    bool Stashable() const;  // required
    bool Flippable() const;  // required
    // Variable "crafting_slots" (required).
    int32_t Slots() const;
    void SetSlots(int32_t value);
    // "crafting_slots" holds a value other than -1.
    bool HasSlots() const;
    // Variable "craft_rewards"; null when absent.
    RewardPtr CraftRewards() const;
    void SetCraftRewards(const RewardPtr& value);
    // Variable "task_source_feed_did"; 0 when absent or null.
    int32_t TaskSourceFeedDID() const;
    void SetTaskSourceFeedDID(int32_t value);
    // Variable "busy_annex_count" (required).
    int32_t BusyAnnexCount() const;
    void SetBusyAnnexCount(int32_t value);

    // Appends the annex to "annexes" unless it is listed already (it numbers crafting slots).
    void RegisterAnnex(const EntityPtr& annex);
    // The waiting rewards plus reward, or reward itself when none is waiting.
    void CraftingComplete(const RewardPtr& reward);
    // Removes "craft_rewards", else the older "craft.rewards", else nothing.
    void ClearCraftingRewards();
    void AddCraftingSlot();

  protected:
    // Adds structure, erection and activation, rent when "product" holds a value, vending
    // when "vendor_id" is present, and starts the empty annex list.
    void OnRegistered() override;
};

}  // namespace town

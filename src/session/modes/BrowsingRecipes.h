// The mode that browses a craft building's recipes: starting crafts and its production slots.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "session/SessionState.h"

namespace town {

class BuildingEntity;
class CraftingCookbook;
class CraftingRecipe;
class KXGUICraftingScreen;
class Simulated;

// Freezes the world picture behind the crafting window while the town runs on. Premium spends
// leave it silently for the confirmation and come back through a rebuilt window.
class Session::BrowsingRecipes : public Session::State {
  public:
    static constexpr const char* BROWSING_UI_HANDLER = "browsing_ui";
    static constexpr const char* KEEP_INVENTORY_OPEN = "KeepInventoryOpen";
    static constexpr const char* AD_SCOPE = "rewardedvideo_speedup_crafting";

    BrowsingRecipes();

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    void OnUpdate(Session& session) override;

    // Starts a craft of the selected building, through the premium-spend confirmation when the
    // price holds premium currency the player can pay.
    static void CheckRecipeForJelly(Session& session, KXGUICraftingScreen* screen,
                                    const std::shared_ptr<CraftingRecipe>& recipe);
    // Starts a craft now: the slot is chosen and checked before anything is spent.
    static void CraftRecipe(Session& session, KXGUICraftingScreen* screen,
                            const std::shared_ptr<CraftingRecipe>& recipe);
    // The premium button of a slot: rush its craft, or buy the next slot.
    static void CraftProductionRush(Session& session, int32_t slotId);
    // The video button of a slot: a rewarded video shortens or finishes its craft.
    static void WatchADCraftProduction(Session& session, int32_t slotId);

    // The world object and building decorator a slot index names, and the slot inside it: an
    // annex's own slot 0 for a building that shunts its crafting.
    struct SlotTarget {
        Simulated* target = nullptr;
        std::shared_ptr<BuildingEntity> entity;
        int32_t slot = 0;
    };
    // None without a selected building, or for an annex index it does not have (logged).
    static std::optional<SlotTarget> TargetOfSlot(Session& session, int32_t slotId);
    // The craft reward callback of a slot's video: the building (or annex) and its slot are
    // looked up again, as the reward may come long after the video started.
    static void ApplyCraftVideoReward(Session& session, const Identity& target, int32_t slot,
                                      const std::string& rewardName, int32_t minutes);

  private:
    // The HUD's currency tabs do nothing here; made once and reused by every entry.
    std::function<void()> openIAPTabHandlerSoft_;
    std::function<void()> openIAPTabHandlerHard_;
};

}  // namespace town

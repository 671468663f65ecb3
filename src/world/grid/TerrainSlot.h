// One expansion slot: a purchasable area of land made of one or more terrain sectors.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "content/Cost.h"
#include "foundation/Value.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "world/grid/GridPosition.h"
#include "world/grid/TerrainSlotObject.h"

namespace town {

namespace platform {
class Camera;
}
class BasicSprite;
class DisplayControllerManager;
class Game;

// A slot has a price (its own, or the terrain's list price times its tier), a for-sale sign on
// one tile, an outline drawn while it is offered, slots that must be bought first, and the
// debris and landmarks on its land. The terrain owns every slot for its whole life.
class TerrainSlot {
  public:
    // A tap callback; removal finds a registration by this pointer.
    using ClickListener = std::shared_ptr<const std::function<void()>>;

    static constexpr const char* OUTLINE_NAME = "TerrainSlotOutline";
    static constexpr const char* OUTLINE_MATERIAL = "Materials/unique/outline";
    static constexpr const char* SIGN_TEXTURE = "RealtySign.png";

    // Reads a slot description: "did", "tier", the sign's "row" and "col", "is_boardwalk",
    // "cost", "sectors", "outline" (sector-line units), "required_slots", "debris" and
    // "landmarks". A missing "did" or "sectors" entry field is an error, a missing or null
    // "tier", "row" or "col" a FormatException naming the slot; a missing list reads as empty.
    explicit TerrainSlot(const DictPtr& data);
    ~TerrainSlot();
    TerrainSlot(const TerrainSlot&) = delete;
    TerrainSlot& operator=(const TerrainSlot&) = delete;

    int32_t Id() const { return did; }
    int32_t Tier() const { return tier; }
    bool IsBoardwalk() const { return isBoardwalk; }
    // The corner of the sign's tile: (col x 20, row x 20, 0).
    platform::Vector3 Position() const;
    // The sectors (row, col in sector units) that the slot covers.
    const std::vector<GridPosition>& Sectors() const { return sectors; }

    // Not bought, every required slot bought, and for a boardwalk slot the feature
    // "purchase_expansions_boardwalk" on.
    bool Available(const std::set<int32_t>& purchasedSlots, const Game& game) const;

    // Whether the game's feature manager has the named feature on; a game without a feature
    // manager has no locks.
    static bool FeatureAvailable(const Game& game, const char* feature);

    // Makes the class-wide sign prototype every sign is cloned from.
    static void MakeRealtySignPrototype(DisplayControllerManager* dcm);
    // The prototype, or null before any display-controller manager was made.
    static const std::shared_ptr<BasicSprite>& DefaultSign() { return defaultSign; }

    // Without a sign: clones the prototype, applies the billboard rule once, hides the clone and
    // keeps it. Nothing when there is no prototype.
    void Display(DisplayControllerManager* manager, const BillboardDelegate& billboard);
    // With a sign: shows it, stands it on Position and runs its per-frame step.
    void OnUpdate(platform::Camera* camera);
    // False without a sign or with a hidden one; else whether the ray hits the sign's tap area.
    bool CheckTap(const platform::Ray& ray) const;
    void ClearSign();

    // A line through the corners, closed and then retraced backwards (2n + 1 points); nothing
    // with fewer than two corners or while an outline is shown.
    void DrawOutline();
    void ClearOutline();

    void AddClickListener(ClickListener handler);
    // Removes the first registration of that handler; true when there was one.
    bool RemoveClickListener(const ClickListener& handler);
    // Runs the callbacks of a copy of the list, in the order they were added.
    void HandleSelection() const;

    // Slot-object records {"did", "label" (optional), "x", "y"} to objects; null gives none.
    static std::vector<TerrainSlotObject> LoadExpansionObjectData(const ListPtr& data);
    // Objects to new records; an object without identity is written without "label".
    static ListPtr SerializeExpansionObjectData(const std::vector<TerrainSlotObject>& data);

    // The slot's own price; none, or one without amounts, means the list price applies.
    CostPtr cost;
    std::vector<TerrainSlotObject> debris;
    std::vector<TerrainSlotObject> landmarks;
    std::vector<GridPosition> sectors;
    // World units: sector lines x 120, z 0.
    std::vector<platform::Vector3> outlinePoints;
    std::vector<int32_t> requiredSlots;
    // The purchase modes' latch: set under their own lock when a purchase of the slot starts.
    std::atomic<bool> inUse{false};
    int32_t did = 0;
    int32_t tier = 0;
    bool isBoardwalk = false;
    // The tile (row, col) on which the sign stands.
    GridPosition position;
    std::shared_ptr<BasicSprite> sign;
    platform::SceneObjectPtr outline;
    std::vector<ClickListener> clickListeners;

  private:
    static inline std::shared_ptr<BasicSprite> defaultSign;
};

using TerrainSlotPtr = std::shared_ptr<TerrainSlot>;

}  // namespace town

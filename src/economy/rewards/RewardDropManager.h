// The world's pool of drop sprites: camera-facing quads that item drops borrow for their life.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/MVPool.h"
#include "presentation/IDisplayController.h"

namespace town {

class Resource;

// One per world. The pool starts with START_POOL_SIZE sprites, grows by one whenever a drop
// needs a sprite and none is free, and never shrinks.
class RewardDropManager {
  public:
    using DisplayPtr = std::shared_ptr<IDisplayController>;

    static constexpr float defaultWidth = 16.0f;
    static constexpr float defaultHeight = 16.0f;
    static constexpr const char* recipeIcon = "RecipeIcon.png";
    static constexpr const char* movieIcon = "MovieIcon.png";
    static constexpr int32_t START_POOL_SIZE = 10;
    // Numbers every sprite the pools make, process-wide.
    static inline int32_t sDropId = 0;

    RewardDropManager();
    RewardDropManager(const RewardDropManager&) = delete;
    RewardDropManager& operator=(const RewardDropManager&) = delete;

    // A free sprite (or a new one) of that size and look at (0, 0, -1), shown.
    DisplayPtr CreateDrop(float width, float height, const std::optional<std::string>& material,
                          const std::optional<std::string>& texture);
    DisplayPtr CreateDrop(const Resource& resource);
    DisplayPtr CreateDrop(const std::string& texture);
    // Hides the sprite and takes it back; false, with nothing changed, for a sprite not handed
    // out by this pool.
    bool ReleaseDrop(const DisplayPtr& drop);
    int32_t FreeSprites() const { return spritePool->SizeOfPool(); }

  private:
    static DisplayPtr MakeDrop();
    static std::string NextName() { return "RewardDrop_" + std::to_string(++sDropId); }

    std::shared_ptr<MVPool<DisplayPtr>> spritePool;
};

}  // namespace town

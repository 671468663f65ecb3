// The four kinds of item drop: an amount of a resource, a building, a recipe and a movie.
#pragma once

#include "economy/rewards/ItemDrop.h"

namespace town {

// The amount is added to the player's resources only when the collection animation ends, not at
// the tap.
class ResourceDrop : public ItemDrop {
  public:
    ResourceDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                 platform::Vector3 direction, ItemDropDefinition definition, uint64_t creationTime,
                 Callback onCleanupComplete, int32_t amount)
        : ItemDrop(position, fixedOffset, direction, std::move(definition), creationTime,
                   std::move(onCleanupComplete)),
          amount(amount) {}

    // Also the number put in the HUD mailbox entry at collection.
    int32_t Value() const override { return amount; }

    // Where drops of the resource fly on the screen (pixels, origin bottom left).
    static platform::Vector2 GetScreenCollectionDestination(int32_t did);
    // The session mailbox entry that tells the HUD that drops of the resource arrived.
    static std::string MakeResourceKey(int32_t did) {
        // Did 5 gives ItemDropReachedHud_5. Writer and reader must use the same key, or the HUD
        // does not see the amount.
        return "ItemDropReachedHud_" + std::to_string(did);
    }

  protected:
    void OnCollectionAnimationComplete(Session& session) override;
    void PlayRewardAmountTextAnim(Session& session) override { ShowAmountLabel(session, amount); }
    void PlayTapAnimation(Session& session) override;

  private:
    int32_t amount;
};

// One building, put in the inventory under the identity carried here when the drop is collected.
class BuildingDrop : public ItemDrop {
  public:
    BuildingDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                 platform::Vector3 direction, ItemDropDefinition definition, uint64_t creationTime,
                 Callback onCleanupComplete, Identity id)
        : ItemDrop(position, fixedOffset, direction, std::move(definition), creationTime,
                   std::move(onCleanupComplete)),
          id(std::move(id)) {}

    // Takes no did: all buildings fly to one spot.
    static platform::Vector2 GetScreenCollectionDestination();
    const Identity& Id() const { return id; }

  protected:
    void OnCollectionAnimationComplete(Session& session) override;
    // A building drop is a single building, so the label shows 1.
    void PlayRewardAmountTextAnim(Session& session) override { ShowAmountLabel(session, 1); }
    void PlayTapAnimation(Session& session) override {
        PlaySound(session, "TapFallenBuildingItem");
    }

  private:
    Identity id;
};

// A drop that bursts in place with its effect and sound instead of flying (recipes, movies).
class BurstDrop : public ItemDrop {
  public:
    // All three fields have the same type and are filled by position, so swapped names would still
    // compile. Only pointers are kept: the texts must outlive the drop, as string literals do.
    struct Look {
        const char* effect;
        const char* sound;
        const char* tapSound;
    };

    BurstDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
              platform::Vector3 direction, ItemDropDefinition definition, uint64_t creationTime,
              Callback onCleanupComplete, Look look)
        : ItemDrop(position, fixedOffset, direction, std::move(definition), creationTime,
                   std::move(onCleanupComplete)),
          look(look) {}

    // Shares the buildings' spot, so a definition can be filled in like that of the other kinds
    // although a burst does not travel there.
    static platform::Vector2 GetScreenCollectionDestination() {
        return BuildingDrop::GetScreenCollectionDestination();
    }

  protected:
    bool UpdateCleanup(Session& session, platform::Camera* camera,
                       bool updateCollectionTimer) override {
        // Takes the place of the base class's cleanup step; the result goes back unchanged, and
        // the look supplies only the effect and the sound.
        return ExplodeInPlace(session, camera, updateCollectionTimer, look.effect, look.sound);
    }
    // No label, since there is no amount to show.
    void PlayRewardAmountTextAnim(Session&) override {}
    void PlayTapAnimation(Session& session) override { PlaySound(session, look.tapSound); }

  private:
    Look look;
};

// The constructor takes just the six common arguments, as PlainDropCtor requires, and supplies the
// look itself, in the order effect, burst sound, tap sound.
class RecipeDrop : public BurstDrop {
  public:
    RecipeDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
               platform::Vector3 direction, ItemDropDefinition definition, uint64_t creationTime,
               Callback onCleanupComplete)
        : BurstDrop(
              position, fixedOffset, direction, std::move(definition), creationTime,
              std::move(onCleanupComplete),
              {"Prefabs/FX/Fx_Glass_Break", "RecipeDropExplodeInPlace", "TapFallenRecipeItem"}) {}

  protected:
    void OnCollectionAnimationComplete(Session& session) override;
};

// Differs from RecipeDrop in its look and in what its collection unlocks.
class MovieDrop : public BurstDrop {
  public:
    MovieDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
              platform::Vector3 direction, ItemDropDefinition definition, uint64_t creationTime,
              Callback onCleanupComplete)
        : BurstDrop(position, fixedOffset, direction, std::move(definition), creationTime,
                    std::move(onCleanupComplete),
                    {"Prefabs/FX/Fx_Film_Roll", "MovieDropExplodeInPlace", "TapFallenMovieItem"}) {}

  protected:
    void OnCollectionAnimationComplete(Session& session) override;
};

}  // namespace town

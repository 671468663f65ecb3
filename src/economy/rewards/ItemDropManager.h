// The game's collectable item drops: their release, update, taps, and the pickup triggers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/rewards/ItemDropCtor.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "platform/engine/Ray.h"

namespace town {

class Game;
class Session;
class Simulation;

namespace platform {
class Camera;
}

// One per game. New drops wait in a pending list and are released one every few updates, the
// newest first. A record whose object released drops leaves a pickup trigger here, kept under
// the drop's identity until that drop is picked up.
class ItemDropManager {
  public:
    // The countdown step per update.
    static constexpr float DELAY_TICK = 1.0f;

    // Draws the release period, 4 to 7 updates, from the shared random source.
    ItemDropManager();
    ItemDropManager(const ItemDropManager&) = delete;
    ItemDropManager& operator=(const ItemDropManager&) = delete;

    // Set by the current game mode; called when a collected drop queued a dialog.
    void SetDialogNeededCallback(std::function<void()> callback) {
        dialogNeededCallback = std::move(callback);
    }
    // Makes and queues one drop per factory, thrown from the position, each sprite drawn
    // half-way towards the scene camera; appends each new drop's identity to dropIDs.
    void AddDrops(platform::Vector3 initialPosition, const std::vector<ItemDropCtorPtr>& dropCtors,
                  std::vector<Identity>& dropIDs, Simulation& simulation);
    // A requested pick-up-all, a release when the countdown is out, then every released drop.
    void OnUpdate(Session& session, platform::Camera* camera, bool updateCollectionTimer);
    // Offers the tap to every released drop; true when any took it.
    bool ProcessTap(Session& session, const platform::Ray& ray);
    // PickupAll at the next update.
    void MarkForClearCurrentDrops() { clearDrops = true; }
    // Releases every pending drop and collects every released one that does not wait for a tap.
    void PickupAll();
    void OnDialogNeeded() {
        if (dialogNeededCallback) dialogNeededCallback();
    }
    const std::vector<ItemDropPtr>& ItemDrops() const { return itemDrops; }
    const std::vector<ItemDropPtr>& PendingItemDrops() const { return pendingItemDrops; }
    float DelayBetweenItemDrop() const { return delayBetweenItemDrop; }

    // Keeps the trigger dictionary under its "dropID"; one without a drop id is ignored.
    void AddPickupTrigger(const DictPtr& trigger);
    // Forgets the trigger of that drop (nothing when none is kept).
    void RemovePickupTrigger(const Identity& dropId);
    // The kept trigger of that drop; null when none.
    DictPtr GetPickupTrigger(const Identity& dropId) const;
    size_t PickupTriggerCount() const { return pickupTriggers->Count(); }
    // A collected drop's trigger: forgotten, then run as DoPickupTrigger does; nothing when none.
    void ExecutePickupTrigger(Game& game, const Identity& dropId);
    // Runs every kept trigger as DoPickupTrigger does (drop identity from its key), then forgets
    // them all. The first exception is raised after the walk, with the table already empty.
    void ExecuteAllPickupTriggers(Game& game);

    // With a "target" in the dictionary: records the pickup ("pd") with Game.Record, then
    // routes the trigger rebuilt from the dictionary. Without one nothing happens.
    static void DoPickupTrigger(Game& game, const Identity& dropId, const DictPtr& triggerDict);

  private:
    std::function<void()> dialogNeededCallback;
    std::vector<ItemDropPtr> itemDrops;
    std::vector<ItemDropPtr> pendingItemDrops;
    // Drop identity text -> trigger dictionary, in the order kept.
    DictPtr pickupTriggers = Dictionary::Create();
    // Countdown to the next release, in updates.
    float DelayItemDrop = 0.0f;
    float delayBetweenItemDrop = 0.0f;
    bool clearDrops = false;
};

}  // namespace town

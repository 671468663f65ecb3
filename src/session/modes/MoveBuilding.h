// The base of the modes that carry the selected world object over the ground grid until the
// player accepts or rejects its new place.
#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "platform/engine/Vector2.h"
#include "session/Session.h"
#include "session/SessionState.h"

namespace town {

class KXGUIEvent;
class Simulated;
class Simulation;

// What a move must remember across the modes that interrupt it (the sell and stash
// confirmations, the panning mode) lives in the session's properties and mailbox, never here:
// the registry holds one shared instance of each concrete mode.
class Session::MoveBuilding : public Session::State {
  public:
    // The mailbox keys.
    static constexpr const char* OVERRIDE_DRAG = "override_drag";
    static constexpr const char* PANNING_EVENT = "panning_event";
    static constexpr const char* SILENT_ENTER = "silent_enter";
    static constexpr const char* BLOCKING_SIMULATEDS = "blocking_sims";
    static constexpr const char* MOVEDRAGGING_UI_HANDLER = "movedragging_ui";

    // How the moving modes group the touch event types.
    enum class TouchGroup { Begin, End, Stay, Move, Ignored };
    static TouchGroup GroupOf(int32_t type);
    // The touch ends that hand a pan back to its moving mode.
    static bool EndsPan(int32_t type);
    // A touch pans once it is more than this many pixels from where it began.
    static constexpr float kPanThresholdPixels = 20.0f;
    static bool BeyondPanThreshold(platform::Vector2 start, platform::Vector2 now);
    // Leaves out objects that may not be edited, unless free placement is on.
    static Session::SimulatedFilter EditableFilter();
    // Whether the named feature is available; without a feature manager none is.
    static bool FeatureAvailable(Session& session, const char* feature);
    // The edit HUD's inventory button: the first press only unlocks the soft inventory, later
    // ones open the inventory, posting "FromEdit" when asked to.
    static void OpenInventoryFromEdit(Session& session, bool postFromEdit);

    // The touch that began a pan, kept under "panning_event", starts the camera's drag; a
    // value of another kind there is an InvalidCastException.
    static void HandPanningEventToCamera(Session& session);

    ~MoveBuilding() override;

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    // Not replaced by the concrete modes.
    void OnUpdate(Session& session) final;
    virtual void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) = 0;
    // The common accept: the obstacle map and paths follow the object, a worker walks to it.
    virtual void AcceptPlacement(Session& session);
    // Sends the object back where it came from: its old place, the store or the inventory.
    void DenyPlacement(Session& session);
    // The sale and stash confirmations: the obstacle flags of the object's box at the move's
    // start, only on the terrain; and an unpaid store object removed with the store back,
    // nothing refunded.
    static void ClearOldBox(Session& session, Simulated& selected);
    static void ReturnUnpaidToStore(Session& session);

    void DecideForSelectedBuilding(Session& session);
    bool IsValidLocationForSelected(Session& session);
    void SnapSelectedToInputPosition(Session& session, platform::Vector2 position, bool snapObject,
                                     bool updatePaths = false);
    void ResetMoveDecorationsOnSelected(Session& session);
    static Simulated* getWorker(Simulated& buildingSim, Simulation& simulation);
    // Takes a bool posted under the key and posts it back; false when none is posted.
    static bool CheckFlag(Session& session, const std::string& flagKey);
    static bool WasFromInventory(Session& session) { return CheckFlag(session, "FromInventory"); }
    static bool WasFromEdit(Session& session) { return CheckFlag(session, "FromEdit"); }
    void ColorSelectedByOccupation(Session& session);
    void MarkBlockers(Session& session, bool persist = true);
    void UnmarkBlockers(Session& session, bool persist = false);
    void CleanupMovementVisuals(Session& session);
    void AdornMovementVisuals(Session& session);
    void UpdateMovementBookkeeping(Session& session);
    void ResetPlacement(Session& session);

    const std::unique_ptr<InteractionStripMixin> interactionStrip;

  protected:
    explicit MoveBuilding(const char* textForm);

    // Whether the object stood in the town when its move began, so its old box holds its
    // obstacle flags: only an edit move of an object from neither the store nor the inventory.
    virtual bool StoodInTown(Session& session) = 0;
    // The drag step: the object under the finger, the camera following while it drags;
    // cameraFollows is false where the camera may not move.
    // overrideDrag is the value taken from "override_drag", posted back.
    void DragStep(Session& session, const Value& overrideDrag, platform::Vector2 position,
                  bool& userCameraActive, bool cameraFollows);
    // The right mouse button went down with this touch (a desktop's), which never drags.
    static bool RightButtonDown(const KXGUIEvent& evt);
    // The selected object when it is among the editable objects under the touch, else the
    // best of them by selection priority; null for none.
    static Simulated* EditableUnderTouch(Session& session, platform::Vector2 position);
    // The player's level the move reports give; 0 without a game or resources.
    static int32_t PlayerLevel(Session& session);

  private:
    // The world objects of the current frame's blocked place, kept to avoid a list a frame.
    std::shared_ptr<std::vector<Simulated*>> collisions_;
};

}  // namespace town

// One timebar over one selected object: the bar widget it showed, the rush and speed-up it
// offers, and the video speed-up that rewrites the building's timers and record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/screens/WorldBar.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "session/Session.h"

namespace town {

class Simulated;

class Session::TimebarMixin {
  public:
    // The ad scope and the show-point prefix of the building speed-up video.
    static constexpr const char* AD_SCOPE = "rewardedvideo_speedup_building";
    static constexpr const char* AD_SHOW_POINT_PREFIX = "Accelerate_rent_";

    // Remembers the session, the object and the game's selected object now; shows the object's
    // bar and is true when the object has one (hasTimebar with a duration above 0) and a bar was
    // made. The vertical offset has no effect.
    bool ActivateOnSelected(Session& session, Simulated& simulated, float yOffset);
    // Closes the bar this mixin showed while it is still that bar's use.
    void Deactivate(Session& session);
    bool IsActive() const;
    // The bar's display time starts again.
    void Extend();
    // Stores the premium spend of rushing the object and asks for its confirmation.
    void DoRush(Session& session, Simulated& simulated, std::function<void()> goBackToPlaying,
                std::function<void()> goBackToPlayingCancel);
    platform::Vector2 GetRushButtonScreenPosition() const;

    // The watched video's reward: skips amount minutes of the object's timer, or finishes it,
    // in the live building and in its "farm"/"buildings" record, then acknowledges the skip.
    void VideoSpeedUp(Session& session, Simulated& simulated, int32_t amount);

    // The KXGUITimebar it showed, seen through its bar interface; made by the installed
    // WorldBarService (no bar without one).
    std::shared_ptr<WorldBar> timebarGUI;
    // Set when a bar was shown.
    std::optional<std::string> sceneObjectID;
    // What the last activation remembered.
    Session* shownSession = nullptr;
    Simulated* shownObject = nullptr;
    Simulated* rememberedSelection = nullptr;

  private:
    // The rush and the speed-up of a bar; its handlers hold no mixin, which may be gone by then.
    static void Rush(Session& session, Simulated& simulated, const std::shared_ptr<WorldBar>& bar,
                     std::function<void()> goBackToPlaying,
                     std::function<void()> goBackToPlayingCancel);
    static void SpeedUp(Session& session, Simulated& simulated,
                        const std::shared_ptr<WorldBar>& bar, int32_t amount);

    // The bar's setup count when this mixin showed it: a pooled bar may serve another use since.
    uint32_t shownUse_ = 0;
};

}  // namespace town

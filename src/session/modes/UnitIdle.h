// The window of an idle resident: its tasks, its wish and its costumes over the running town.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "platform/engine/Vector2.h"
#include "session/SessionState.h"

namespace town {

class ResidentEntity;
class Simulated;

// The resident is the game's selection at entry; the window's callbacks keep the entry's
// context. The wish steps (feed, rush, video) serve the busy window too.
class Session::UnitIdle : public Session::State {
  public:
    static constexpr const char* UNIT_IDLE_UI_HANDLER = "unit_idle_ui";
    static constexpr const char* WISH_AD_SCOPE = "rewardedvideo_speedup_wish";

    // What one entry keeps for the callbacks handed to the window.
    struct Context {
        Session* session = nullptr;
        Simulated* sim = nullptr;
        std::shared_ptr<ResidentEntity> pEntity;
        std::string adScope;
    };

    UnitIdle();

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    // The world keeps running behind the window.
    void OnUpdate(Session& session) override;

    // The selection when it is a resident, the world's drops marked for collection; otherwise
    // the line is logged, "Playing" requested and there is none.
    static Simulated* SelectedResident(Session& session, const char* missingLine);
    // With a current wish: FEED of the wished food and "Playing"; otherwise nothing.
    static void FeedWish(Session& session, Simulated& resident);
    // Without a current wish, the confirmation of the rush of the wait for the next one; `mode`
    // is the window to come back to.
    static void ConfirmWishRush(Session& session, Simulated& resident,
                                platform::Vector2 screenPosition, const std::string& mode);
    // Whether the wish video is offered for the resident.
    static bool WishAdOffered(const Simulated& resident);
    // Shows the wish video; its reward shortens the resident's wait.
    static void ShowWishAd(Session& session, const Simulated& resident);
    // A wish video's reward: the wait shortened by the minutes, or ended free when they cover
    // it; saved under the game-state lock, then acknowledged. A reward of another scope or of
    // nothing, or a resident gone or without its record, changes nothing.
    static void WishRewarded(Session& session, const Identity& resident,
                             const std::string& rewardName, int32_t minutes);

    // The costume chosen in the window put on the resident, recorded once; nothing for none, a
    // locked one or the one worn. The new costume's did when one was put on.
    static std::optional<int32_t> ApplyChosenCostume(Session& session, Simulated& resident);

  private:
    void DoTask(const std::shared_ptr<Context>& context, int32_t taskDid);
    void Close(Session& session);

    // The entry whose window is open; its resident is the one the leave dresses.
    std::shared_ptr<Context> current_;
    // Made once and handed to every HUD of this mode.
    std::function<void()> openSoftTab_;
    std::function<void()> openHardTab_;
};

}  // namespace town

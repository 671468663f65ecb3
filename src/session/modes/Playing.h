// The play mode: the main HUD, the world and the timed managers advanced each frame, touches on
// the world turned into taps, clicks and long presses, and the mailbox requests of the world.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "session/SessionState.h"

namespace town {

class Game;
class KXGUIEvent;
class KXGUIStandardScreen;
class Simulated;

// One shared instance serves every session: what a touch leaves behind lives in the session's
// properties, so it survives the change to and from the modes built on this one.
class Session::Playing : public Session::State {
  public:
    Playing() : Playing("Session+Playing") {}

    // The HUD with its handlers, the dialog callbacks, the camera's input, the music, the HUD's
    // layout, the guidance handler, the splash atlases let go (PlayingEnter.cpp).
    void OnEnter(Session& session) override;
    // Lets go of what OnEnter bound; the HUD screen stays with its screen context.
    void OnLeave(Session& session) override;
    // A touch that no GUI element consumed (PlayingTouches.cpp).
    virtual void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);
    // The world and the managers, then the mailbox requests (PlayingUpdate.cpp).
    void OnUpdate(Session& session) override;
    // Ends the touched object's press bounce and forgets it.
    virtual void CleanupTouchingSim(Session& session);
    // Forgets the tapped thought bubble.
    virtual void CleanupTouchingBubble(Session& session);

    // Carries out a click on a world object: its listeners, then one of its click command, its
    // selection transition, the selected mode or the landmark's coming-soon note, with the
    // sound of what happened (PlayingClick.cpp). Nothing for null.
    static void SimulatedClick(Simulated* clickedSim, Session& session);
    // A floating "+amount" label at a screen point (origin top left), sliding up and fading.
    static void DisappearingResourceAmount(platform::Vector2 screenPosition, int32_t amount);

    // The world step of the modes that keep the town running: the world, the micro events and
    // the item drops (their collection timers advancing or held), in that order.
    static void StepWorld(Session& session, bool advanceDropTimers);
    // The step of the town behind a dialog or a menu: the world, the community events and the
    // micro events, in that order, so their timers run on.
    static void StepTownBehindMenu(Session& session);
    // Plays the sound through the session's game; nothing for none or without a game.
    static void PlaySound(Session& session, const std::optional<std::string>& sound);

    // The landmark that is not open yet: a click explains that it is coming.
    static constexpr int32_t kComingSoonLandmarkDid = 5014;
    // The guidance handler that searches the HUD while the play mode lasts.
    static constexpr const char* PLAYING_UI_HANDLER = "playing_ui";
    // The quest that opens the friend-town button.
    static constexpr int32_t kFriendTownQuest = 2400;

  protected:
    // The modes built on the play mode name their own class.
    explicit Playing(const char* textForm) : State(textForm) {}

    // The HUD's elements shown and hidden for the own town or a friend's (PlayingHudLayout.cpp).
    static void LayOutHud(Session& session, KXGUIStandardScreen& hud);
    // The friend-town button: home, the offline note, or the visit (PlayingFriendTown.cpp).
    static void FriendTownButton(Session& session);
    // The analytics of a visit to a friend's town.
    static void RecordVisit(Session& session, Game& game);
    // The touch kinds of HandleKXGUIEvent (PlayingTouches.cpp).
    void TouchBegan(Session& session, KXGUIEvent& evt);
    void TouchEnded(Session& session, KXGUIEvent& evt);
    void Held(Session& session, KXGUIEvent& evt);
    // A tap that began and ended on the touched object: its click queued for the next frame,
    // or, on a resident's food bubble, the wished food offered.
    static void TapOn(Session& session, Simulated& touching);
    // The mailbox requests of a frame, in their order (PlayingUpdate.cpp).
    void ServeMailbox(Session& session);
    // A world object's rush offered for confirmation: its premium spend, the object selected,
    // the confirmation mode over this one's screens (PlayingRush.cpp).
    // The landmark that is not open yet queues its coming-soon note (PlayingClick.cpp).
    static void ExplainComingSoon(Session& session, Simulated& clicked);
    static void ConfirmRush(Session& session, const std::shared_ptr<Simulated>& rushing);
};

}  // namespace town

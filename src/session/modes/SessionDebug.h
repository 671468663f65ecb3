// The debug menu: the debug screen over the frozen town, with the developer switches and cheats.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "session/SessionState.h"

namespace town {

class CirrantContext;
class CirrantObjectBase;

// The mode "Debug", for test builds: a request for it in production is refused on entry and goes
// back to "Options". Every cheat that changes the game, the server save or files is refused in
// production too and then changes nothing.
class Session::SessionDebug : public Session::State {
  public:
    // The mailbox key of the open debug screen; left there on leaving, replaced on the next visit.
    static constexpr const char* DEBUG_SCREEN = "DEBUG_SCREEN";

    using Action = void (SessionDebug::*)(Session& session);
    // A button of the debug screen and what it does.
    struct Button {
        const char* name;
        Action action;
    };

    // The session a daily-bonus test's context carries to its reply, under "session".
    struct DailyBonusSession {
        Session* session;
    };

    SessionDebug() : State("Session+SessionDebug") {}

    // "OpenMenu", the wipe, the camera input off and the town frozen; the debug screen over an
    // empty screen, posted under DEBUG_SCREEN.
    void OnEnter(Session& session) override;
    // "CloseMenu" and the frozen picture ended.
    void OnLeave(Session& session) override;
    // The town simulation, the community events and the micro events run on.
    void OnUpdate(Session& session) override;
    // The daily-bonus test's reply: queues the calendar's dialog unless today's is collected.
    void DisplayDailyBonus(const std::shared_ptr<CirrantContext>& context);

    // The debug screen's buttons, in the order the screen lists them.
    static std::span<const Button> Buttons();
    // The action of the named button; nothing for a name not in Buttons().
    void Press(Session& session, std::string_view button);

    // The calendar day the daily-bonus test asks the backend for next.
    int32_t dailyBonusDay = 1;

    // The buttons' actions (SessionDebug.cpp: closing and the switches; SessionDebugCheats.cpp:
    // amounts, levels, the clock, the backend tests, the log dump).
    void Close(Session& session);
    void ToggleFreeEdit(Session& session);
    void SaveFreeEdit(Session& session);
    void ToggleFramerateCounter(Session& session);
    void ToggleHitBoxes(Session& session);
    void ToggleFootprints(Session& session);
    void ToggleExpansionBorders(Session& session);
    void ToggleRMT(Session& session);
    void ToggleFreeCamera(Session& session);
    void DeleteServerGame(Session& session);
    void CompleteAllQuests(Session& session);
    void ResetDeviceID(Session& session);
    void AddMoney(Session& session);
    void AddJJ(Session& session);
    void AddSpecialCurrency(Session& session);
    void AddFoods(Session& session);
    void LevelUp(Session& session);
    void AddOneLevel(Session& session);
    void UnlockDecos(Session& session);
    void AddHourSimulation(Session& session);
    void FastForward(Session& session);
    void ResetCommunityEventItems(Session& session);
    void IncrementDailyBonus(Session& session);
    void LogDump(Session& session);
    // The log dump's two answers: to the backend, or mailed without credentials.
    void DumpToBackend(Session& session);
    void DumpByEmail(Session& session);
    // Removes every session token, password, secret and key entry of the dump, at any depth: a
    // mail leaves the device in plain text.
    static void LeaveOutCredentials(const std::shared_ptr<CirrantObjectBase>& dump);

  private:
    // Logs the text, plays "Accept" and rewrites the switch labels of the screen in the mailbox.
    void Refresh(Session& session, const std::string& text);
    // Adds the amount to the live resource and, under the game-state lock, to the saved game.
    static void AddResource(Session& session, int32_t resourceId, int32_t amount);
};

}  // namespace town

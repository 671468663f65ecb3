// The registry of named states: its names in order with their text forms, shared by every
// session, and names it does not hold refused when they are requested.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/modes/Playing.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

TEST(SessionStateRegistryTest, HoldsEveryNameInOrderWithItsTextForm) {
    // The order matters, as rows are compared with the registry by position. A name and its text
    // form are separate facts: "Expansion" prints Session+NewExpansion, "visit_friend" prints
    // Session+VisitGameStarting and "vending" is registered in lower case. Requests use the name,
    // while logs of the state being left show the text form.
    const struct {
        const char* name;
        const char* textForm;
    } rows[] = {
        {"CheckPatching", "Session+CheckPatching"},
        {"Stopping", "Session+Stopping"},
        {"Authorizing", "Session+Authorizing"},
        {"GameStarting", "Session+GameStarting"},
        {"GameStopping", "Session+GameStopping"},
        {"Playing", "Session+Playing"},
        {"SelectedPlaying", "Session+SelectedPlaying"},
        {"Shopping", "Session+Shopping"},
        {"Inventory", "Session+Inventory"},
        {"CommunityEvent", "Session+CommunityEventSession"},
        {"BrowsingRecipes", "Session+BrowsingRecipes"},
        {"Paving", "Session+Paving"},
        {"Placing", "Session+Placing"},
        {"MoveBuildingInEdit", "Session+MoveBuildingInEdit"},
        {"MoveBuildingInPlacement", "Session+MoveBuildingInPlacement"},
        {"MoveBuildingPanningInEdit", "Session+MoveBuildingPanningInEdit"},
        {"MoveBuildingPanningInPlacement", "Session+MoveBuildingPanningInPlacement"},
        {"DragFeeding", "Session+DragFeeding"},
        {"Sync", "Session+Sync"},
        {"InAppPurchasing", "Session+InAppPurchasing"},
        {"ShowingDialog", "Session+ShowingDialog"},
        {"HardSpendConfirm", "Session+HardSpendConfirm"},
        {"HardSpendPassthrough", "Session+HardSpendPassthrough"},
        {"InsufficientDialog", "Session+InsufficientDialog"},
        {"Expansion", "Session+NewExpansion"},
        {"Expanding", "Session+Expanding"},
        {"Clearing", "Session+Clearing"},
        {"Options", "Session+Options"},
        {"Movie", "Session+Movie"},
        {"Debug", "Session+SessionDebug"},
        {"ErrorDialog", "Session+ErrorDialog"},
        {"GetJelly", "Session+GetJelly"},
        {"Editing", "Session+Editing"},
        {"Credits", "Session+Credits"},
        {"SellBuildingConfirmation", "Session+SellBuildingConfirmation"},
        {"StashBuildingConfirmation", "Session+StashBuildingConfirmation"},
        {"vending", "Session+Vending"},
        {"resolve_user", "Session+ResolveUser"},
        {"visit_friend", "Session+VisitGameStarting"},
        {"UnitBusy", "Session+UnitBusy"},
        {"UnitIdle", "Session+UnitIdle"},
        {"AgeGate", "Session+AgeGate"},
        {"Help", "Session+Help"},
        {"FBAgeGate", "Session+FBAgeGate"},
        {"FacebookLogin", "Session+FacebookLogin"},
        {"FacebookLogout", "Session+FacebookLogout"},
        {"Sunset", "Session+Sunset"},
    };
    const std::span<Session::RegisteredState> registry = Session::States();
    // Stops the test on a difference in size, since the loop uses the registry's index to read
    // rows and would run past its end.
    ASSERT_EQ(registry.size(), std::size(rows));
    for (size_t i = 0; i < registry.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_STREQ(registry[i].name, rows[i].name);
        // Asserted before the state is dereferenced on the next line.
        ASSERT_NE(registry[i].state, nullptr);
        EXPECT_STREQ(registry[i].state->ToString(), rows[i].textForm);
        // The lookup must give the address of the row itself, not of a copy: writing to row->state
        // through it is how a test can replace a registered state. It also rules out duplicate
        // names, as one name cannot find two rows.
        EXPECT_EQ(Session::FindState(rows[i].name), &registry[i]);
    }
}

TEST(SessionStateRegistryTest, TheEditAndSelectionModesAreBuiltOnThePlayMode) {
    for (const char* name : {"Editing", "SelectedPlaying"}) {
        SCOPED_TRACE(name);
        // The cast succeeds for Playing and for classes derived from it. The lookup's result is
        // used unchecked, so both names have to be registered.
        EXPECT_NE(dynamic_cast<Session::Playing*>(Session::FindState(name)->state), nullptr);
    }
}

TEST(SessionStateRegistryTest, EverySessionStartsInTheSameSunsetObjectWithoutAChangeLogged) {
    // Made before the sessions, so that lines logged while they are constructed are captured.
    LogCapture log;
    Session first;
    Session second;
    EXPECT_STREQ(first.TheState()->ToString(), "Session+Sunset");
    // Both sessions hold the same object, so anything a state stored in its own members would be
    // seen by every session in that state.
    EXPECT_EQ(first.TheState(), second.TheState());
    EXPECT_EQ(first.TheState(), Session::FindState("Sunset")->state);
    EXPECT_TRUE(first.QueuedStateChanges().empty());
    EXPECT_EQ(LogCapture::ConsoleLog().find("Change State"), std::string::npos);
}

TEST(SessionStateRegistryTest, ANameNotRegisteredIsRefusedWhenRequested) {
    // Names are compared exactly, so a registered name in another case is unknown too.
    for (const char* name : {"Vending", "RESOLVE_USER", "Community", "Sunset ", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        // Turned on so that the missing change line below means that no change was made, and not
        // that logging was off.
        CirrantDebug::EnableLogToConsole(true);
        Session session;
        session.ChangeState(name, true);
        EXPECT_EQ(Session::FindState(name), nullptr);
        EXPECT_TRUE(session.QueuedStateChanges().empty());
        // The name is appended to the message. For the empty name this looks for the bare prefix.
        EXPECT_NE(LogCapture::ErrorLog().find(std::string("Unknown state requested: ") + name),
                  std::string::npos)
            << LogCapture::ErrorLog();
        // The warning belongs to accepted requests, so a refused one leaves only the error.
        EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty());
        // A frame is run all the same, to show that the refusal left nothing behind to be carried
        // out later.
        session.ProcessStateChanges();
        EXPECT_EQ(LogCapture::ConsoleLog().find("Change State"), std::string::npos);
        EXPECT_STREQ(session.TheState()->ToString(), "Session+Sunset");
        CirrantDebug::Reset();
    }
}

}  // namespace
}  // namespace town::test

// The debug menu: entering and leaving, the button table, closing and the switches.
#include "session/modes/SessionDebug.h"

#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/KXGUIDebugScreen.h"
#include "presentation/KXCamera.h"
#include "services/sync/DebugOperation.h"
#include "services/sync/KXSettings.h"
#include "session/AndroidBack.h"
#include "session/debug/DebugManager.h"
#include "session/modes/Playing.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

using SessionDebug = Session::SessionDebug;

DebugManager* Manager() { return Session::TheDebugManager().get(); }

Simulation* World(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->simulation.get() : nullptr;
}

}  // namespace

std::span<const SessionDebug::Button> SessionDebug::Buttons() {
    // clang-format off
    static constexpr Button kButtons[] = {
        {"close",                              &SessionDebug::Close},
        {"framerate_counter",                  &SessionDebug::ToggleFramerateCounter},
        {"free_edit_button",                   &SessionDebug::ToggleFreeEdit},
        {"save_free_edit_button",              &SessionDebug::SaveFreeEdit},
        {"toggle_hit_boxes_button",            &SessionDebug::ToggleHitBoxes},
        {"toggle_footprints_button",           &SessionDebug::ToggleFootprints},
        {"toggle_expansion_borders_button",    &SessionDebug::ToggleExpansionBorders},
        {"add_money_button",                   &SessionDebug::AddMoney},
        {"add_JJ_button",                      &SessionDebug::AddJJ},
        {"add_special_currency_button",        &SessionDebug::AddSpecialCurrency},
        {"add_foods_button",                   &SessionDebug::AddFoods},
        {"toggle_rmt_button",                  &SessionDebug::ToggleRMT},
        {"delete_server_game_button",          &SessionDebug::DeleteServerGame},
        {"reset_community_event_items_button", &SessionDebug::ResetCommunityEventItems},
        {"toggle_free_camera",                 &SessionDebug::ToggleFreeCamera},
        {"complete_all_quests",                &SessionDebug::CompleteAllQuests},
        {"level_up",                           &SessionDebug::LevelUp},
        {"log_dump",                           &SessionDebug::LogDump},
        {"unlock_decos",                       &SessionDebug::UnlockDecos},
        {"add_hour_sim_button",                &SessionDebug::AddHourSimulation},
        {"increment_daily_bonus",              &SessionDebug::IncrementDailyBonus},
        {"fast_forward",                       &SessionDebug::FastForward},
        {"add_level_button",                   &SessionDebug::AddOneLevel},
        {"reset_device_id",                    &SessionDebug::ResetDeviceID},
    };
    // clang-format on
    return kButtons;
}

void SessionDebug::Press(Session& session, std::string_view button) {
    for (const Button& row : Buttons())
        if (button == row.name) return (this->*row.action)(session);
}

void SessionDebug::OnEnter(Session& session) {
    // A developer menu: a production build never shows it, whoever asks for it.
    if (DebugOperation::RefusedInProduction()) {
        session.ChangeState("Options");
        return;
    }
    Playing::PlaySound(session, std::string("OpenMenu"));
    session.PlayBubbleScreenSwipeEffect();
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }
    Session* const s = &session;
    auto on = [this, s](Action action) { return [this, s, action] { (this->*action)(*s); }; };
    const std::shared_ptr<KXGUIScreen> empty = KXUIBuilder::MakeAndPushEmptyUI(s, nullptr);
    const std::shared_ptr<KXGUIDebugScreen> screen = KXUIBuilder::MakeAndParentDebugUI(
        s, empty.get(), on(&SessionDebug::Close), on(&SessionDebug::ToggleFramerateCounter),
        on(&SessionDebug::ToggleFreeEdit), on(&SessionDebug::SaveFreeEdit),
        on(&SessionDebug::ToggleHitBoxes), on(&SessionDebug::ToggleFootprints),
        on(&SessionDebug::ToggleExpansionBorders), on(&SessionDebug::AddMoney),
        on(&SessionDebug::AddJJ), on(&SessionDebug::AddSpecialCurrency),
        on(&SessionDebug::AddFoods), on(&SessionDebug::ToggleRMT),
        on(&SessionDebug::DeleteServerGame), on(&SessionDebug::ResetCommunityEventItems),
        on(&SessionDebug::ToggleFreeCamera), on(&SessionDebug::CompleteAllQuests),
        on(&SessionDebug::LevelUp), on(&SessionDebug::LogDump), on(&SessionDebug::UnlockDecos),
        on(&SessionDebug::AddHourSimulation), on(&SessionDebug::IncrementDailyBonus),
        on(&SessionDebug::FastForward), on(&SessionDebug::AddOneLevel),
        on(&SessionDebug::ResetDeviceID));
    if (screen) session.AddAsyncResponse(DEBUG_SCREEN, Value::FromObject(screen), false);
}

void SessionDebug::OnLeave(Session& session) {
    // A refused visit opened nothing.
    if (KXSettings::CirrantProduction()) return;
    Playing::PlaySound(session, std::string("CloseMenu"));
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
}

void SessionDebug::OnUpdate(Session& session) { Playing::StepTownBehindMenu(session); }

void SessionDebug::Refresh(Session& session, const std::string& text) {
    MVUtils::DebugLog(text);
    Playing::PlaySound(session, std::string("Accept"));
    const Value posted = session.CheckAsyncRequest(DEBUG_SCREEN);
    const auto screen = posted.AsObject<KXGUIDebugScreen>();
    if (!screen) return;
    screen->Refresh();
    session.AddAsyncResponse(DEBUG_SCREEN, posted, false);
}

void SessionDebug::Close(Session& session) {
    session.ChangeState("Playing");
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
}

void SessionDebug::ToggleFreeEdit(Session& session) {
    if (DebugManager* debug = Manager()) debug->ToggleDebugPlaceObjects(session);
    Refresh(session, "Toggling Free Edit Mode");
}

void SessionDebug::SaveFreeEdit(Session& session) {
    MVUtils::DebugLog("Saving Free Edit Progress is only supported in the editor");
    Playing::PlaySound(session, std::string("Error"));
}

void SessionDebug::ToggleFramerateCounter(Session& session) {
    if (DebugManager* debug = Manager()) debug->ToggleFramerateCounter(session);
    Refresh(session, "Toggle Framerate Counter");
}

void SessionDebug::ToggleHitBoxes(Session& session) {
    DebugManager* debug = Manager();
    if (Simulation* world = World(session); debug && world) debug->ToggleHitBoxes(*world);
    Refresh(session, "Toggle hit boxes");
}

void SessionDebug::ToggleFootprints(Session& session) {
    DebugManager* debug = Manager();
    if (Simulation* world = World(session); debug && world) debug->ToggleFootprints(*world);
    Refresh(session, "Toggle footprints");
}

void SessionDebug::ToggleExpansionBorders(Session& session) {
    DebugManager* debug = Manager();
    if (Simulation* world = World(session); debug && world) debug->ToggleExpansionBorders(*world);
    Refresh(session, "Toggle expansion borders");
}

void SessionDebug::ToggleRMT(Session& session) {
    if (DebugManager* debug = Manager()) debug->ToggleRMT();
    Refresh(session, "Toggle RMT");
}

void SessionDebug::ToggleFreeCamera(Session& session) {
    if (DebugManager* debug = Manager(); debug && session.TheCamera)
        debug->ToggleFreeCameraMode(*session.TheCamera);
    Refresh(session, "Toggle Free Camera Mode");
}

void SessionDebug::DeleteServerGame(Session&) {
    if (DebugManager* debug = Manager()) debug->DeleteGameData();
}

void SessionDebug::CompleteAllQuests(Session& session) {
    if (DebugManager* debug = Manager()) debug->CompleteAllQuests();
    session.ChangeState("Playing");
}

void SessionDebug::ResetDeviceID(Session&) {
    if (DebugManager* debug = Manager()) debug->ResetDeviceID();
}

}  // namespace town

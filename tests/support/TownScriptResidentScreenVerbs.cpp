// The town-script verbs of the resident windows: opening the selected resident's idle or busy
// window as its mode will, with actions that record their calls; a press on a window's button
// by its guidance id; and the "expect" of the recorded calls, of the ids guidance finds and of a
// window's label and of whether a part of it is shown.
#include <memory>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "support/TownScript.h"
#include "support/WindowCalls.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {

namespace {

std::vector<std::string>& Calls() { return WindowCalls(); }

KXUIBuilder::Handler Record(const std::string& name) { return RecordWindowCall(name); }

KXGUIScreen& TopScreen() {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    KXGUIScreen* top = gui ? gui->PeekGUIScreen() : nullptr;
    if (!top) throw InvalidOperationException("no screen is shown");
    return *top;
}

// The element of the guidance id on the top screen or among its list rows.
std::shared_ptr<KXGUIElement> Guided(const std::string& id) {
    KXGUIScreen& top = TopScreen();
    if (auto found = top.FindChildSessionActionId(id, false)) return found;
    return top.FindDynamicSubElementSessionActionId(id, false);
}

// {screen: "idle" | "busy", target (the selected object)}: the resident's window through the screen
// builder, with the resident's tasks (idle) or its running task (busy); the recorded calls start
// afresh.
bool OpenResidentScreen(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulated* resident = game.selected;
    if (const std::optional<std::string> target = MVUtils::LoadString(step, "target"))
        resident = game.simulation->FindSimulated(script.Target(*target));
    if (!resident) throw InvalidOperationException("no resident is selected");
    const int32_t did = resident->Entity()->DefinitionId();
    const std::string screen = MVUtils::LoadString(step, "screen").value_or("");
    Calls().clear();
    Session* session = &script.Town().TheSession();
    std::shared_ptr<KXGUIScreen> made;
    if (screen == "idle") {
        made = KXUIBuilder::MakeAndPushUnitIdleUI(
            nullptr, session, resident, game.taskManager->GetTaskDatasForSource(did, true),
            Record("feed"), Record("rush_wish"),
            [](int32_t task) { Calls().push_back("do_task " + std::to_string(task)); },
            Record("close"), nullptr);
    } else if (screen == "busy") {
        const std::vector<TaskPtr> tasks =
            game.taskManager->GetActiveTasksForSimulated(did, resident->Id(), true);
        if (tasks.empty()) throw InvalidOperationException("the resident has no running task");
        made = KXUIBuilder::MakeAndPushUnitBusyUI(
            nullptr, session, resident, tasks.front(), Record("feed"), Record("rush_wish"),
            Record("rush_task"), Record("close"), nullptr, nullptr);
    } else {
        throw ArgumentException("\"screen\" is \"idle\" or \"busy\"");
    }
    if (!made) throw InvalidOperationException("the " + screen + " window was not made");
    return true;
}

// {id}: a tap on the button guidance finds by that id.
bool PressGuided(TownScript&, const DictPtr& step) {
    const std::string id = MVUtils::LoadString(step, "id").value_or("");
    auto button = std::dynamic_pointer_cast<KXGUIButton>(Guided(id));
    if (!button) throw KeyNotFoundException("no button of guidance id " + id);
    button->MockClick();
    return true;
}

// {"resident_calls": [names]}: the calls recorded since the window opened.
bool ExpectCalls(TownScript&, const DictPtr& step) {
    const ListPtr expected = MVUtils::LoadList(step, "resident_calls", ListKind::String);
    if (!expected) throw ArgumentException("\"resident_calls\" is a list of names");
    std::vector<std::string> names;
    for (size_t i = 0; i < expected->Count(); ++i) names.push_back(expected->Get(i).AsString());
    if (names != Calls()) {
        std::string seen;
        for (const std::string& call : Calls()) seen += (seen.empty() ? "" : ", ") + call;
        throw std::runtime_error("the calls were: " + (seen.empty() ? "none" : seen));
    }
    return true;
}

// {"resident_ids": [ids]}: guidance finds an active element for each id.
bool ExpectGuided(TownScript&, const DictPtr& step) {
    const ListPtr ids = MVUtils::LoadList(step, "resident_ids", ListKind::String);
    if (!ids) throw ArgumentException("\"resident_ids\" is a list of guidance ids");
    for (size_t i = 0; i < ids->Count(); ++i)
        if (!Guided(ids->Get(i).AsString()))
            throw std::runtime_error("guidance finds no " + ids->Get(i).AsString());
    return true;
}

// {"resident_label": {child, text}}: the top window's label of that name reads the text.
bool ExpectLabel(TownScript&, const DictPtr& step) {
    const DictPtr label = MVUtils::LoadDict(step, "resident_label");
    if (!label) throw ArgumentException("\"resident_label\" is {child, text}");
    const std::string child = MVUtils::LoadString(label, "child").value_or("");
    auto shown = std::dynamic_pointer_cast<KXGUILabel>(TopScreen().FindChild(child));
    if (!shown) throw KeyNotFoundException("the window has no label " + child);
    const std::string text = MVUtils::LoadString(label, "text").value_or("");
    if (shown->Text() != text)
        throw std::runtime_error(child + " reads \"" + shown->Text() + "\", not \"" + text + "\"");
    return true;
}

// {"resident_shown": {child, shown}}: whether the top window's child of that name is shown with
// everything above it.
bool ExpectShown(TownScript&, const DictPtr& step) {
    const DictPtr part = MVUtils::LoadDict(step, "resident_shown");
    if (!part) throw ArgumentException("\"resident_shown\" is {child, shown}");
    const std::string child = MVUtils::LoadString(part, "child").value_or("");
    auto element = TopScreen().FindChild(child);
    if (!element) throw KeyNotFoundException("the window has no child " + child);
    const bool shown = element->sceneObject()->activeInHierarchy();
    if (shown != MVUtils::LoadBool(part, "shown"))
        throw std::runtime_error(child + (shown ? " is shown" : " is hidden"));
    return true;
}

}  // namespace

void RegisterResidentScreenVerbs() {
    TownScript::AddVerb("resident_screen", &OpenResidentScreen);
    TownScript::AddVerb("press_guided", &PressGuided);
    TownScript::AddExpectation("resident_calls", &ExpectCalls);
    TownScript::AddExpectation("resident_ids", &ExpectGuided);
    TownScript::AddExpectation("resident_label", &ExpectLabel);
    TownScript::AddExpectation("resident_shown", &ExpectShown);
}

}  // namespace town::test

// The town-script verbs of the screens: the device's back key pressed for one frame, a tap on a
// named button of the top screen as its tap button takes it, and the "expect" of the dialog
// queue's records.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/ScriptedInput.h"
#include "session/AndroidBack.h"
#include "session/modes/ShowingDialog.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"

namespace town::test {

namespace {

// {}: Escape goes down on the next frame and up on the one after, so it is held for one frame.
// The handler is made (with the town's session) when the road's driver has not made it.
bool Back(TownScript& script, const DictPtr&) {
    AndroidBack* back = AndroidBack::getInstance();
    if (!back->CurrentSession()) back->addSession(&script.Town().TheSession());
    platform::EngineHost& host = script.Town().Host();
    const double now = host.engine().unscaledTime();
    using Kind = platform::InputEvent::Kind;
    std::vector<platform::InputEvent> events(2);
    events[0].time = events[1].time = now;
    events[0].kind = Kind::KeyDown;
    events[1].kind = Kind::KeyUp;
    host.SetInputSource(std::make_shared<platform::ScriptedInput>(std::move(events)));
    return true;
}

// {button, in}: a tap on the top screen's child of that name (the first that shows), or with "in"
// on the child of the element of that guidance id (a store slot's "button"), through its tap
// button.
bool Press(TownScript& script, const DictPtr& step) {
    const Value* name = step->Find("button");
    if (!name || !name->IsString()) throw ArgumentException("needs \"button\": a child's name");
    KXGUI* gui = KXGUI::GetCurrentInstance();
    KXGUIScreen* top = gui ? gui->PeekGUIScreen() : nullptr;
    if (!top) throw InvalidOperationException("no screen is shown");
    std::shared_ptr<KXGUIElement> within;
    if (const auto in = MVUtils::LoadString(step, "in")) {
        within = FindGuiElement(script.Town().TheSession(), *in);
        if (!within) throw KeyNotFoundException("no shown GUI element " + *in);
    }
    std::shared_ptr<KXGUIElement> child =
        within ? within->FindChild(name->AsString()) : top->FindChild(name->AsString());
    // A hidden first match (a row's button of a list) gives way to the one that shows.
    if (!within && (!child || !child->IsActive()))
        if (auto shown = FindGuiElement(script.Town().TheSession(), name->AsString()))
            child = shown;
    TapButton* tap = child ? child->sceneObject()->GetComponent<TapButton>().get() : nullptr;
    if (!tap) throw KeyNotFoundException("the top screen has no button " + name->AsString());
    Quen::ZNEvent tapEvent;
    tapEvent.type = Quen::ZNEvent::TAP;
    tap->TouchEventHandler(tapEvent);
    return true;
}

// {dialogs: [class, ...]}: the record classes of the game's dialog queue, head first.
bool ExpectDialogs(TownScript& script, const DictPtr& step) {
    const Value* expected = step->Find("dialogs");
    if (!expected || !expected->IsList()) throw ArgumentException("needs \"dialogs\": a list");
    std::vector<std::string> classes;
    if (DialogPackageManager* queue = script.TheGame().dialogPackageManager.get())
        for (const auto& record : queue->DialogInputs())
            classes.push_back(Session::ShowingDialog::ClassOf(*record));
    std::vector<std::string> wanted;
    for (const Value& name : *expected->AsList()) wanted.push_back(name.AsString());
    if (classes == wanted) return true;
    std::string queued;
    for (const std::string& c : classes) queued += (queued.empty() ? "" : ", ") + c;
    throw std::runtime_error("the dialog queue holds [" + queued + "]");
}

}  // namespace

void RegisterScreenVerbs() {
    TownScript::AddVerb("back", &Back);
    TownScript::AddVerb("press", &Press);
    TownScript::AddExpectation("dialogs", &ExpectDialogs);
}

}  // namespace town::test

// The town-script verbs of the player's taps, played through the real input as a finger would:
// "tap" on a world object at its point on the screen, "tap_gui" on a GUI element found by its
// guidance id or name, "chat" through the dialog queue's character chat, "start_dialogs" through
// the dialogs the start of play brings, and the "expect" of the
// play "mode", of the "selected" object and of a GUI element "shown".
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXGUITimebar.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/SessionState.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/Playing.h"
#include "session/modes/SelectionPrioritizer.h"
#include "session/modes/ShowingDialog.h"
#include "support/FrameTouchInput.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClickedCommand.h"

namespace town::test {

namespace {

// How far above an object's ground point a tap lands, in screen pixels.
constexpr float kAboveGround = 25.0f;

using platform::Vector2;
using Kind = platform::InputEvent::Kind;

// After the finger lifts: one frame to carry out the queued click, one for the mode it asks for.
constexpr int kFramesAfterLift = 2;

bool OnScreen(Vector2 at) {
    return at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(platform::Screen::width()) &&
           at.y < static_cast<float>(platform::Screen::height());
}

Vector2 ScreenPoint(const KXCamera& camera, Vector2 ground) {
    const platform::Vector3 screen =
        camera.SceneCamera()->WorldToScreenPoint(platform::Vector3(ground.x, ground.y, 0));
    return Vector2(screen.x, screen.y);
}

// A point a little above the ground point, on a sprite standing there, unless that leaves the
// screen; off the screen altogether is the script's fault.
Vector2 AboveOnScreen(Vector2 on, float rise) {
    Vector2 at(on.x, on.y + rise);
    if (!OnScreen(at)) at = on;
    if (!OnScreen(at))
        throw std::runtime_error("the point is off the screen, at (" + std::to_string(at.x) + ", " +
                                 std::to_string(at.y) + ")");
    return at;
}

// A finger down at the point and up again on the next frame; the step lasts until the input has
// taken both and the frames after the lift have run.
bool TapAt(TownScript& script, const DictPtr& step, Vector2 at) {
    FrameTouchInput& touches = Touches(script);
    if (!step->ContainsKey("_after")) {
        if (touches.PendingFrames() != 0) return false;
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchDown, 0, at)});
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchUp, 0, at)});
        step->Set("_after", 0);
        return false;
    }
    if (touches.PendingFrames() != 0) return false;
    const int after = MVUtils::LoadInt(step, "_after");
    if (after < kFramesAfterLift) {
        step->Set("_after", after + 1);
        return false;
    }
    step->Remove("_after");
    return true;
}

// A town without a world camera (off the start-up road) has no screen to tap on: the tap is
// the play mode's click carried out at once.
bool ClickWithoutScreen(TownScript& script, Simulated& object) {
    const InteractionState& interaction = object.InteractionState();
    if (interaction.HasClickCommandFunctionality())
        World(script).Router().Send(ClickedCommand::Create(Identity::Null(), object.Id()));
    else if (interaction.SelectedTransition())
        interaction.SelectedTransition()->Apply(script.Town().TheSession());
    for (const Simulated::ClickListener& listener : object.ClickListeners()) (*listener)();
    return true;
}

// The world point [x, y] on the ground that the step names under "ground".
Vector2 GroundPoint(const DictPtr& step) {
    const Value* value = step->Find("ground");
    const ListPtr xy = value && value->IsList() ? value->AsList() : nullptr;
    if (!xy || xy->Count() != 2) throw ArgumentException("\"ground\" is [x, y] in world units");
    return Vector2(static_cast<float>(xy->Get(0).NumberAsDouble()),
                   static_cast<float>(xy->Get(1).NumberAsDouble()));
}

// {target} or {ground: [x, y]}: a tap at the object's (or the ground point's) place on the
// screen, through the world camera and the GUI. A point off the screen fails the step. With
// "click": true the play mode's click on the object is carried out at once, for a resident that
// stands where a building covers it on the screen.
bool Tap(TownScript& script, const DictPtr& step) {
    const bool onGround = step->ContainsKey("ground");
    if (!onGround && MVUtils::LoadBool(step, "click", false)) {
        Session::Playing::SimulatedClick(&Object(script, step), script.Town().TheSession());
        return true;
    }
    const std::shared_ptr<KXCamera>& camera = script.Town().TheSession().TheCamera;
    if (!camera || !camera->SceneCamera()) {
        if (onGround) throw InvalidOperationException("the session has no world camera");
        return ClickWithoutScreen(script, Object(script, step));
    }
    if (!step->ContainsKey("_x")) {
        const Vector2 at = onGround ? AboveOnScreen(ScreenPoint(*camera, GroundPoint(step)), 0.0f)
                                    : ObjectTapPoint(script, *camera, Object(script, step));
        step->Set("_x", at.x);
        step->Set("_y", at.y);
    }
    const Vector2 at(MVUtils::LoadFloat(step, "_x"), MVUtils::LoadFloat(step, "_y"));
    return TapAt(script, step, at);
}

// {id}: a tap on the middle of the element of that guidance id or name.
bool TapGui(TownScript& script, const DictPtr& step) {
    const std::string id = MVUtils::LoadString(step, "id").value_or("");
    if (id.empty()) throw ArgumentException("needs \"id\": a guidance id or a child's name");
    if (!step->ContainsKey("_x")) {
        std::shared_ptr<KXGUIElement> element = FindGuiElement(script.Town().TheSession(), id);
        if (!element || !element->IsActive())
            throw KeyNotFoundException("no shown GUI element " + id);
        // GUI positions run from the top left, touches from the bottom left.
        const Vector2 gui = element->GetScreenPosition();
        const Vector2 at(gui.x, static_cast<float>(platform::Screen::height()) - gui.y);
        if (!OnScreen(at)) throw std::runtime_error("the element " + id + " is off the screen");
        step->Set("_x", at.x);
        step->Set("_y", at.y);
    }
    const Vector2 at(MVUtils::LoadFloat(step, "_x"), MVUtils::LoadFloat(step, "_y"));
    return TapAt(script, step, at);
}

// The tap a step set up at "_x", "_y" with "_tap": false while it goes on, true once it is done
// or when none was set up.
bool TapDone(TownScript& script, const DictPtr& step) {
    if (!step->ContainsKey("_tap")) return true;
    if (!TapAt(script, step,
               Vector2(MVUtils::LoadFloat(step, "_x"), MVUtils::LoadFloat(step, "_y"))))
        return false;
    step->Remove("_tap");
    return true;
}

// Where the dialog queue stands for a chat: shown (its mode on and the chat's record at the
// head), or over (play has come back, or the next record's screen shows).
enum class ChatStage { Shown, Closing, Over };

ChatStage ChatStageOf(TownScript& script) {
    Session& session = script.Town().TheSession();
    if (!dynamic_cast<const Session::ShowingDialog*>(session.TheState())) return ChatStage::Over;
    const Game* game = session.TheGame().get();
    const DialogInputData* head = nullptr;
    if (game && game->dialogPackageManager)
        head = game->dialogPackageManager->PeekCurrentDialogInput().get();
    if (!head) return ChatStage::Closing;
    return dynamic_cast<const CharacterDialogInputData*>(head) ? ChatStage::Shown : ChatStage::Over;
}

// {within}: the chat the dialog queue shows, tapped through as a player would: its skip button
// is tapped whenever it shows (a line being typed completes, a typed line gives way to the next,
// the last closes the chat) until the chat has ended. Fails when no chat shows within "within"
// seconds (10 by default) or the chat is still shown that long after it did.
bool Chat(TownScript& script, const DictPtr& step) {
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 10;
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    if (!TapDone(script, step)) return false;
    const ChatStage stage = ChatStageOf(script);
    const bool seen = MVUtils::LoadBool(step, "_shown", false);
    if (stage == ChatStage::Over && seen) {
        for (const char* key : {"_since", "_shown", "_x", "_y"}) step->Remove(key);
        return true;
    }
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
        throw std::runtime_error(
            (seen ? "the chat has not ended within " : "no chat shown within ") +
            std::to_string(within) + " s");
    if (stage != ChatStage::Shown) return false;
    step->Set("_shown", true);
    std::shared_ptr<KXGUIElement> skip = FindGuiElement(script.Town().TheSession(), "skip_button");
    // Between two speakers the button hides while the portraits slide.
    if (!skip || !skip->IsActive()) return false;
    const Vector2 gui = skip->GetScreenPosition();
    step->Set("_x", gui.x);
    step->Set("_y", static_cast<float>(platform::Screen::height()) - gui.y);
    step->Set("_tap", true);
    return false;
}

// Whether a dialog is still to come: asked for ("dialogs_to_show"), or a quest's dialog waiting
// in the postponed queue (the welcome chat follows the daily bonus and the seasonal games that
// way).
bool DialogsAhead(Session& session) {
    const Value asked = session.PeekAsyncRequest("dialogs_to_show");
    if (asked.IsBool() && asked.AsBool()) return true;
    const Game* game = session.TheGame().get();
    return game && game->questManager && !game->questManager->Postponed().empty();
}

// {within}: the dialogs the start of play brings (the daily bonus, the seasonal games, the
// welcome chat), tapped through as a player would: a dialog's "okay" once it shows, once a
// record, and a chat as "chat" taps it, until play is back with no dialog ahead. Fails when no
// dialog shows within "within" seconds (30 by default) or play is not back that long after one did.
bool StartDialogs(TownScript& script, const DictPtr& step) {
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 30;
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    if (!TapDone(script, step)) return false;
    Session& session = script.Town().TheSession();
    const bool showing = dynamic_cast<const Session::ShowingDialog*>(session.TheState());
    const bool seen = MVUtils::LoadBool(step, "_shown", false);
    if (!showing && seen && !DialogsAhead(session)) {
        for (const char* key : {"_since", "_shown", "_x", "_y", "_tapped", "_chat"})
            step->Remove(key);
        return true;
    }
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
        throw std::runtime_error((seen ? "play is not back within " : "no dialog shown within ") +
                                 std::to_string(within) + " s");
    if (!showing) return false;
    step->Set("_shown", true);
    const Game* game = session.TheGame().get();
    const DialogInputData* head = game && game->dialogPackageManager
                                      ? game->dialogPackageManager->PeekCurrentDialogInput().get()
                                      : nullptr;
    if (dynamic_cast<const CharacterDialogInputData*>(head)) {
        if (!step->ContainsKey("_chat")) step->Set("_chat", std::make_shared<Dictionary>());
        if (Chat(script, step->Get("_chat").AsDictionary())) step->Remove("_chat");
        return false;
    }
    // A closing dialog's button may still show: one tap a record.
    const auto id = static_cast<int64_t>(reinterpret_cast<intptr_t>(head));
    if (!head || (step->ContainsKey("_tapped") && step->Get("_tapped").AsInt64() == id))
        return false;
    std::shared_ptr<KXGUIElement> okay = FindGuiElement(session, "okay");
    if (!okay || !okay->IsActive()) return false;
    const Vector2 gui = okay->GetScreenPosition();
    step->Set("_x", gui.x);
    step->Set("_y", static_cast<float>(platform::Screen::height()) - gui.y);
    step->Set("_tap", true);
    step->Set("_tapped", id);
    return false;
}

// {"mode": name}: the session's current mode by its registry name.
bool ExpectMode(TownScript& script, const DictPtr& step) {
    const std::string expected = MVUtils::LoadString(step, "mode").value_or("");
    const Session::State* current = script.Town().TheSession().TheState();
    std::string actual = current->ToString();
    for (const Session::RegisteredState& row : Session::States())
        if (row.state == current) actual = row.name;
    if (actual != expected) throw std::runtime_error("mode is " + actual + ", not " + expected);
    return true;
}

// {"shown": id or name, "value": bool}: whether a GUI element of that guidance id or name shows.
bool ExpectShown(TownScript& script, const DictPtr& step) {
    const std::string id = MVUtils::LoadString(step, "shown").value_or("");
    const bool expected = MVUtils::LoadBool(step, "value", true);
    std::shared_ptr<KXGUIElement> element = FindGuiElement(script.Town().TheSession(), id);
    if ((element && element->IsActive()) != expected)
        throw std::runtime_error(id + (expected ? " is not shown" : " is shown"));
    return true;
}

// {"selected": target or null}: the game's selected object.
bool ExpectSelected(TownScript& script, const DictPtr& step) {
    const Value expected = step->Get("selected");
    const Simulated* selected = script.TheGame().selected;
    if (expected.IsNull()) {
        if (selected) throw std::runtime_error("selected is " + selected->Id().ToString());
        return true;
    }
    const Simulated* wanted = World(script).FindSimulated(script.Target(expected.AsString()));
    if (!wanted) throw KeyNotFoundException("no object " + expected.AsString());
    if (selected != wanted)
        throw std::runtime_error("selected is " +
                                 (selected ? selected->Id().ToString() : std::string("nothing")) +
                                 ", not " + expected.AsString());
    return true;
}

}  // namespace

// Where a finger would touch the object: a little above its footprint centre, as a building's
// picture stands; else on the picture about the point it is shown at (a resident's is its own
// position), from a little above that point down to it, then to either side. The first point
// the play mode's own pick answers with the object wins; when none does (another object the
// pick ranks higher covers it), the first.
Vector2 ObjectTapPoint(TownScript& script, const KXCamera& camera, Simulated& object) {
    const Vector2 first = AboveOnScreen(ScreenPoint(camera, object.PositionCenter()), kAboveGround);
    std::vector<Vector2> tried{first};
    if (const IDisplayController* display = object.DisplayController().get()) {
        const Vector2 shown =
            ScreenPoint(camera, Vector2(display->Position().x, display->Position().y));
        for (float side : {0.0f, -0.5f, 0.5f})
            for (float rise : {1.0f, 0.5f, 0.0f})
                tried.emplace_back(shown.x + side * kAboveGround, shown.y + rise * kAboveGround);
    }
    for (const Vector2& at : tried) {
        if (!OnScreen(at)) continue;
        Session::SelectionPrioritizer ranking(camera.SceneCamera());
        platform::Ray ray;
        if (Session::FindBestSimulatedUnderPoint(ranking, World(script), camera, at, ray) ==
            &object)
            return at;
    }
    return first;
}

// The element of the guidance id, else of that name: on the top screen, the interaction
// strip, the world's widgets (the bars) or the play HUD, looked at in that order.
std::shared_ptr<KXGUIElement> FindGuiElement(Session& session, const std::string& id) {
    std::vector<std::shared_ptr<KXGUIElement>> roots;
    KXGUI* gui = KXGUI::GetCurrentInstance();
    KXGUIScreen* top = gui ? gui->PeekGUIScreen() : nullptr;
    if (top) roots.push_back(std::static_pointer_cast<KXGUIElement>(top->shared_from_this()));
    // A scrolling dialog's slots hang under its region's marker, outside the dialog's own tree;
    // the dialog is the top screen or a dialog shown on it (the dialog queue's).
    if (top && top->sceneObject())
        for (const auto& scrolling :
             top->sceneObject()->GetComponentsInChildren<KXGUIScrollableDialog>(false))
            if (scrolling->region && scrolling->region->Marker())
                roots.push_back(std::static_pointer_cast<KXGUIElement>(
                    scrolling->region->Marker()->shared_from_this()));
    const Value strip = session.PeekAsyncRequest(Session::InteractionStripMixin::INTERACTION_STRIP);
    if (auto element = strip.AsObject<KXGUIElement>()) roots.push_back(element);
    if (session.simulationScratchScreen) roots.push_back(session.simulationScratchScreen);
    if (session.properties->playingHud) roots.push_back(session.properties->playingHud);
    // The timebars hang under the main view, each with its rush button.
    if (GUIMainView* view = GUIMainView::GetInstance(); view && view->sceneObject())
        for (auto& bar : view->sceneObject()->GetComponentsInChildren<KXGUITimebar>(false))
            roots.push_back(bar);
    for (const auto& root : roots)
        if (auto found = root->FindChildSessionActionId(id, false)) return found;
    for (const auto& root : roots)
        if (auto found = root->FindChild(id); found && found->IsActive()) return found;
    // Rows of one template share their children's names: the first of them that shows.
    for (const auto& root : roots)
        if (platform::SceneObject* node = root->sceneObject())
            for (const auto& element : node->GetComponentsInChildren<KXGUIElement>(false))
                if (element->sceneObject()->name() == id && element->IsActive()) return element;
    return nullptr;
}

void RegisterTapVerbs() {
    TownScript::AddVerb("tap", &Tap);
    TownScript::AddVerb("tap_gui", &TapGui);
    TownScript::AddVerb("chat", &Chat);
    TownScript::AddVerb("start_dialogs", &StartDialogs);
    TownScript::AddExpectation("mode", &ExpectMode);
    TownScript::AddExpectation("selected", &ExpectSelected);
    TownScript::AddExpectation("shown", &ExpectShown);
}

}  // namespace town::test

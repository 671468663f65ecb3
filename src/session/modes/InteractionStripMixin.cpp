/*
 * Keeps a strip of control buttons placed at the selected object and shares it through the
 * session's mailbox. ActivateOnSelected builds the strip and posts it together with its control
 * set; OnUpdate then moves the strip and refreshes the controls frame by frame, until Deactivate
 * empties the mailbox keys and releases the strip. CheckAsyncRequest takes a value out, so code
 * that wants the strip or the controls to stay must post them back. The accept and reject actions
 * travel through the same mailbox under two further keys.
 */
#include "session/modes/InteractionStripMixin.h"

#include <memory>
#include <string>
#include <typeindex>

#include "foundation/Exception.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/SceneObject.h"
#include "presentation/KXCamera.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/BrowseRecipesControl.h"
#include "session/modes/ClearDebrisControl.h"
#include "session/modes/IControlBinding.h"
#include "session/modes/RejectControl.h"
#include "session/modes/RotateControl.h"
#include "session/modes/RushControl.h"
#include "session/modes/SellControl.h"
#include "session/modes/StashControl.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

using Mixin = Session::InteractionStripMixin;

// Made once: the strip is followed every frame, and these keys are too long to be kept inside
// a string without a heap block.
const std::string& StripKey() {
    // Built on the first call, so the key does not depend on the order in which static objects of
    // different source files are initialised.
    static const std::string key = Mixin::INTERACTION_STRIP;
    return key;
}
const std::string& ControlsKey() {
    static const std::string key = Mixin::INTERACTION_CONTROLS;
    return key;
}
const std::string& AcceptKey() {
    static const std::string key = Mixin::ACCEPT_CALLBACK;
    return key;
}
const std::string& RejectKey() {
    static const std::string key = Mixin::REJECT_CALLBACK;
    return key;
}

// The object posted under the key, or null when nothing is; another kind of value there is a
// programming error.
template <class T>
std::shared_ptr<T> Typed(const Value& posted, const std::string& key) {
    if (posted.IsNull()) return nullptr;
    std::shared_ptr<T> object = posted.AsObject<T>();
    if (!object) throw InvalidCastException("Unexpected value posted under '" + key + "'");
    return object;
}

// Null stands both for no game and for nothing selected, so callers need a single test.
Simulated* Selected(Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->selected : nullptr;
}

// The mailbox's shared pointer can keep the element after its scene object has gone, so a non-null
// pointer alone does not prove that the strip can still be moved or released.
bool Live(const std::shared_ptr<KXGUIElement>& element) {
    return element && element->sceneObject() && !element->IsDestroyed();
}

// Runs change on the posted strip, which is posted back; nothing without one.
template <class Change>
void WithStrip(Session& session, const Change& change) {
    // The key is empty while change runs, so change must not look for the strip in the mailbox
    // itself. The strip goes back after change returns; a change that throws leaves the key empty.
    Value posted = session.CheckAsyncRequest(StripKey());
    std::shared_ptr<KXGUIElement> strip = Typed<KXGUIElement>(posted, StripKey());
    if (!strip) return;
    change(*strip);
    session.AddAsyncResponse(StripKey(), std::move(posted), false);
}

// Whatever action is posted under the key goes; the handler (when given) takes its place.
void ReplaceHandler(Session& session, const std::string& key, Mixin::SessionAction handler) {
    // Taking the old action out is what removes it, so the result is ignored. An empty handler
    // stops after this step, which makes passing nullptr the way to clear an action.
    session.CheckAsyncRequest(key);
    if (!handler) return;
    session.AddAsyncResponse(
        key, Value::FromObject(std::make_shared<Mixin::SessionAction>(std::move(handler))), false);
}

}  // namespace

void Session::InteractionStripMixin::FillControlTextures() {
    auto& textures = KXUIBuilder::controlToTextureMap;
    // The map itself is the guard: one entry put there earlier by other code would make this skip
    // the whole table.
    if (!textures.empty()) return;
    // clang-format off
    textures.insert({std::type_index(typeid(Session::AcceptPlacementControl)), "ActionStrip_Accept.png"});
    textures.insert({std::type_index(typeid(Session::RejectControl)),          "ActionStrip_Cancel.png"});
    textures.insert({std::type_index(typeid(Session::SellControl)),            "ActionStrip_Sell_new.png"});
    textures.insert({std::type_index(typeid(Session::StashControl)),           "ActionStrip_Stash.png"});
    textures.insert({std::type_index(typeid(Session::RotateControl)),          "EditModeFlipIconOn.png"});
    textures.insert({std::type_index(typeid(Session::ClearDebrisControl)),     "ActionStrip_Debris.png"});
    textures.insert({std::type_index(typeid(Session::BrowseRecipesControl)),   "ActionStrip_Enter.png"});
    textures.insert({std::type_index(typeid(Session::RushControl)),            "ActionStrip_Rush.png"});
    // clang-format on
}

// Does nothing visible without a selection or a control set. The set is used twice: the builder
// makes the buttons from it, and the mailbox keeps it for the per-frame refresh in OnUpdate.
void Session::InteractionStripMixin::ActivateOnSelected(Session& session) {
    FillControlTextures();
    Simulated* selected = Selected(session);
    if (!selected) return;
    ControlSetPtr controls = selected->InteractionState().Controls();
    if (!controls) return;
    // An object without an entity is passed on with owner id 0.
    const auto ownerDid =
        static_cast<uint32_t>(selected->Entity() ? selected->Entity()->DefinitionId() : 0);
    std::shared_ptr<KXGUIElement> strip = KXUIBuilder::MakeAndAddInteractionStrip(
        &session, ownerDid, session.SimulationKXGUIScreen().get(), *controls);
    // The strip is posted only when one was built, but the controls are posted either way, so
    // OnUpdate refreshes them even without a strip.
    if (strip) session.AddAsyncResponse(StripKey(), Value::FromObject(strip));
    session.AddAsyncResponse(ControlsKey(), Value::FromObject(controls));
    // Places the strip within this call; otherwise it would stay where the builder left it until
    // the next OnUpdate.
    MoveSubUiWithSelected(session);
}

// Takes the strip out, moves it and posts the same value back. A dead strip is not posted back, so
// the key stays empty and later frames stop at the same test, while the controls remain posted.
void Session::InteractionStripMixin::MoveSubUiWithSelected(Session& session) {
    Value posted = session.CheckAsyncRequest(StripKey());
    std::shared_ptr<KXGUIElement> strip = Typed<KXGUIElement>(posted, StripKey());
    // A strip destroyed with its scene is dropped.
    if (!Live(strip)) return;
    Simulated* selected = Selected(session);
    if (!selected) {
        // Deactivate fetches the strip from the mailbox itself, so it has to be back there first;
        // otherwise it would find nothing to release.
        session.AddAsyncResponse(StripKey(), std::move(posted), false);
        Deactivate(session);
        return;
    }
    // Height is dropped so that the strip follows the ground point: an object at x 12, y 7 gives
    // (12, 7, 0), whatever its own z is.
    const platform::Vector3 ground(selected->Position().x, selected->Position().y, 0.0f);
    if (session.TheCamera)
        strip->SetScreenPosition(session.TheCamera->WorldPointToScreenPoint(ground));
    // Recorded even without a camera, when the strip's screen position stays as it was.
    StripPosition = ground;
    strip->GUIUpdate();
    session.AddAsyncResponse(StripKey(), std::move(posted), false);
}

// The move comes first because it may deactivate the strip when the selection is gone. The
// controls key is then empty, and the refresh below ends at its null test.
void Session::InteractionStripMixin::OnUpdate(Session& session) {
    MoveSubUiWithSelected(session);
    Value posted = session.CheckAsyncRequest(ControlsKey());
    std::shared_ptr<ControlSet> controls = Typed<ControlSet>(posted, ControlsKey());
    if (!controls) return;
    for (const std::shared_ptr<IControlBinding>& control : *controls) {
        if (control) control->DynamicUpdate(session);
    }
    session.AddAsyncResponse(ControlsKey(), std::move(posted), false);
}

// The first three results are dropped on purpose, since taking a value out is what clears its key.
// It can be called again without harm: an empty key gives null, and a strip that is null or
// already destroyed is not handed to the builder.
void Session::InteractionStripMixin::Deactivate(Session& session) {
    session.CheckAsyncRequest(AcceptKey());
    session.CheckAsyncRequest(RejectKey());
    session.CheckAsyncRequest(ControlsKey());
    std::shared_ptr<KXGUIElement> strip =
        Typed<KXGUIElement>(session.CheckAsyncRequest(StripKey()), StripKey());
    if (Live(strip)) KXUIBuilder::ReleaseInteractionStrip(strip);
}

void Session::InteractionStripMixin::EnableButtons(Session& session, bool enable) {
    WithStrip(session, [enable](KXGUIElement& strip) { strip.EnableButtons(enable); });
}

void Session::InteractionStripMixin::EnableRejectButton(Session& session, bool enable) {
    WithStrip(session, [enable](KXGUIElement& strip) { strip.EnableRejectButton(enable); });
}

void Session::InteractionStripMixin::SetAcceptHandler(Session& session, SessionAction handler) {
    ReplaceHandler(session, AcceptKey(), std::move(handler));
}

void Session::InteractionStripMixin::SetRejectHandler(Session& session, SessionAction handler) {
    ReplaceHandler(session, RejectKey(), std::move(handler));
}

// The strip is borrowed through WithStrip, so the search leaves it posted as before. WithStrip
// does not test the scene object, hence the test inside.
bool Session::InteractionStripMixin::FindTutorialPointer(Session& session) {
    bool found = false;
    WithStrip(session, [&found](KXGUIElement& strip) {
        if (!strip.sceneObject()) return;
        for (const auto& element :
             strip.sceneObject()->GetComponentsInChildren<KXGUIElement>(true)) {
            // A partial match is enough: "TutorialPointer_2" counts as well.
            if (element->sceneObject()->name().find("TutorialPointer") != std::string::npos) {
                found = true;
                // Leaves only the lambda; WithStrip still posts the strip back afterwards.
                return;
            }
        }
    });
    return found;
}

}  // namespace town

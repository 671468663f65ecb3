/*
 * Turns a held back key into the most recently registered action, or into a quit dialog when none
 * is left. Screens push an action with its owner onto two parallel stacks, which must change
 * together so that equal indexes stay paired. Update polls the key, pops and runs one action per
 * accepted press, and the dialog's answers either resume play or shut the engine down.
 */
#include "session/AndroidBack.h"

#include <algorithm>
#include <string_view>

#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/localization/Language.h"
#include "guidance/GuiRestrictionService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

bool BackKeyHeld() {
    platform::EngineHost* host = platform::EngineHost::Current();
    if (!host) return false;
    const platform::Input& input = host->input().State();
    return input.GetKey(platform::KeyCode::Home) || input.GetKey(platform::KeyCode::Escape);
}

// Guided play that holds the whole GUI back, or only whitelisted world objects, keeps the back
// button from closing what it guides the player through.
bool GuidanceRestricts(const Session* session) {
    // Either restriction alone is enough; without a service, session, game or simulation, that
    // check restricts nothing.
    if (GuiRestrictionService* gui = ServiceRegistry<GuiRestrictionService>::Installed())
        if (gui->AllGuiRestricted()) return true;
    const Game* game = session ? session->TheGame().get() : nullptr;
    return game && game->simulation && game->simulation->Whitelisted();
}

// The play mode and the modes derived from it, by their registry names.
bool InAPlayMode(const Session& session) {
    // Compares registered state objects rather than names; a name without a registration is passed
    // over.
    for (std::string_view name : {"Playing", "SelectedPlaying", "Editing"}) {
        const Session::RegisteredState* row = Session::FindState(name);
        if (row && row->state == session.TheState()) return true;
    }
    return false;
}

}  // namespace

AndroidBack* AndroidBack::getInstance() {
    // A live handler is kept if it sits on a scene object or if there is still no scene to move
    // to. Otherwise a new one is made, also after the old one was destroyed.
    const bool live = instance && !instance->IsDestroyed();
    // A plain handler made while no scene existed moves onto a scene object once there is one.
    if (live && (instance->sceneObject() || !platform::SceneGraph::Current()))
        return instance.get();
    std::shared_ptr<AndroidBack> made;
    if (platform::SceneGraph::Current())
        made = platform::SceneObject::Create(kObjectName)->AddComponent<AndroidBack>();
    else
        made = std::make_shared<AndroidBack>();
    // Both stacks move together, so actions registered before the scene existed still answer the
    // back key.
    if (live) {
        made->session = instance->session;
        made->actionStack = std::move(instance->actionStack);
        made->objectStack = std::move(instance->objectStack);
    }
    instance = made;
    return instance.get();
}

// Unlike getInstance, this creates nothing and may return null.
AndroidBack* AndroidBack::CurrentInstance() {
    return instance && !instance->IsDestroyed() ? instance.get() : nullptr;
}

void AndroidBack::push(Action action, KXGUIElement* owner) {
    // Only the top owner is compared: pushing twice in a row keeps the first action, while owners
    // A, B, A make three entries.
    if (!objectStack.empty() && objectStack.back() == owner) return;
    actionStack.push_back(std::move(action));
    objectStack.push_back(owner);
}

AndroidBack::Action AndroidBack::pop() {
    // Null actions are discarded along with their owners until a usable one turns up; null is
    // returned only when the stacks are empty.
    while (!actionStack.empty()) {
        Action action = std::move(actionStack.back());
        actionStack.pop_back();
        objectStack.pop_back();
        if (action) return action;
    }
    return nullptr;
}

AndroidBack::Action AndroidBack::pop(const Action& action) {
    // Only the pair of that action goes: a screen closed by its own button must not take the
    // registration of a screen opened above it.
    auto found = std::find(actionStack.rbegin(), actionStack.rend(), action);
    // An action that is not registered is handed back unchanged, with both stacks untouched.
    if (found == actionStack.rend()) return action;
    // Turns the reverse position into a forward index. In a stack of A, B, C, finding B gives
    // distance 1, so 3 - 1 - 1 = 1. Searching from the back picks the latest of equal
    // registrations.
    const auto index = static_cast<std::ptrdiff_t>(actionStack.size()) - 1 -
                       std::distance(actionStack.rbegin(), found);
    Action popped = std::move(actionStack[static_cast<size_t>(index)]);
    actionStack.erase(actionStack.begin() + index);
    objectStack.erase(objectStack.begin() + index);
    return popped;
}

KXGUIElement* AndroidBack::getTopObject() const {
    return objectStack.empty() ? nullptr : objectStack.back();
}

void AndroidBack::Update() {
    if (isQuiting) return;
    // Counts calls, not seconds: a delay of 2 skips two updates and the third reads the key again.
    // A key held down therefore does not fire on every update.
    if (delay >= 1) {
        --delay;
        return;
    }
    if (!BackKeyHeld()) return;
    // Tested before the delay is set, so a press held back by guidance is looked at again on the
    // next update.
    if (GuidanceRestricts(session)) return;
    delay = kPressDelay;
    // The action is off the stacks before it runs, so it can push or pop entries itself.
    if (Action action = pop()) {
        (*action)();
        return;
    }
    MVUtils::DebugLog("quit");
    // The flag keeps a second dialog from being stacked on the first while it waits for an answer.
    if (!session || isShowingQuitDlg) return;
    isShowingQuitDlg = true;
    GUISessionHooks::Play(session->TheSoundEffectManager, "OpenMenu");
    // The dialog's callbacks hold only a weak reference. If this handler is gone when the answer
    // comes, lock gives null and nothing happens; otherwise the locked pointer keeps it alive
    // during the call.
    std::weak_ptr<Component> self = weak_from_this();
    auto answer = [self](void (AndroidBack::*handler)()) {
        return [self, handler] {
            if (auto back = std::static_pointer_cast<AndroidBack>(self.lock()))
                (back.get()->*handler)();
        };
    };
    KXUIBuilder::MakeAndPushConfirmationDialog(
        session, nullptr, "Quit", Language::Get("!!ANDROID_QUIT_ALERT"), "YES", "NO", {},
        answer(&AndroidBack::OnQuitYes), answer(&AndroidBack::OnQuitNo), false);
}

void AndroidBack::OnQuitNo() {
    // Cleared before the session test, so a later press can ask again even if the session has
    // gone.
    isShowingQuitDlg = false;
    if (!session) return;
    GUISessionHooks::Play(session->TheSoundEffectManager, "Cancel");
    KXUIBuilder::ReleaseTopScreen();
    // Other states are left alone; only a play mode is sent back to "Playing".
    if (InAPlayMode(*session)) session->ChangeState("Playing");
}

void AndroidBack::OnQuitYes() {
    MVUtils::DebugLog("ok");
    // Makes Update return at once from here on, so no back press is handled during the wait before
    // quitting.
    isQuiting = true;
    isShowingQuitDlg = false;
    // The delayed quit runs as a routine on the scene object; a plain handler has none and quits
    // the engine directly.
    if (sceneObject())
        StartRoutine("quit", QuitAfterStopping(session));
    else if (platform::Engine* engine = platform::Engine::Current())
        engine->Quit();
}

// Requests "Stopping" first and leaves it 0.3 seconds before the engine quits. The session is not
// used after the wait, and the engine is looked up only then, so neither has to last through it.
platform::Routine AndroidBack::QuitAfterStopping(Session* session) {
    if (session) session->ChangeState("Stopping");
    co_await platform::WaitForSeconds{0.3};
    if (platform::Engine* engine = platform::Engine::Current()) engine->Quit();
}

}  // namespace town
